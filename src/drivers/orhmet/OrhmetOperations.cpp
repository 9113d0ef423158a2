// Printer state, clock, identification, reports and the VAT table.
#include <set>

#include "core/MessageIds.h"
#include "core/PrinterError.h"
#include "core/UserInteraction.h"
#include "drivers/orhmet/COrhmet.h"
#include "drivers/orhmet/OrhmetCommands.h"
#include "drivers/orhmet/OrhmetReplies.h"

ResultCode COrhmet::CheckPrinter()
{
    // The state query is read with one data reply, dropped because no vector is passed; success
    // needs a ready state and a "D1" completion.
    return RunOperation(kMsgBusyWait, kOrhmetStateQuery, std::nullopt, nullptr, 1, kOrhmetReplyTimeoutMs);
}

ResultCode COrhmet::GetClock(int64_t* when)
{
    std::vector<CString> replies;
    // The clock comes as two data replies, passed together to ParseOrhmetClock.
    const ResultCode result = RunOperation(kMsgBusyWait, kOrhmetReadClock, std::nullopt, &replies, 2,
                                        kOrhmetReplyTimeoutMs);
    if (result != kResultOk)
        return result;
    // A garbled date leaves the caller's time as it was.
    DateTime moment;
    // A conversion result of -1 is rejected like an unparsable reply, so *when is written only
    // with a converted time.
    if (!ParseOrhmetClock(replies[0], replies[1], &moment) || ToTimeValue(moment) == -1)
        return SetLastPrinterError(kMsgNoCommunication);
    *when = ToTimeValue(moment);
    return kResultOk;
}

ResultCode COrhmet::ReadIdentification(CString* id, CString* number)
{
    std::vector<CString> replies;
    const ResultCode result = RunOperation(kMsgBusyWait, kOrhmetReadIdentification, std::nullopt, &replies, 1,
                                        kOrhmetReplyTimeoutMs);
    if (result != kResultOk)
        return result;
    // Both outputs come from one data reply; a reply that does not parse is reported as lost
    // communication.
    return ParseOrhmetIdentification(replies[0], id, number) ? kResultOk : SetLastPrinterError(kMsgNoCommunication);
}

ResultCode COrhmet::GetPrinterId(CString& text)
{
    CString number;
    // The number is read and thrown away; GetPrinterNumber does the same with the id.
    return ReadIdentification(&text, &number);
}

ResultCode COrhmet::GetPrinterNumber(CString& text)
{
    CString id;
    return ReadIdentification(&id, &text);
}

ResultCode COrhmet::AdjustClock()
{
    int32_t choice = kOneHourForward;
    // Cancelling the question sends nothing and still returns kResultOk.
    if (!TheUserInteraction().AskOneHour(m_parentWindow, &choice))
        return kResultOk;
    // Any choice other than kOneHourForward sends "-".
    return RunOperation(kMsgBusyWait, kOrhmetShiftHour, BuildOrhmetHourShift(choice == kOneHourForward), nullptr, 0,
                        kOrhmetReplyTimeoutMs);
}

ResultCode COrhmet::PrintPeriodicDetailedReport()
{
    PeriodChoice period;
    // Cancelling the period dialog prints nothing and returns kResultOk.
    if (!TheUserInteraction().AskPeriod(m_parentWindow, false, &period))
        return kResultOk;
    return PeriodicReportByDates(period.first, period.last);
}

ResultCode COrhmet::PeriodicReportByDates(const DateTime& first, const DateTime& last)
{
    return RunOperation(kMsgBusyReport, kOrhmetPeriodicReport, BuildOrhmetPeriod(first, last), nullptr, 0,
                        kOrhmetReplyTimeoutMs);
}

ResultCode COrhmet::PrintDailyReport()
{
    // The completion is awaited with kOrhmetDailyReportTimeoutMs, not the ordinary reply time-out.
    return RunOperation(kMsgBusyReport, kOrhmetDailyReport, std::nullopt, nullptr, 0, kOrhmetDailyReportTimeoutMs);
}

ResultCode COrhmet::ReadVatRates()
{
    // Unlike the other operations it calls Exchange itself, with no busy text of its own, so
    // PrepareReceipt can call it under the receipt's busy scope.
    ResultCode result = OpenPort();
    std::vector<CString> replies;
    if (result == kResultOk)
        result = Exchange(kOrhmetReadVatRates, std::nullopt, &replies, 1, kOrhmetReplyTimeoutMs);
    if (result != kResultOk)
        return result;
    std::vector<OrhmetVatRate> rates;
    // Clearing comes only after parsing, so an unparsable reply leaves the earlier letters in
    // place.
    if (!ParseOrhmetVatRates(replies[0], &rates))
        return SetLastPrinterError(kMsgNoCommunication);
    // The letters are exactly those of this table; of two letters with one rate the first.
    ClearVatLetters();
    std::set<int32_t> taken;
    for (const OrhmetVatRate& rate : rates)
        if (taken.insert(rate.rate).second)
            SetVatLetter(rate.rate, CString(1, rate.letter).c_str());
    // The exempt rate gets "Z" after the printer's table has been applied.
    SetVatLetter(kRateExempt, "Z");
    return kResultOk;
}
