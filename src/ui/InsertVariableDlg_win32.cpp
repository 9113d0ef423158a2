/*
 * Two small modal dialogs. One lists the host's variable names and keeps the one the user selects;
 * the other reads a new configuration name and will not close while that name is empty.
 */
#include "ui/InsertVariableDlg_win32.h"

#include <string>

#include "ui/DialogFont_win32.h"
#include "ui/DialogIds.h"
#include "ui/WideText_win32.h"

// Only a reference to names is kept, so the list must outlive the dialog.
CInsertVariableDlg::CInsertVariableDlg(HWND parent, const CStringList& names)
    : CDllDialog(IDD_INSERT_VARIABLE, parent), m_names(names)
{
}

bool CInsertVariableDlg::OnInitDialog()
{
    ApplyDialogFont(m_hWnd);
    CenterWindow();
    for (const CString& name : m_names)
        SendDlgItemMessageW(m_hWnd, IDC_VARIABLE_LIST, LB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(WideFromCp1250(name).c_str()));
    return true;
}

bool CInsertVariableDlg::OnCommand(int id, int code)
{
    if (id != IDC_VARIABLE_LIST || code != LBN_SELCHANGE)
        return CDllDialog::OnCommand(id, code);
    HWND list = GetDlgItem(IDC_VARIABLE_LIST);
    const LRESULT index = SendMessageW(list, LB_GETCURSEL, 0, 0);
    // LB_ERR means nothing is selected. The notification is then treated as handled, and m_name
    // and the OK button stay as they were.
    const LRESULT length = index == LB_ERR ? LB_ERR : SendMessageW(list, LB_GETTEXTLEN, index, 0);
    if (length == LB_ERR)
        return true;
    std::wstring name(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(&name[0]));
    name.resize(static_cast<size_t>(length));
    m_name = Cp1250FromWide(name);
    // OK is enabled as soon as m_name holds a picked name.
    EnableWindow(GetDlgItem(IDOK), TRUE);
    return true;
}

CAddNewUserNameDlg::CAddNewUserNameDlg(HWND parent) : CDllDialog(IDD_NEW_NAME, parent) {}

bool CAddNewUserNameDlg::OnInitDialog()
{
    ApplyDialogFont(m_hWnd);
    CenterWindow();
    return true;
}

void CAddNewUserNameDlg::OnOK()
{
    m_name = GetDlgItemText(IDC_NEW_NAME);
    // An empty name beeps and leaves the dialog open, so IDOK never comes with an empty m_name.
    if (m_name.empty()) {
        MessageBeep(MB_OK);
        return;
    }
    EndDialog(IDOK);
}
