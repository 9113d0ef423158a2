/*
 * Gives each setup page the property sheet's side of the dialog. It creates a page handle with a
 * Help button, sends F1 and the Help button to the page's help file, and sends Apply to OnApply.
 */
#include "ui/SheetPage_win32.h"

#include "ui/HelpFiles_win32.h"

CSheetPage::CSheetPage(int templateId, const char* helpName) : CDllDialog(templateId, nullptr), m_helpName(helpName)
{
}

HPROPSHEETPAGE CSheetPage::CreateHandle()
{
    // Kept so that GetHandle returns the same handle the sheet was given.
    m_handle = CreatePageHandle(PSP_HASHELP);
    return m_handle;
}

bool CSheetPage::OnMessage(UINT message, WPARAM, LPARAM lParam, INT_PTR* result)
{
    if (message == WM_HELP) {
        ShowPageHelp(m_hWnd, m_helpName);
        *result = TRUE;
        return true;
    }
    if (message != WM_NOTIFY)
        return false;
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    // After OnApply has written the controls into the record, the page reports no error.
    if (header->code == PSN_APPLY) {
        OnApply();
        *result = Answer(PSNRET_NOERROR);
        return true;
    }
    if (header->code == PSN_HELP) {
        ShowPageHelp(m_hWnd, m_helpName);
        *result = TRUE;
        return true;
    }
    return false;
}

void CSheetPage::MarkModified()
{
    // Before the page window exists there is no sheet to tell, so nothing is sent.
    if (m_hWnd)
        SendMessageW(GetParent(m_hWnd), PSM_CHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

// The page's parent is the sheet window; posting lets the click finish before the sheet acts.
void CSheetPage::PostToSheet(UINT message) { PostMessageW(GetParent(m_hWnd), message, 0, 0); }

void CSheetPage::ShowItem(int id, bool show) { ShowWindow(GetDlgItem(id), show ? SW_SHOW : SW_HIDE); }

void CSheetPage::EnableItem(int id, bool enable) { EnableWindow(GetDlgItem(id), enable); }

bool CSheetPage::IsChecked(int id) const { return IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED; }

void CSheetPage::Check(int id, bool checked) { CheckDlgButton(m_hWnd, id, checked ? BST_CHECKED : BST_UNCHECKED); }
