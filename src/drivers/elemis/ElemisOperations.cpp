// Drawer, clock, reports, the VAT table, header and footer lines.
#include "core/MessageIds.h"
#include "core/PrinterError.h"
#include "core/UserInteraction.h"
#include "drivers/elemis/CElemisPrinter.h"
#include "drivers/elemis/ElemisCommands.h"

// Scans every letter-to-rate pair and stops at the first whose rate matches; an empty map gives
// false.
bool CElemisPrinter::HasVatRate(int32_t rate) const
{
    for (const auto& entry : m_vatLetters)
        if (entry.second == rate)
            return true;
    return false;
}

// The drawer argument is ignored, so the same drawer command goes out for any value. busy lives
// until return, so whatever OpenAndShow places in it outlasts the command.
ResultCode CElemisPrinter::OpenDrawer(int32_t)
{
    std::optional<CBusyScope> busy;
    const ResultCode result = OpenAndShow(busy, kMsgBusyWait);
    return result != kResultOk ? result : Command(kElemisDrawer);
}

// Each of these only records kMsgNotImplemented and returns what SetLastPrinterError gives;
// nothing reaches the printer.
ResultCode CElemisPrinter::DisplayText(const char*) { return SetLastPrinterError(kMsgNotImplemented); }
ResultCode CElemisPrinter::ClearDisplay() { return SetLastPrinterError(kMsgNotImplemented); }
ResultCode CElemisPrinter::GetPrinterId(CString&) { return SetLastPrinterError(kMsgNotImplemented); }
ResultCode CElemisPrinter::GetPrinterNumber(CString&) { return SetLastPrinterError(kMsgNotImplemented); }
ResultCode CElemisPrinter::PrintGoodsBaseReport() { return SetLastPrinterError(kMsgNotImplemented); }

// No window: the setup sheet asks for the clock while it shows its own.
ResultCode CElemisPrinter::GetClock(int64_t* when)
{
    // The port is opened without CheckPrinter first. The payload of the clock-and-counter reply is
    // parsed, and on any failure *when is left untouched.
    CElemisFrame reply;
    ResultCode result = OpenPort();
    if (result == kResultOk)
        result = Command(kElemisClockAndCounter, CString(), kElemisTimeoutMs, &reply);
    if (result != kResultOk)
        return result;
    DateTime moment;
    // -1 marks two failures at once: a payload ParseElemisClock rejects, and a moment that
    // ToTimeValue answers with -1.
    const int64_t value = ParseElemisClock(reply.Payload, &moment) ? ToTimeValue(moment) : -1;
    if (value == -1)
        return SetLastPrinterError(kMsgElemisCorruptFrame);
    *when = value;
    return kResultOk;
}

// The dialog offers kElemisClockShiftMinutes either way around the printer's own time. A cancelled
// dialog counts as success and sends nothing.
ResultCode CElemisPrinter::AdjustClock()
{
    ResultCode result = CheckPrinter();
    int64_t printerTime = 0;
    if (result == kResultOk)
        result = GetClock(&printerTime);
    if (result != kResultOk)
        return result;
    DateTime chosen;
    if (!TheUserInteraction().AskClockChange(m_parentWindow, FromTimeValue(printerTime), kElemisClockShiftMinutes,
                                             -kElemisClockShiftMinutes, &chosen))
        return kResultOk;
    return Command(kElemisSetClock, BuildElemisClock(chosen));
}

// CheckAndShow is used here, not OpenAndShow, so the printer is checked before the report starts.
ResultCode CElemisPrinter::PrintDailyReport()
{
    std::optional<CBusyScope> busy;
    const ResultCode result = CheckAndShow(busy, kMsgBusyReport);
    return result != kResultOk ? result : Command(kElemisDailyReport);
}

ResultCode CElemisPrinter::PrintPeriodicSummaryReport() { return PrintPeriodicReport(0); }
ResultCode CElemisPrinter::PrintPeriodicDetailedReport() { return PrintPeriodicReport(1); }

// detailed is 0 from the summary caller and 1 from the detailed one. It chooses both the report
// form and its timeout. The period is asked before the printer is touched, so a cancelled dialog
// returns success with no traffic.
ResultCode CElemisPrinter::PrintPeriodicReport(int32_t detailed)
{
    PeriodChoice period;
    if (!TheUserInteraction().AskPeriod(m_parentWindow, false, &period))
        return kResultOk;
    std::optional<CBusyScope> busy;
    const ResultCode result = CheckAndShow(busy, kMsgBusyReport);
    if (result != kResultOk)
        return result;
    return Command(kElemisPeriodicReport, BuildElemisPeriodicReport(period.first, period.last, detailed != 0),
                   detailed ? kElemisDetailedReportMs : kElemisSummaryReportMs);
}

// The stored letters are cleared only after the table parses. A failed read or parse therefore
// leaves the previous mapping in place and is reported as kMsgNoCommunication.
ResultCode CElemisPrinter::ReadVatRates()
{
    CElemisFrame command = NewFrame(kElemisVatTable);
    CElemisFrame reply;
    ResultCode result = OpenPort();
    if (result == kResultOk)
        result = Transact(command, reply, kElemisTimeoutMs, kElemisVatBlock);
    if (result != kResultOk)
        return result;
    std::vector<ElemisVatRate> rates;
    if (!ParseElemisVatTable(reply.Payload, &rates))
        return SetLastPrinterError(kMsgNoCommunication);
    // The letters are those of this table only; within it a rate keeps its first letter.
    ClearVatLetters();
    for (const ElemisVatRate& rate : rates)
        if (!HasVatRate(rate.rate))
            SetVatLetter(rate.rate, CString(1, rate.letter).c_str());
    return kResultOk;
}

ResultCode CElemisPrinter::SendFooterLines()
{
    ResultCode result = CheckPrinter();
    CString text;
    if (result == kResultOk)
        Params().GetFooterLine(text, 1);
    return result != kResultOk ? result : Command(kElemisFooter, ElemisText(text, kElemisTextWidth, false));
}

// Header lines run from 1 to kElemisHeaderLines, one command each. An empty line is skipped, not
// cleared on the printer. The first failure ends the loop and is returned.
ResultCode CElemisPrinter::SendHeaderLines()
{
    ResultCode result = CheckPrinter();
    for (int32_t line = 1; result == kResultOk && line <= kElemisHeaderLines; ++line) {
        CString text;
        Params().GetHeaderLine(text, line);
        if (!text.empty())
            result = Command(kElemisHeaderLine, BuildElemisHeaderLine(line, text));
    }
    return result;
}
