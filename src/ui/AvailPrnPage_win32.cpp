/*
 * Keeps the configuration names and models in lists so they can be set before the window exists,
 * and mirrors them into two combo boxes once OnInitDialog runs; selections and button clicks are
 * posted to the sheet as WM_SETUP_ messages.
 */
#include "ui/AvailPrnPage_win32.h"

#include <algorithm>

#include "core/TextUtil.h"
#include "ui/ComboList_win32.h"
#include "ui/DialogFont_win32.h"
#include "ui/WideText_win32.h"

CAvailPrnPage::CAvailPrnPage() : CSheetPage(IDD_GENERAL_PAGE, "ogolne"), m_names{CString()} {}

void CAvailPrnPage::SetNameList(const CStringList& names)
{
    m_names = names;
    // The empty entry is appended so it stays last.
    m_names.push_back(CString());
}

bool CAvailPrnPage::OnInitDialog()
{
    ApplyDialogFont(m_hWnd);
    for (const CString& name : m_names)
        AddComboItem(Names(), name);
    SelectCurrentName();
    for (const CString& model : m_models)
        AddComboItem(Models(), model);
    SelectModel();
    return true;
}

bool CAvailPrnPage::SelectCurrentName()
{
    if (!m_hWnd)
        return true;
    const int count = static_cast<int>(SendMessageW(Names(), CB_GETCOUNT, 0, 0));
    // An empty current name selects the last item, the empty entry; otherwise the exact text is
    // sought, and a name not found leaves the selection as it was and returns false.
    const int index = m_currentName.empty() ? count - 1 : FindComboItem(Names(), m_currentName, true);
    if (index >= 0)
        SendMessageW(Names(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    UpdateEnabling();
    return index >= 0;
}

void CAvailPrnPage::AddName(const CString& name)
{
    m_names.insert(std::prev(m_names.end()), name);
    if (!m_hWnd)
        return;
    const int count = static_cast<int>(SendMessageW(Names(), CB_GETCOUNT, 0, 0));
    // New names go just before the empty last item; max keeps the index at 0 for an empty combo.
    InsertComboItem(Names(), std::max(count - 1, 0), name);
}

void CAvailPrnPage::RemoveName(const CString& name)
{
    if (name.empty())
        return;
    // The stored list is matched without letter case, the combo by exact text; afterwards nothing
    // is current and the empty entry is selected.
    auto stored = std::find_if(m_names.begin(), m_names.end(),
                               [&](const CString& n) { return !n.empty() && EqualsIgnoreCase(n, name); });
    if (stored != m_names.end())
        m_names.erase(stored);
    if (m_hWnd) {
        const int index = FindComboItem(Names(), name, true);
        if (index >= 0)
            SendMessageW(Names(), CB_DELETESTRING, static_cast<WPARAM>(index), 0);
    }
    m_currentName.clear();
    SelectCurrentName();
}

bool CAvailPrnPage::SelectModel()
{
    if (!m_hWnd)
        return true;
    const std::wstring model = WideFromCp1250(m_modelName);
    const LRESULT index = SendMessageW(Models(), CB_FINDSTRING, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(model.c_str()));
    // CB_FINDSTRING matches a prefix without letter case; when nothing matches, CB_ERR clears the
    // selection.
    SendMessageW(Models(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    return index != CB_ERR;
}

void CAvailPrnPage::UpdateEnabling()
{
    // The model and the remove button only make sense for a chosen configuration.
    EnableWindow(Models(), !m_currentName.empty());
    EnableItem(IDC_REMOVE_NAME, !m_currentName.empty());
}

bool CAvailPrnPage::OnCommand(int id, int code)
{
    if (id == IDC_NAME_LIST && code == CBN_SELCHANGE) {
        m_currentName = ComboSelection(Names());
        UpdateEnabling();
        MarkModified();
        PostToSheet(WM_SETUP_NAME);
    } else if (id == IDC_MODEL_LIST && code == CBN_SELCHANGE) {
        m_modelName = ComboSelection(Models());
        MarkModified();
        PostToSheet(WM_SETUP_MODEL);
    } else if (code == BN_CLICKED && (id == IDC_ADD_NAME || id == IDC_REMOVE_NAME)) {
        PostToSheet(id == IDC_ADD_NAME ? WM_SETUP_ADD : WM_SETUP_REMOVE);
    } else {
        return false;
    }
    return true;
}
