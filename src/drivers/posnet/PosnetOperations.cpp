// Drawer, display, printer state, clock, identification, reports and the VAT table.
#include "core/MessageIds.h"
#include "core/PrinterError.h"
#include "core/UserInteraction.h"
#include "drivers/posnet/CPosnet.h"
#include "drivers/posnet/PosnetReplies.h"

namespace {

// The clock dialog's answer is a time of day on 1 January 1980; a shift over midnight
// shows as the day before or after, which the new moment must follow.
int32_t DayShiftOf(const DateTime& chosen)
{
    if (chosen == DateTime{1979, 12, 31, chosen.hour, chosen.minute, chosen.second})
        return -1;
    return chosen == DateTime{1980, 1, 2, chosen.hour, chosen.minute, chosen.second} ? 1 : 0;
}

}  // namespace

ResultCode CPosnet::OpenDrawer(int32_t)
{
    return RunCommand(kMsgBusyWait, kPosnetOpenDrawer, true, kPosnetStatusTimeoutMs);
}

ResultCode CPosnet::DisplayText(const char* text)
{
    return RunCommand(0, BuildPosnetDisplayText(text ? text : ""), false, kPosnetStatusTimeoutMs);
}

ResultCode CPosnet::ClearDisplay()
{
    std::optional<CBusyScope> busy;
    const ResultCode result = StartOperation(busy, kMsgBusyWait);
    if (result != kResultOk)
        return result;
    return SendControlByte(kPosnetClearDisplayByte) ? kResultOk : SetLastPrinterError(kMsgNoCommunication);
}

ResultCode CPosnet::CheckPrinter()
{
    std::optional<CBusyScope> busy;
    const ResultCode result = StartOperation(busy, kMsgBusyWait);
    if (result != kResultOk)
        return result;
    uint8_t status = 0;
    return WaitForStatus(&status, kPosnetStatusTimeoutMs);
}

ResultCode CPosnet::GetClock(int64_t* when)
{
    std::optional<CBusyScope> busy;
    ResultCode result = StartOperation(busy, kMsgBusyWait);
    CString reply;
    if (result == kResultOk)
        result = QueryWithStatus(kPosnetReadClock, true, kPosnetClockReplyLength, reply);
    if (result != kResultOk || reply.empty())
        return result;
    // A reply without a whole date and time is garbled: the caller's time stays as it was.
    DateTime moment;
    if (!ParsePosnetClock(reply, &moment))
        return SetLastPrinterError(kMsgNoCommunication);
    const int64_t value = ToTimeValue(moment);
    if (value == -1)
        return SetLastPrinterError(kMsgNoCommunication);
    *when = value;
    return kResultOk;
}

ResultCode CPosnet::GetPrinterId(CString& text)
{
    std::optional<CBusyScope> busy;
    ResultCode result = StartOperation(busy, kMsgBusyWait);
    CString reply;
    if (result == kResultOk)
        result = QueryWithStatus(kPosnetStatusQuery, false, kPosnetStatusReplyLength, reply);
    if (result == kResultOk && !reply.empty())
        text = ParsePosnetPrinterId(reply);
    return result;
}

ResultCode CPosnet::GetPrinterNumber(CString&) { return SetLastPrinterError(kMsgNotImplemented); }

ResultCode CPosnet::AdjustClock()
{
    std::optional<CBusyScope> noBusyWindow;
    ResultCode result = StartOperation(noBusyWindow, 0);
    if (result != kResultOk)
        return result;
    int64_t printerTime = 0;
    result = GetClock(&printerTime);
    if (result != kResultOk)
        return result;
    DateTime chosen;
    if (!TheUserInteraction().AskClockChange(m_parentWindow, FromTimeValue(printerTime), kPosnetClockShiftMinutes,
                                             -kPosnetClockShiftMinutes, &chosen))
        return kResultOk;
    // The second reading belongs to the sequence; its value does not: the chosen time and
    // its day shift are measured from the reading the dialog showed, and midnight may have
    // passed in between.
    int64_t now = printerTime;
    result = GetClock(&now);
    if (result != kResultOk)
        return result;
    const DateTime shown = FromTimeValue(printerTime);
    const DateTime time = Normalized(chosen);
    const DateTime moment = Normalized(
        DateTime{shown.year, shown.month, shown.day + DayShiftOf(time), time.hour, time.minute, time.second});
    return SendAndWait(BuildPosnetClock(moment), true, kPosnetStatusTimeoutMs);
}

ResultCode CPosnet::PrintGoodsBaseReport() { return SetLastPrinterError(kMsgNotImplemented); }

ResultCode CPosnet::PrintPeriodicSummaryReport()
{
    if (m_model.quirks & kPosnetNoSummaryReport)
        return SetLastPrinterError(kMsgNotImplemented);
    return AskPeriodAndReport(&CPosnet::PeriodicReportSummary);
}

ResultCode CPosnet::PrintPeriodicDetailedReport() { return AskPeriodAndReport(&CPosnet::PeriodicReportDetailed); }

ResultCode CPosnet::AskPeriodAndReport(PeriodicReport report)
{
    PeriodChoice period;
    if (!TheUserInteraction().AskPeriod(m_parentWindow, false, &period))
        return kResultOk;
    return (this->*report)(period.first, period.last);
}

ResultCode CPosnet::PeriodicReportSummary(const DateTime& from, const DateTime& to)
{
    return RunCommand(kMsgBusyReport, BuildPosnetPeriodicReport(from, to, false), true, kPosnetStatusTimeoutMs);
}

ResultCode CPosnet::PeriodicReportDetailed(const DateTime& from, const DateTime& to)
{
    return RunCommand(kMsgBusyReport, BuildPosnetPeriodicReport(from, to, true), true,
                      kPosnetDetailedReportTimeoutMs);
}

ResultCode CPosnet::PrintDailyReport()
{
    return RunCommand(kMsgBusyReport, kPosnetDailyReport, true, kPosnetStatusTimeoutMs);
}

ResultCode CPosnet::ReadVatRates()
{
    ResultCode result = OpenPort();
    CString reply;
    if (result == kResultOk)
        result = QueryWithStatus(kPosnetStatusQuery, false, kPosnetStatusReplyLength, reply);
    if (result != kResultOk || reply.empty())
        return result;
    ClearVatLetters();
    // The receipt counter as it stands before a receipt: a closing whose status is lost
    // is settled against it.
    int32_t counter = 0;
    m_counterBefore.reset();
    if (ParsePosnetReceiptNumber(reply, &counter))
        m_counterBefore = counter;
    for (const PosnetVatRate& rate : ParsePosnetVatRates(reply, CountVatRates(reply)))
        SetVatLetter(rate.rate, CString(1, rate.letter).c_str());
    SetVatLetter(kRateExempt, "Z");
    return kResultOk;
}
