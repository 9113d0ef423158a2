/*
 * Asks the drivers' questions as text on a pair of streams. Every question goes through Ask, which
 * converts to and from UTF-8, trims the answer and uses the default for an empty line. AskChoice
 * repeats Ask until a known letter comes. The period and clock questions loop until the answer
 * passes the same checks the dialogs use, and end of input at any prompt gives up with false.
 */
#include "ui/TerminalUserInteraction.h"

#include <cctype>
#include <istream>
#include <ostream>
#include <string>

#include "core/Clock.h"
#include "ui/ClockShift.h"
#include "core/Cp1250Utf8.h"
#include "ui/PeriodInput.h"
#include "ui/UiTexts.h"

namespace {

CString Trimmed(const CString& text)
{
    size_t begin = 0, end = text.size();
    // Trimming both ends lets an answer made only of spaces fall back to the default.
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return text.substr(begin, end - begin);
}

CString Number(int32_t n) { return std::to_string(n); }

}  // namespace

TerminalUserInteraction::TerminalUserInteraction(std::istream& in, std::ostream& out) : m_in(in), m_out(out) {}

void TerminalUserInteraction::Say(const CString& text) { m_out << Utf8FromCp1250(text) << std::flush; }

bool TerminalUserInteraction::Ask(const CString& prompt, CString defaultAnswer, CString* answer)
{
    // An empty default shows no brackets, so the prompt ends in a plain colon.
    Say(defaultAnswer.empty() ? prompt + ": " : prompt + " [" + defaultAnswer + "]: ");
    std::string line;
    if (!std::getline(m_in, line)) {
        // A terminal reads again after Ctrl-D; the next question must not see the end.
        m_in.clear();
        Say("\n");
        return false;
    }
    *answer = Trimmed(Cp1250FromUtf8(line));
    if (answer->empty())
        *answer = defaultAnswer;
    return true;
}

int TerminalUserInteraction::AskChoice(const CString& prompt, const CString& defaultAnswer, const CString& letters)
{
    for (;;) {
        CString answer;
        if (!Ask(prompt, defaultAnswer, &answer))
            return -1;
        // With an empty default, as in AskYesNo, an empty line asks again.
        if (!answer.empty()) {
            // The first character is lowered before the search, so letters must be lower case.
            // With "tn", the answer "Nie" gives 1.
            const size_t found =
                letters.find(static_cast<char>(std::tolower(static_cast<unsigned char>(answer[0]))));
            if (found != CString::npos)
                return static_cast<int>(found);
        }
    }
}

bool TerminalUserInteraction::ConfirmShortName(WindowHandle owner, const CString& oldName, const CString& newName)
{
    return AskYesNo(owner, ShortNameQuestion(oldName, newName), kAppName);
}

bool TerminalUserInteraction::AskPeriodFields(bool bothModes, PeriodFields* fields)
{
    if (bothModes) {
        Say(CString("  d: ") + kByDatesText + "\n  n: " + kByNumbersText + "\n");
        // The default is the current mode, so a repeat round offers the previous choice.
        const int mode = AskChoice(kChoicePrompt, fields->byDates ? "d" : "n", "dn");
        if (mode < 0)
            return false;
        fields->byDates = mode == 0;
    }
    const CString hint = CString(" (") + kDateHint + ")";
    // Only the pair for the chosen mode is asked, and each field's old text is its default. The &&
    // stops at the first end of input.
    if (fields->byDates) {
        Say(CString(kEnterDatesText) + "\n");
        return Ask("od" + hint, fields->fromDate, &fields->fromDate) &&
               Ask("do" + hint, fields->toDate, &fields->toDate);
    }
    Say(CString(kEnterNumbersText) + "\n");
    return Ask("od", fields->firstNumber, &fields->firstNumber) && Ask("do", fields->lastNumber, &fields->lastNumber);
}

bool TerminalUserInteraction::AskPeriod(WindowHandle, bool bothModes, PeriodChoice* choice)
{
    PeriodFields fields;
    // Both dates start as today, as in the dialog. fields lives across rounds, so a rejected
    // answer comes back as the next default.
    fields.fromDate = fields.toDate = FormatReportDate(FromTimeValue(TheClock().Now()));
    Say(CString(kPeriodCaption) + "\n" + kHowToAnswer);
    for (;;) {
        if (!AskPeriodFields(bothModes, &fields))
            return false;
        const PeriodProblem problem = ReadPeriod(fields, choice);
        if (problem == PeriodProblem::kNone)
            return true;
        Say(PeriodProblemText(problem) + "\n");
    }
}

bool TerminalUserInteraction::AskClockChange(WindowHandle, const DateTime& printerTime, int32_t maxShiftMinutes,
                                             int32_t minShiftMinutes, DateTime* newTime)
{
    const CString range = Number(minShiftMinutes) + ".." + Number(maxShiftMinutes);
    Say(CString(kClockCaption) + "\n" + kHowToAnswer + kPrinterTimeText +
        CClockShift(printerTime, maxShiftMinutes, minShiftMinutes).Text() + "\n");
    for (;;) {
        CString answer;
        if (!Ask(kClockMinutesPrompt + range + ")", "0", &answer))
            return false;
        // A fresh shift is made each round, so a rejected step leaves nothing behind; 0 is
        // accepted without a step.
        CClockShift shift(printerTime, maxShiftMinutes, minShiftMinutes);
        int32_t minutes = 0;
        if (ParseWholeNumber(answer, &minutes) && (minutes == 0 || shift.Step(minutes))) {
            Say(kNewTimeText + shift.Text() + "\n");
            *newTime = shift.NewTime();
            return true;
        }
        Say(kAllowedShiftText + range + " minut.\n");
    }
}

bool TerminalUserInteraction::AskOneHour(WindowHandle, int32_t* choice)
{
    Say(CString(kClockCaption) + "\n" + kOneHourQuestion + "\n  +: " + kHourForwardText + "\n  -: " +
        kHourBackText + "\n");
    // '+' is index 0, the forward hour, and is also the default.
    const int chosen = AskChoice(kChoicePrompt, "+", "+-");
    if (chosen < 0)
        return false;
    *choice = chosen == 0 ? kOneHourForward : kOneHourBack;
    return true;
}

bool TerminalUserInteraction::AskYesNo(WindowHandle, const CString& text, const CString& caption)
{
    Say(caption + ": " + text + "\n");
    // Only an answer starting with t is Yes. An answer starting with n is No, and end of input
    // gives -1, which is also No.
    return AskChoice(kYesNoPrompt, CString(), "tn") == 0;
}

void TerminalUserInteraction::ShowMessage(WindowHandle, const CString& text, const CString& caption)
{
    Say(caption + ": " + text + "\n");
}
