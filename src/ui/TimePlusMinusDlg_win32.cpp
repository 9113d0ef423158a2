/*
 * Runs the one-hour dialog. The radio pair starts on the stored choice, and OK reads the choice
 * back into m_choice before closing, so GetChoice can return it.
 */
#include "ui/TimePlusMinusDlg_win32.h"

#include "ui/DialogFont_win32.h"
#include "ui/DialogIds.h"

CTimePlusMinusDlg::CTimePlusMinusDlg(HWND parent) : CDllDialog(IDD_ONE_HOUR, parent) {}

bool CTimePlusMinusDlg::OnInitDialog()
{
    ApplyDialogFont(m_hWnd);
    SetCancelText();
    CheckRadioButton(m_hWnd, IDC_HOUR_FORWARD, IDC_HOUR_BACK,
                     m_choice == kOneHourForward ? IDC_HOUR_FORWARD : IDC_HOUR_BACK);
    return true;
}

void CTimePlusMinusDlg::OnOK()
{
    // Any state other than a checked back button counts as forward.
    m_choice = IsDlgButtonChecked(m_hWnd, IDC_HOUR_BACK) == BST_CHECKED ? kOneHourBack : kOneHourForward;
    EndDialog(IDOK);
}
