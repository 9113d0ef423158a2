// Drawer, display, printer check, clock, identification, reports, the VAT table and the
// settings upload.
#include "config/ModelCaps.h"
#include "core/MessageIds.h"
#include "core/PrinterError.h"
#include "core/Texts.h"
#include "core/UserInteraction.h"
#include "drivers/tpline/CTPLine.h"
#include "drivers/tpline/TpLineCodec.h"
#include "drivers/tpline/TpLineCommands.h"
#include "drivers/tpline/TpLineReplies.h"

namespace {

// The index of a letter is its group number minus one: A is group 1 in the item record. The exempt
// "@" becomes group 0.
constexpr char kGroupLetters[] = "ABCDEF";
constexpr char kExemptLetter[] = "@";
// The record is asked for as one BCD byte, so a number above 99 cannot be asked for and counts as
// a garbled reply.
constexpr int32_t kMaxRecordNumber = 99;  // one BCD byte asks for it

// The rates a printer holds before any record is programmed, A to E.
constexpr int32_t kBuiltInRates[] = {22, 7, 12, 17, 0};

}  // namespace

ResultCode CTPLine::OpenDrawer(int32_t)
{
    return RunCommand(kMsgBusyWait, kTpLineOpenDrawer, CString(), kTpLineTimeoutMs);
}

ResultCode CTPLine::DisplayText(const char* text)
{
    const CString shown = TpLineDeviceText(text ? text : "", 2 * kTpLineDisplayWidth, false);
    ResultCode result = RunCommand(0, kTpLineDisplayLine, BuildTpLineDisplayLine(1, shown), kTpLineTimeoutMs);
    if (result == kResultOk && shown.size() > static_cast<size_t>(kTpLineDisplayWidth))
        result = SendFrame(kTpLineDisplayLine, BuildTpLineDisplayLine(2, shown.substr(kTpLineDisplayWidth)),
                           kTpLineTimeoutMs);
    return result;
}

ResultCode CTPLine::ClearDisplay()
{
    return RunCommand(kMsgBusyWait, kTpLineClearDisplay, CString(), kTpLineTimeoutMs);
}

ResultCode CTPLine::CheckPrinter() { return RunCommand(kMsgBusyWait, kTpLineCheck, CString(), kTpLineTimeoutMs); }

ResultCode CTPLine::ReadClock(DateTime* moment)
{
    CString reply;
    // No port is opened here; the caller must have opened it.
    const ResultCode result = Query(kTpLineReadClock, CString(), kTpLineClockLength, reply);
    if (result != kResultOk)
        return result;
    // A reply that is no date leaves the caller's time as it was.
    return ParseTpLineClock(reply, moment) ? kResultOk : SetLastPrinterError(kMsgNoCommunication);
}

ResultCode CTPLine::GetClock(int64_t* when)
{
    std::optional<CBusyScope> busy;
    // The busy window stays up across the read and the conversion until this method returns.
    ResultCode result = StartOperation(busy, kMsgBusyWait);
    DateTime moment;
    if (result == kResultOk)
        result = ReadClock(&moment);
    if (result != kResultOk)
        return result;
    // A moment ToTimeValue cannot express comes back as -1. It is reported like a failed read, and
    // *when is not touched.
    const int64_t value = ToTimeValue(moment);
    if (value == -1)
        return SetLastPrinterError(kMsgNoCommunication);
    *when = value;
    return kResultOk;
}

ResultCode CTPLine::GetPrinterId(CString& text)
{
    CString reply;
    const ResultCode result = RunQuery(kMsgBusyWait, kTpLineIdentification, kTpLineIdentificationLength, reply);
    if (result == kResultOk)
        text = TpLineReplyText(reply, kTpLineIdentificationText);
    return result;
}

ResultCode CTPLine::GetPrinterNumber(CString& text)
{
    CString reply;
    const ResultCode result = RunQuery(kMsgBusyWait, kTpLineSerialNumber, kTpLineSerialNumberLength, reply);
    if (result == kResultOk)
        text = TpLineReplyText(reply, kTpLineSerialNumberLength);
    return result;
}

ResultCode CTPLine::AdjustClock()
{
    std::optional<CBusyScope> noBusyWindow;
    // Busy text 0 opens the port only, with no busy window while the user is asked.
    ResultCode result = StartOperation(noBusyWindow, 0);
    DateTime printerTime;
    if (result == kResultOk)
        result = ReadClock(&printerTime);
    if (result != kResultOk)
        return result;
    DateTime chosen;
    // The dialog offers 60 minutes either way from the printer's time. Declining gives success
    // with nothing sent.
    if (!TheUserInteraction().AskClockChange(m_parentWindow, printerTime, kTpLineClockShiftMinutes,
                                             -kTpLineClockShiftMinutes, &chosen))
        return kResultOk;
    // Only the hour and minute go to the printer. The date and seconds of chosen are not sent.
    return SendFrame(kTpLineSetClock, BuildTpLineClock(chosen.hour, chosen.minute), kTpLineTimeoutMs);
}

ResultCode CTPLine::PrintGoodsBaseReport() { return SetLastPrinterError(kMsgNotImplemented); }

ResultCode CTPLine::PrintPeriodicSummaryReport() { return SetLastPrinterError(kMsgNotImplemented); }

ResultCode CTPLine::PrintPeriodicDetailedReport()
{
    PeriodChoice period;
    // A declined period dialog is success, and no report is printed.
    if (!TheUserInteraction().AskPeriod(m_parentWindow, true, &period))
        return kResultOk;
    return period.byDates ? PeriodicReportByDates(period.first, period.last)
                          : PeriodicReportByNumbers(period.firstNumber, period.lastNumber);
}

ResultCode CTPLine::PeriodicReportByNumbers(int32_t first, int32_t last)
{
    // Four digits a number: a larger one would reach the printer as other digits.
    CString data;
    // Out-of-range numbers are refused before the port is opened or anything is sent.
    if (!BuildTpLineReportNumbers(first, last, &data))
        return SetLastPrinterError(kMsgTpLineReportNumber);
    return RunCommand(kMsgBusyReport, kTpLineReportByNumbers, data, kTpLineReportTimeoutMs);
}

ResultCode CTPLine::PeriodicReportByDates(const DateTime& first, const DateTime& last)
{
    return RunCommand(kMsgBusyReport, kTpLineReportByDates, BuildTpLineReportDates(first, last),
                      kTpLineReportTimeoutMs);
}

ResultCode CTPLine::PrintDailyReport()
{
    return RunCommand(kMsgBusyReport, kTpLineDailyReport, CString(), kTpLineReportTimeoutMs);
}

ResultCode CTPLine::ReadVatRates()
{
    // The VAT table is read without a busy window.
    ResultCode result = OpenPort();
    CString reply;
    if (result == kResultOk)
        result = Query(kTpLineCurrentRateRecord, CString(), kTpLineRecordNumberLength, reply);
    if (result != kResultOk)
        return result;
    // The current record number is read as a plain byte, not BCD. Zero means no record has been
    // programmed, so the printer's built-in rates apply.
    const int32_t record = static_cast<uint8_t>(reply[0]);
    if (record == 0) {
        ClearVatLetters();
        SetBuiltInRates();
        return kResultOk;
    }
    return record > kMaxRecordNumber ? SetLastPrinterError(kMsgNoCommunication) : ReadRateRecord(record);
}

ResultCode CTPLine::ReadRateRecord(int32_t record)
{
    CString reply;
    const ResultCode result =
        Query(kTpLineReadRateRecord, CString(1, TpLineBcd(record)), kTpLineRateRecordLength, reply);
    if (result != kResultOk)
        return result;
    std::array<int32_t, kTpLineGroupCount> rates{};
    // A reply that does not parse leaves the existing table untouched, because clearing happens
    // only after a successful parse.
    if (!ParseTpLineRateRecord(reply, &rates))
        return SetLastPrinterError(kMsgNoCommunication);
    ClearVatLetters();
    // Groups marked unused are skipped. A rate already given a letter keeps it: with A=23, B=8 and
    // C=23, the rate 23 stays A and C adds nothing.
    for (int32_t group = 0; group < kTpLineGroupCount; ++group)
        if (rates[group] != kTpLineUnusedGroup)
            AddRate(rates[group], kGroupLetters[group]);
    // The exempt rate maps to "@" whatever the record holds.
    SetVatLetter(kRateExempt, kExemptLetter);
    return kResultOk;
}

void CTPLine::SetBuiltInRates()
{
    // Five built-in rates go to A through E; F gets none.
    for (size_t group = 0; group < sizeof kBuiltInRates / sizeof kBuiltInRates[0]; ++group)
        SetVatLetter(kBuiltInRates[group], CString(1, kGroupLetters[group]).c_str());
    SetVatLetter(kRateExempt, kExemptLetter);
}

// Within one table the first group carrying a rate is its letter.
void CTPLine::AddRate(int32_t rate, char letter)
{
    // An entry already carrying this rate keeps its letter, so a later group never replaces an
    // earlier one.
    for (const auto& entry : m_vatLetters)
        if (entry.second == rate)
            return;
    SetVatLetter(rate, CString(1, letter).c_str());
}

ResultCode CTPLine::SendSettingsToPrinter()
{
    if (!TheUserInteraction().AskYesNo(m_parentWindow, kTpLineProgramQuestion, kSetupCaption))
        return kResultOk;
    return ProgramCashierTillAndHeader();
}

ResultCode CTPLine::ProgramCashierTillAndHeader()
{
    const CString till = Params().GetTillNumber(), cashier = Params().GetCashierSymbol();
    CString tillData, cashierData;
    // Numbers the printer cannot take are refused before anything is programmed.
    if ((!till.empty() && !BuildTpLineTillNumber(till, &tillData)) ||
        (!cashier.empty() && !BuildTpLineCashier(cashier, &cashierData)))
        return SetLastPrinterError(kMsgBadArgument);
    std::optional<CBusyScope> busy;
    ResultCode result = StartOperation(busy, kMsgBusyWait);
    // Till, then cashier, then header lines; the first failure stops the sequence. Footer lines
    // are not programmed on this path.
    if (result == kResultOk && !till.empty())
        result = SendFrame(kTpLineTillNumber, tillData, kTpLineTimeoutMs);
    if (result == kResultOk && !cashier.empty())
        result = SendFrame(kTpLineCashier, cashierData, kTpLineTimeoutMs);
    return result == kResultOk ? ProgramHeaderLines() : result;
}

ResultCode CTPLine::ProgramHeaderLines()
{
    // Header lines take printer numbers 1 to HeaderLines.
    return ProgramLines(&CCommonParams::GetHeaderLine, kTpMiniCaps.HeaderLines, 1);
}

ResultCode CTPLine::ProgramFooterLines()
{
    return ProgramLines(&CCommonParams::GetFooterLine, kTpMiniCaps.FooterLines, kTpLineFirstFooterLine);
}

ResultCode CTPLine::ProgramLines(void (CCommonParams::*line)(CString&, int32_t), int32_t count, int32_t firstNumber)
{
    for (int32_t i = 1; i <= count; ++i) {
        CString text;
        (Params().*line)(text, i);
        if (text.empty())
            continue;
        // Each line is cut to 40 bytes, cleaned and converted to the Mazovia set, unlike the
        // display text.
        const CString device = TpLineDeviceText(text, kTpLineMaxText, true);
        const int32_t result =
            SendFrame(kTpLineTextLine, BuildTpLineTextLine(firstNumber + i - 1, device), kTpLineTimeoutMs);
        // The first failed line stops the loop. Lines already sent stay programmed in the printer.
        if (result != kResultOk)
            return result;
    }
    return kResultOk;
}
