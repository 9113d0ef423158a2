#pragma once
// The drivers' questions asked on a text terminal (Linux): prompts go out in UTF-8,
// answers come back in UTF-8 and are read with the dialogs' own rules. End of input
// (Ctrl-D) answers Cancel or No.
#include <iosfwd>

#include "core/UserInteraction.h"

struct PeriodFields;

class TerminalUserInteraction : public IUserInteraction {
public:
    TerminalUserInteraction(std::istream& in, std::ostream& out);

    bool ConfirmShortName(WindowHandle owner, const CString& oldName, const CString& newName) override;
    bool AskPeriod(WindowHandle owner, bool bothModes, PeriodChoice* choice) override;
    bool AskClockChange(WindowHandle owner, const DateTime& printerTime, int32_t maxShiftMinutes,
                        int32_t minShiftMinutes, DateTime* newTime) override;
    bool AskOneHour(WindowHandle owner, int32_t* choice) override;
    bool AskYesNo(WindowHandle owner, const CString& text, const CString& caption) override;
    void ShowMessage(WindowHandle owner, const CString& text, const CString& caption) override;

private:
    // Writes a Windows-1250 text.
    void Say(const CString& text);
    // Shows prompt and its default; false at end of input. An empty answer is the default
    // (taken by value: callers pass the field the answer goes to).
    bool Ask(const CString& prompt, CString defaultAnswer, CString* answer);
    // One round of the period question; false at end of input.
    bool AskPeriodFields(bool bothModes, PeriodFields* fields);
    // Asks until the answer begins with one of letters (any case): the index of that
    // letter, or -1 at end of input.
    int AskChoice(const CString& prompt, const CString& defaultAnswer, const CString& letters);

    std::istream& m_in;
    std::ostream& m_out;
};
