/*
 * Models the TP Line printer's command handling. Execute looks up a command code in kRoutes and
 * refuses printing commands while paper is out and writing commands while read-only. Otherwise it
 * calls the handler, which decodes BCD fields from the frame data, updates m_state and fills the
 * reply data. The printer clock is host time plus an offset that the set-clock command moves. Rate
 * record 0 is fixed and record 1 comes from the options.
 */
#include "sim/tpline/TpLineDevice.h"

#include <ctime>

#include "core/DateTime.h"
#include "sim/tpline/TpLineFrameReader.h"
#include "sim/tpline/TpLineStatus.h"

namespace {

// A single set-clock command may move the clock by at most 30 minutes either way.
constexpr int32_t kMaxShiftSeconds = 30 * 60;
// Fixed reply field sizes; Padded cuts or NUL-fills the text to these sizes.
constexpr size_t kIdentificationLength = 13, kIdentificationText = 10, kSerialLength = 24;

// Mazovia letters as this printer has them, and their Windows-1250 bytes.
const unsigned char kMazovia[] = {0x86, 0x8D, 0x91, 0x92, 0xA4, 0xA2, 0x9E, 0xA6, 0xA7,
                                  0x8F, 0x95, 0x90, 0x9C, 0xA5, 0xA3, 0x98, 0xA0, 0xA1};
const unsigned char kWindows[] = {0xB9, 0xE6, 0xEA, 0xB3, 0xF1, 0xF3, 0x9C, 0xBF, 0x9F,
                                  0xA5, 0xC6, 0xCA, 0xA3, 0xD1, 0xD3, 0x8C, 0xAF, 0x8F};

// Cuts or NUL-fills to exactly length bytes: "AB" with length 4 gives "AB\0\0".
std::string Padded(const std::string& text, size_t length)
{
    std::string out = text.substr(0, length);
    out.resize(length, '\0');
    return out;
}

}  // namespace

// Execute scans this table in order and uses the first row with a matching code. prints enables
// the paper-out refusal and writes enables the read-only refusal.
const TpLineDevice::Route TpLineDevice::kRoutes[] = {
    // code, prints, writes, handler
    {0x09, true, true, &TpLineDevice::OnItem},           {0x11, false, true, &TpLineDevice::OnSetClock},
    {0x12, false, true, &TpLineDevice::OnTextLine},      {0x13, false, false, &TpLineDevice::OnCheck},
    {0x16, false, true, &TpLineDevice::OnTill},          {0x17, false, true, &TpLineDevice::OnCashier},
    {0x30, true, true, &TpLineDevice::OnOpenReceipt},    {0x32, true, true, &TpLineDevice::OnPercentDiscount},
    {0x33, true, true, &TpLineDevice::OnAmountDiscount}, {0x36, true, true, &TpLineDevice::OnCloseReceipt},
    {0x38, true, false, &TpLineDevice::OnCancelReceipt}, {0x40, true, true, &TpLineDevice::OnDailyReport},
    {0x41, true, false, &TpLineDevice::OnReportByDates}, {0x42, true, false, &TpLineDevice::OnReportByNumbers},
    {0x53, false, false, &TpLineDevice::OnReadClock},    {0x55, false, false, &TpLineDevice::OnIdentification},
    {0x57, false, false, &TpLineDevice::OnSerialNumber}, {0x58, false, false, &TpLineDevice::OnCurrentRecord},
    {0x59, false, false, &TpLineDevice::OnReadRecord},   {0x82, false, false, &TpLineDevice::OnDisplayLine},
    {0x83, false, false, &TpLineDevice::OnDrawer},       {0x84, false, false, &TpLineDevice::OnClearDisplay},
};

// Each byte holds two BCD digits, most significant byte first: 0x12 0x34 gives 1234. Empty input
// gives 0, and any byte SimBcd rejects fails the whole number.
bool SimBcdNumber(const std::string& bytes, int64_t* value)
{
    int64_t number = 0;
    for (char byte : bytes) {
        const int32_t pair = SimBcd(static_cast<uint8_t>(byte));
        if (pair < 0)
            return false;
        number = number * 100 + pair;
    }
    *value = number;
    return true;
}

// Bytes not in kMazovia pass unchanged. The break matters because some kWindows bytes also occur
// in kMazovia and must not be converted a second time.
std::string SimWindowsText(const std::string& mazovia)
{
    std::string text = mazovia;
    for (char& c : text)
        for (size_t i = 0; i < sizeof kMazovia; ++i)
            if (static_cast<unsigned char>(c) == kMazovia[i]) {
                c = static_cast<char>(kWindows[i]);
                break;
            }
    return text;
}

TpLineDevice::TpLineDevice(const TpLineSimOptions& options, PaperRoll& roll) : m_options(options), m_roll(roll)
{
    // Record 0 always holds the fixed rates and record 1 holds the configured ones. builtIn
    // decides which of them is current.
    m_state.records.push_back(TpLineRates{{22, 7, 12, 17, 0, kTpLineSimUnused}});
    m_state.records.push_back(options.rates);
    m_state.currentRecord = options.builtIn ? 0 : 1;
}

uint8_t TpLineDevice::Execute(uint8_t code, const std::string& frameData, std::string* data)
{
    for (const Route& route : kRoutes) {
        if (route.code != code)
            continue;
        // Paper-out is checked before read-only, so a command that both prints and writes gets the
        // paper-out status when both flags are set.
        if (route.prints && m_state.paperOut)
            return kTpLinePaperOut;
        if (route.writes && m_state.readOnly)
            return kTpLineReadOnly;
        return (this->*route.handler)(frameData, data);
    }
    return kTpLineUnknownCommand;
}

int64_t TpLineDevice::HostTime() const
{
    // The still clock from the options wins; without one the system time is used.
    return m_options.hostNow ? m_options.hostNow() : static_cast<int64_t>(std::time(nullptr));
}

int64_t TpLineDevice::PrinterTime() const { return HostTime() + m_state.clockOffset; }

uint8_t TpLineDevice::OnCheck(const std::string&, std::string*) { return kTpLineOk; }

uint8_t TpLineDevice::OnSetClock(const std::string& in, std::string*)
{
    const int32_t hour = SimBcd(static_cast<uint8_t>(in[0])), minute = SimBcd(static_cast<uint8_t>(in[1]));
    // Hour and minute are BCD, and the third byte must be zero.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || in[2] != '\0')
        return kTpLineBadRecord;
    if (m_state.receipt.open)
        return kTpLineOutOfOrder;
    const DateTime now = FromTimeValue(PrinterTime());
    // The date is kept and seconds are zeroed. For example, at printer time 10:20:40 a request for
    // 10:45 gives a shift of 1460 s, which is accepted, while 10:51 gives 1820 s, which is
    // refused.
    const int64_t wanted = ToTimeValue(DateTime{now.year, now.month, now.day, hour, minute, 0});
    const int64_t shift = wanted - PrinterTime();
    if (shift > kMaxShiftSeconds || shift < -kMaxShiftSeconds)
        return kTpLineClockShift;
    // The offset accumulates, so each set is measured from the clock as the printer already shows
    // it.
    m_state.clockOffset += shift;
    return kTpLineOk;
}

uint8_t TpLineDevice::OnTextLine(const std::string& in, std::string*)
{
    const int32_t number = static_cast<uint8_t>(in[0]);
    const bool header = number >= 1 && number <= 5, footer = number >= 7 && number <= 10;
    const int32_t length = SimBcd(static_cast<uint8_t>(in[2]));
    if ((!header && !footer) || in[1] != '\x01' || length < 0 || length > 40)
        return kTpLineBadRecord;
    if (m_state.receipt.open)
        return kTpLineOutOfOrder;
    m_state.textLines[number] = SimWindowsText(in.substr(3));
    return kTpLineOk;
}

uint8_t TpLineDevice::OnTill(const std::string& in, std::string*)
{
    int64_t till = 0;
    if (!SimBcdNumber(in, &till))
        return kTpLineBadRecord;
    // The till is kept as four digits with leading zeros: 7 becomes "10007" and then "0007".
    m_state.till = std::to_string(10000 + till).substr(1);
    return kTpLineOk;
}

uint8_t TpLineDevice::OnCashier(const std::string& in, std::string*)
{
    int64_t cashier = 0;
    if (!SimBcdNumber(in, &cashier))
        return kTpLineBadRecord;
    m_state.cashier = static_cast<int32_t>(cashier);
    return kTpLineOk;
}

uint8_t TpLineDevice::OnReadClock(const std::string&, std::string* out)
{
    const DateTime now = FromTimeValue(PrinterTime());
    *out = std::string{static_cast<char>(SimToBcd(now.day)),        static_cast<char>(SimToBcd(now.month)),
                       static_cast<char>(SimToBcd(now.year % 100)), '\0',
                       static_cast<char>(SimToBcd(now.hour)),       static_cast<char>(SimToBcd(now.minute)),
                       static_cast<char>(SimToBcd(now.second))};
    return kTpLineOk;
}

uint8_t TpLineDevice::OnIdentification(const std::string&, std::string* out)
{
    // The text, then the firmware's version bytes.
    *out = Padded(Padded(m_options.identification, kIdentificationText) + "\x01\x02", kIdentificationLength);
    return kTpLineOk;
}

uint8_t TpLineDevice::OnSerialNumber(const std::string&, std::string* out)
{
    *out = Padded(m_options.serialNumber, kSerialLength);
    return kTpLineOk;
}

uint8_t TpLineDevice::OnCurrentRecord(const std::string&, std::string* out)
{
    *out = std::string(1, static_cast<char>(m_state.currentRecord));
    return kTpLineOk;
}

uint8_t TpLineDevice::OnReadRecord(const std::string& in, std::string* out)
{
    // +0 the record's number, +1..+2 the month and year it was programmed, +3..+8 the
    // rates of A to F (FF: not used), +9 00.
    const int32_t record = SimBcd(static_cast<uint8_t>(in[0]));
    // Record 0 cannot be read here; only numbers 1 up to the last stored record are accepted.
    if (record < 1 || record >= static_cast<int32_t>(m_state.records.size()))
        return kTpLineBadRecord;
    *out = std::string{static_cast<char>(SimToBcd(record)), '\x01', '\x24'};
    for (int32_t rate : m_state.records[record])
        out->push_back(rate == kTpLineSimUnused ? '\xFF' : static_cast<char>(SimToBcd(rate)));
    out->push_back('\0');
    return kTpLineOk;
}

uint8_t TpLineDevice::OnDisplayLine(const std::string& in, std::string*)
{
    const int32_t line = static_cast<uint8_t>(in[0]);
    if (line != 1 && line != 2)
        return kTpLineBadRecord;
    // The display text is stored as received, without letter recoding.
    m_state.display[line - 1] = in.substr(1);
    return kTpLineOk;
}

uint8_t TpLineDevice::OnDrawer(const std::string&, std::string*)
{
    ++m_state.drawerOpenings;
    return kTpLineOk;
}

uint8_t TpLineDevice::OnClearDisplay(const std::string&, std::string*)
{
    // Both display lines are emptied at once.
    m_state.display = {};
    return kTpLineOk;
}
