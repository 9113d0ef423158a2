/*
 * A modal dialog that shows the old name beside its shortened form. It has no OK or Cancel
 * handling of its own, so the base closes it with IDOK or IDCANCEL.
 */
#include "ui/NewNamDlg_win32.h"

#include "ui/DialogFont_win32.h"
#include "ui/DialogIds.h"

namespace {
// Both names are cut with substr, so a longer name keeps only its first 200 bytes.
constexpr size_t kShownName = 200;  // characters of each name taken over
}

CNewNamDlg::CNewNamDlg(const CString& newName, const CString& oldName, HWND parent)
    : CDllDialog(IDD_SHORT_NAME, parent), m_newName(newName.substr(0, kShownName)),
      m_oldName(oldName.substr(0, kShownName))
{
}

bool CNewNamDlg::OnInitDialog()
{
    ApplyDialogFont(m_hWnd);
    CenterWindow();
    SetDlgItemText(IDC_OLD_NAME, m_oldName);
    SetDlgItemText(IDC_SHORT_NAME, m_newName);
    return true;
}
