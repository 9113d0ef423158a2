// Drawer, display, presence, clock, identification, reports and the VAT table.
#include "core/MessageIds.h"
#include "core/PrinterError.h"
#include "core/Texts.h"
#include "core/UserInteraction.h"
#include "drivers/elzab/CElzab.h"
#include "drivers/elzab/ElzabCodec.h"

namespace {

// Query reads exactly this many bytes, and a shorter reply fails as no communication, so each
// length must match what the printer sends for its command.
constexpr uint16_t kClockReplyLength = 10;
constexpr uint16_t kIdReplyLength = 11;
constexpr uint16_t kBasicRatesLength = 4;
constexpr uint16_t kExtendedRatesLength = 12;

// The clock dialog's answer is a time of day on 1 January 1980; a shift over midnight
// shows as the day before or after.
int32_t DayShiftOf(const DateTime& chosen)
{
    // The dialog's date can only leave 1 January 1980 through a shift over midnight, so 31
    // December 1979 means one day back; for example, 23:50 on that day gives -1.
    if (chosen.year == 1979)
        return -1;
    return chosen.day == 2 ? 1 : 0;
}

}  // namespace

ResultCode CElzab::OpenDrawer(int32_t how)
{
    // Only 2 and 3 pick the second and third drawer; every other value, including 0 and 1, opens
    // the first.
    const char command = how == 2 ? ElzabCmd::kDrawer2 : how == 3 ? ElzabCmd::kDrawer3 : ElzabCmd::kDrawer1;
    return RunCommand(kMsgBusyWait, command);
}

// A text that did not reach the display is a failure, not a success.
ResultCode CElzab::DisplayText(const char* text)
{
    const ResultCode result = OpenPort();
    if (result != kResultOk)
        return result;
    // The display's presence is asked each time. A port that opens but has no display fails with
    // printer-not-ready.
    return IsDisplayPresent() ? ShowOnDisplay(text) : SetLastPrinterError(kMsgPrinterNotReady);
}

ResultCode CElzab::ClearDisplay() { return SetLastPrinterError(kMsgNotImplemented); }

bool CElzab::IsDisplayPresent()
{
    char answer = 0;
    // A failed send, a missing byte or a zero answer all read as no display.
    return SendCommand(ElzabCmd::kDisplayPresent) && ReceiveByte(&answer, kElzabReplyTimeoutMs) && answer != 0;
}

ResultCode CElzab::ShowOnDisplay(const char* text)
{
    // A null text is sent as an empty one.
    return CommandWithData(ElzabCmd::kDisplayText, BuildElzabDisplayText(text ? text : ""));
}

ResultCode CElzab::CheckPrinter()
{
    ResultCode result = OpenPort();
    if (result != kResultOk)
        return result;
    char answer = 0;
    // Only that some byte arrives is checked; its value is not looked at.
    if (!SendCommand(ElzabCmd::kPresence) || !ReceiveByte(&answer, kElzabReplyTimeoutMs))
        return SetLastPrinterError(kMsgNoCommunication);
    return kResultOk;
}

ResultCode CElzab::GetClock(int64_t* when)
{
    // The busy scope is handed to StartOperation and is destroyed at return, so what it holds
    // lasts through the query and the parse.
    std::optional<CBusyScope> busy;
    ResultCode result = StartOperation(busy, kMsgBusyWait);
    CString reply;
    if (result == kResultOk)
        result = Query(ElzabCmd::kReadClock, kClockReplyLength, reply);
    if (result != kResultOk)
        return result;
    // A reply that is no moment is garbled: the caller's time stays as it was.
    DateTime moment;
    int64_t value = -1;
    // The assignment sits inside the condition so that *when is written only after both the parse
    // and the conversion have succeeded; -1 from ToTimeValue counts as no valid moment.
    if (!ParseElzabClock(reply, &moment) || (value = ToTimeValue(moment)) == -1)
        return SetLastPrinterError(kMsgNoCommunication);
    *when = value;
    return kResultOk;
}

ResultCode CElzab::GetPrinterId(CString& text)
{
    ResultCode result = OpenPort();
    CString reply;
    if (result == kResultOk)
        result = Query(ElzabCmd::kIdentification, kIdReplyLength, reply);
    if (result == kResultOk)
        text = reply.substr(0, reply.find('\0'));
    return result;
}

ResultCode CElzab::GetPrinterNumber(CString&) { return SetLastPrinterError(kMsgNotImplemented); }

ResultCode CElzab::AdjustClock()
{
    int32_t minutes = 0;
    bool chosen = false;
    ResultCode result = AskClockShift(&minutes, &chosen);
    // A failure is returned as it is, and a cancelled dialog or a zero shift returns kResultOk
    // with nothing sent.
    if (result != kResultOk || !chosen || minutes == 0)
        return result;
    // A shift beyond the limit in either direction is only shown to the user; the call still
    // succeeds and the clock is left alone.
    if (minutes > kElzabClockShiftMinutes || minutes < -kElzabClockShiftMinutes) {
        TheUserInteraction().ShowMessage(m_parentWindow, kElzabClockLimitText, kSetupCaption);
        return kResultOk;
    }
    return CommandWithData(ElzabCmd::kMoveClock, BuildElzabClockMove(minutes));
}

ResultCode CElzab::AskClockShift(int32_t* minutes, bool* chosen)
{
    ResultCode result = OpenPort();
    int64_t shown = 0;
    if (result == kResultOk)
        result = GetClock(&shown);
    if (result != kResultOk)
        return result;
    DateTime answer;
    *chosen = TheUserInteraction().AskClockChange(m_parentWindow, FromTimeValue(shown), kElzabClockShiftMinutes,
                                                  -kElzabClockShiftMinutes, &answer);
    if (!*chosen)
        return kResultOk;
    // The shift is measured from the second reading; the chosen day is the one the dialog
    // showed, moved by the dialog's own day shift, so midnight between the readings counts.
    int64_t now = 0;
    // The dialog's time is not added to the shift. For example, the clock showed 12:00, the user
    // picks 12:30 and the second reading is 12:02, so the shift is 28 minutes.
    result = GetClock(&now);
    if (result != kResultOk)
        return result;
    const DateTime day = FromTimeValue(shown);
    const int64_t target = ToTimeValue(
        Normalized(DateTime{day.year, day.month, day.day + DayShiftOf(answer), answer.hour, answer.minute, 0}));
    *minutes = static_cast<int32_t>((target - now) / 60);
    return kResultOk;
}

ResultCode CElzab::PrintGoodsBaseReport() { return RunCommand(kMsgBusyReport, ElzabCmd::kGoodsBaseReport); }

ResultCode CElzab::PrintDailyReport() { return RunCommand(kMsgBusyReport, ElzabCmd::kDailyReport); }

ResultCode CElzab::PrintPeriodicSummaryReport() { return AskPeriodAndReport(&CElzab::SendSummaryReport); }

ResultCode CElzab::PrintPeriodicDetailedReport() { return AskPeriodAndReport(&CElzab::SendDetailedReport); }

ResultCode CElzab::AskPeriodAndReport(ResultCode (CElzab::*report)(const DateTime&, const DateTime&))
{
    PeriodChoice period;
    // A false answer means the user cancelled, which is not an error.
    if (!TheUserInteraction().AskPeriod(m_parentWindow, false, &period))
        return kResultOk;
    // The member pointer selects the summary or the detailed report for the same dates.
    return (this->*report)(period.first, period.last);
}

ResultCode CElzab::SendSummaryReport(const DateTime& from, const DateTime& to)
{
    return SendPeriodicReport(ElzabCmd::kSummaryReport, from, to);
}

ResultCode CElzab::SendDetailedReport(const DateTime& from, const DateTime& to)
{
    return SendPeriodicReport(ElzabCmd::kDetailedReport, from, to);
}

ResultCode CElzab::SendPeriodicReport(char command, const DateTime& from, const DateTime& to)
{
    std::optional<CBusyScope> busy;
    const ResultCode result = StartOperation(busy, kMsgBusyReport);
    return result != kResultOk ? result : CommandWithData(command, BuildElzabReportDates(from, to));
}

ResultCode CElzab::ReadVatRates()
{
    ResultCode result = OpenPort();
    CString variant;
    if (result == kResultOk)
        result = Query(ElzabCmd::kProtocolVariant, 1, variant);
    if (result != kResultOk)
        return result;
    // The one-byte variant picks the table layout: the basic value reads the 4-byte table, and any
    // other value reads the 12-byte one.
    return variant[0] == kElzabBasicVariant ? ReadVatRatesBasic() : ReadVatRatesExtended();
}

ResultCode CElzab::ReadVatRatesBasic()
{
    CString reply;
    const ResultCode result = Query(ElzabCmd::kRatesBasic, kBasicRatesLength, reply);
    if (result == kResultOk)
        ApplyVatGroups(ParseElzabBasicRates(reply));
    return result;
}

ResultCode CElzab::ReadVatRatesExtended()
{
    CString reply;
    const ResultCode result = Query(ElzabCmd::kRatesExtended, kExtendedRatesLength, reply);
    if (result == kResultOk)
        ApplyVatGroups(ParseElzabExtendedRates(reply));
    return result;
}

// The letters are exactly those of the table just read; within it the first group of a
// rate is the one lines are sold under.
void CElzab::ApplyVatGroups(const std::vector<ElzabVatGroup>& groups)
{
    // The letters are cleared first so that no rate missing from the new table keeps an old
    // letter.
    ClearVatLetters();
    for (const ElzabVatGroup& group : groups) {
        bool known = false;
        // The scan compares each stored rate with this group's rate. When a rate repeats in the
        // table, the first group's key stays.
        for (const auto& entry : m_vatLetters)
            known = known || entry.second == group.rate;
        if (!known)
            SetVatLetter(group.rate, CString(1, group.key).c_str());
    }
}
