/*
 * Answers each driver question with a modal dialog or a message box over the owner window. Out
 * arguments are written only when the user confirms with OK or Yes.
 */
#include "ui/Win32UserInteraction_win32.h"

#include "ui/MessageBox_win32.h"
#include "ui/NewNamDlg_win32.h"
#include "ui/RapOkres_win32.h"
#include "ui/TimeChangeDlg_win32.h"
#include "ui/TimePlusMinusDlg_win32.h"
#include "ui/UiTexts.h"

namespace {
// WindowHandle becomes an HWND by a plain cast.
HWND Window(WindowHandle handle) { return static_cast<HWND>(handle); }
}  // namespace

bool Win32UserInteraction::ConfirmShortName(WindowHandle owner, const CString& oldName, const CString& newName)
{
    // CNewNamDlg takes the new name first and the old name second, and only OK counts as
    // agreement.
    CNewNamDlg dialog(newName, oldName, Window(owner));
    return dialog.DoModal() == IDOK;
}

bool Win32UserInteraction::AskPeriod(WindowHandle owner, bool bothModes, PeriodChoice* choice)
{
    CRapOkres dialog(bothModes, Window(owner));
    // On Cancel the out argument keeps its value and false is returned. AskClockChange and
    // AskOneHour follow the same pattern.
    if (dialog.DoModal() != IDOK)
        return false;
    *choice = dialog.Choice();
    return true;
}

bool Win32UserInteraction::AskClockChange(WindowHandle owner, const DateTime& printerTime, int32_t maxShiftMinutes,
                                          int32_t minShiftMinutes, DateTime* newTime)
{
    CTimeChangeDlg dialog(printerTime, maxShiftMinutes, minShiftMinutes, Window(owner));
    if (dialog.DoModal() != IDOK)
        return false;
    *newTime = dialog.GetNewTime();
    return true;
}

bool Win32UserInteraction::AskOneHour(WindowHandle owner, int32_t* choice)
{
    CTimePlusMinusDlg dialog(Window(owner));
    if (dialog.DoModal() != IDOK)
        return false;
    *choice = dialog.GetChoice();
    return true;
}

bool Win32UserInteraction::AskYesNo(WindowHandle owner, const CString& text, const CString& caption)
{
    // Only Yes counts; No or closing the box gives false.
    return ModuleMessageBox(Window(owner), text, caption, MB_YESNO) == IDYES;
}

void Win32UserInteraction::ShowMessage(WindowHandle owner, const CString& text, const CString& caption)
{
    ModuleMessageBox(Window(owner), text, caption, MB_OK);
}
