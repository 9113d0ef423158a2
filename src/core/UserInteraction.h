#pragma once
// The questions a driver puts to the user. Windows answers with dialogs, tests with
// scripted replies, the Linux host on its terminal. Every question may be cancelled: a
// false answer means Cancel (or No).
#include "core/DateTime.h"
#include "core/Types.h"

// The periodic-report dialog's answer: a range of dates or of receipt numbers.
struct PeriodChoice {
    bool byDates = true;
    DateTime first, last;  // days at 01:01:01
    int32_t firstNumber = 0, lastNumber = 1000;
};

enum OneHourChoice : int32_t { kOneHourForward = 0, kOneHourBack = 1 };

class IUserInteraction {
public:
    virtual ~IUserInteraction() = default;
    // The name-shortening dialog: true when the user accepts newName for oldName.
    virtual bool ConfirmShortName(WindowHandle owner, const CString& oldName, const CString& newName) = 0;
    // The periodic-report dialog; bothModes offers receipt numbers besides dates.
    virtual bool AskPeriod(WindowHandle owner, bool bothModes, PeriodChoice* choice) = 0;
    // The clock-change dialog: a time of day within [minShift, maxShift] minutes of the
    // printer's time; *newTime is 1 January 1980 at the chosen hour and minute.
    virtual bool AskClockChange(WindowHandle owner, const DateTime& printerTime, int32_t maxShiftMinutes,
                                int32_t minShiftMinutes, DateTime* newTime) = 0;
    // The one-hour dialog: *choice is kOneHourForward or kOneHourBack.
    virtual bool AskOneHour(WindowHandle owner, int32_t* choice) = 0;
    // A Yes/No message box.
    virtual bool AskYesNo(WindowHandle owner, const CString& text, const CString& caption) = 0;
    // A message box with only OK.
    virtual void ShowMessage(WindowHandle owner, const CString& text, const CString& caption) = 0;
};

// Answers every question as Cancel or No would; a base for partial fakes too.
class CDecliningInteraction : public IUserInteraction {
public:
    bool ConfirmShortName(WindowHandle, const CString&, const CString&) override { return false; }
    bool AskPeriod(WindowHandle, bool, PeriodChoice*) override { return false; }
    bool AskClockChange(WindowHandle, const DateTime&, int32_t, int32_t, DateTime*) override { return false; }
    bool AskOneHour(WindowHandle, int32_t*) override { return false; }
    bool AskYesNo(WindowHandle, const CString&, const CString&) override { return false; }
    void ShowMessage(WindowHandle, const CString&, const CString&) override {}
};

// The interaction in use; without one installed nobody is asked and everything declines.
IUserInteraction& TheUserInteraction();
void SetUserInteraction(IUserInteraction* interaction);  // not owned; null restores the default
