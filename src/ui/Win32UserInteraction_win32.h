#pragma once
// The drivers' questions answered with the module's dialogs and message boxes.
#include "core/UserInteraction.h"

class Win32UserInteraction : public IUserInteraction {
public:
    // Until the setup sheet's name-shortening dialog exists, a Yes/No message box with the
    // same question and both names.
    bool ConfirmShortName(WindowHandle owner, const CString& oldName, const CString& newName) override;
    bool AskPeriod(WindowHandle owner, bool bothModes, PeriodChoice* choice) override;
    bool AskClockChange(WindowHandle owner, const DateTime& printerTime, int32_t maxShiftMinutes,
                        int32_t minShiftMinutes, DateTime* newTime) override;
    bool AskOneHour(WindowHandle owner, int32_t* choice) override;
    bool AskYesNo(WindowHandle owner, const CString& text, const CString& caption) override;
    void ShowMessage(WindowHandle owner, const CString& text, const CString& caption) override;
};
