/*
 * Models the Elzab printer's command handling one unit at a time. Scan decides how many input
 * bytes form the next unit, based on what the device awaits. A command is ESC, a command byte and
 * a body whose size depends on the command. After some commands are ACKed, the device awaits a
 * data unit of fixed size or a display text. Execute sends data units to OnData and commands
 * through OnQuery, OnReport and OnReceipt. Refusals OR their reasons into two transient status
 * bytes, which the 'T' and 'U' queries report and clear.
 */
#include "sim/elzab/ElzabDevice.h"

#include <ctime>

namespace {

constexpr char kEsc = '\x1B';
constexpr char kAck = '\x06';
constexpr char kNak = '\x15';
// A line command (ESC 0x09) that reaches this size without its LF is taken whole instead of waited
// on.
constexpr size_t kFrameCapacity = 1000;
constexpr size_t kDisplayMax = 64;  // a display text longer than this is no display text
// A display text ends with LF, ESC and 'S', and Scan counts these three bytes into the unit.
const char kDisplayEnd[] = "\x0A\x1BS";

// Sizes of what follows ESC and the command byte.
constexpr size_t kSaleLineBody = 49;
constexpr size_t kPackagingBody = 10;
constexpr size_t kTotalBytes = 4;

struct Letter {
    unsigned char latin2, cp1250;
};
// Each byte equal to a first value is rewritten to the paired second value; bytes not listed pass
// through unchanged.
const Letter kLetters[] = {{0xA4, 0xA5}, {0xA5, 0xB9}, {0x8F, 0xC6}, {0x86, 0xE6}, {0xA8, 0xCA}, {0xA9, 0xEA},
                           {0x9D, 0xA3}, {0x88, 0xB3}, {0xE3, 0xD1}, {0xE4, 0xF1}, {0xE0, 0xD3}, {0xA2, 0xF3},
                           {0x97, 0x8C}, {0x98, 0x9C}, {0x8D, 0x8F}, {0xAB, 0x9F}, {0xBD, 0xAF}, {0xBE, 0xBF}};

// Digits travel as their values 0-9 rather than as characters, so anything above 9 is no digit.
int32_t Digit(const std::string& bytes, size_t at) { return static_cast<unsigned char>(bytes[at]); }

std::string TwoDigits(int32_t value)
{
    // Two digit values, tens first: 7 gives bytes 0 and 7, and 2024 gives 2 and 4.
    return {static_cast<char>(value / 10 % 10), static_cast<char>(value % 10)};
}

// YYMMDD as digit values; false when any is no digit or the day does not exist.
bool ReadDay(const std::string& bytes, size_t at, int32_t* yymmdd)
{
    for (size_t i = at; i < at + 6; ++i)
        if (Digit(bytes, i) > 9)
            return false;
    const int32_t month = Digit(bytes, at + 2) * 10 + Digit(bytes, at + 3);
    const int32_t day = Digit(bytes, at + 4) * 10 + Digit(bytes, at + 5);
    *yymmdd = (Digit(bytes, at) * 10 + Digit(bytes, at + 1)) * 10000 + month * 100 + day;
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

}  // namespace

std::string ElzabLatin2ToCp1250(const std::string& text)
{
    std::string out = text;
    // Each byte is replaced at most once, so a replaced value is never translated again.
    for (char& c : out)
        for (const Letter& letter : kLetters)
            if (static_cast<unsigned char>(c) == letter.latin2) {
                c = static_cast<char>(letter.cp1250);
                break;
            }
    return out;
}

std::string ElzabAmountText(int64_t grosze)
{
    const std::string sign = grosze < 0 ? "-" : "";
    const int64_t size = grosze < 0 ? -grosze : grosze;
    const std::string cents = std::to_string(size % 100);
    // Writes hundredths with a comma and two decimals: 5 gives "0,05" and -1234 gives "-12,34".
    return sign + std::to_string(size / 100) + "," + (cents.size() < 2 ? "0" : "") + cents;
}

ElzabDevice::ElzabDevice(const ElzabSimOptions& options, PaperRoll& roll)
    : m_options(options), m_roll(roll), m_busyPolls(options.busyPolls)
{
    m_state.receiptNumber = options.lastReceiptNumber;
    m_state.paperOut = options.paperOut;
    m_state.staleDailyReport = options.staleDailyReport;
}

size_t ElzabDevice::CommandLength(char command) const
{
    // Full lengths including ESC and the command byte: a sale line is 51 bytes, packaging 12 and
    // the space command 6. Command 0x07 carries a four-byte total only while the receipt is Open
    // and on line; otherwise it is 2 bytes.
    switch (command) {
    case '\x06':
        return 2 + kSaleLineBody;
    case '\x17':
        return 2 + kPackagingBody;
    case ' ':
        return 2 + kTotalBytes;
    case '\x07':
        return 2 + (m_state.stage == ElzabStage::Open && m_state.onLine ? kTotalBytes : 0);
    default:
        return 2;
    }
}

size_t ElzabDevice::DataLength() const
{
    // Size of the data unit that follows an ACKed command, such as 12 bytes for the two report
    // dates.
    switch (m_awaiting) {
    case Awaiting::BeginData:
        return 4;
    case Awaiting::OptionByte:
        return 1;
    case Awaiting::ReportDates:
        return 12;
    case Awaiting::ClockMove:
        return 3;
    default:
        return 0;
    }
}

ElzabScan ElzabDevice::Scan(const std::string& input, ElzabUnit* unit, size_t* length) const
{
    size_t size = 0;
    // A display text ends at its terminator. With no terminator in sight, it is taken whole once
    // 64 bytes have arrived.
    if (m_awaiting == Awaiting::DisplayText) {
        const size_t end = input.find(kDisplayEnd);
        if (end == std::string::npos && input.size() < kDisplayMax)
            return ElzabScan::NeedMore;
        size = end == std::string::npos ? input.size() : end + 3;
    } else if (m_awaiting != Awaiting::Command) {
        size = DataLength();
    } else if (input[0] != kEsc) {
        *length = std::min(input.find(kEsc), input.size());
        return ElzabScan::Noise;
    } else if (input.size() >= 2 && input[1] == '\x09') {
        const size_t end = input.find('\x0A');
        if (end == std::string::npos && input.size() < kFrameCapacity)
            return ElzabScan::NeedMore;
        size = end == std::string::npos ? input.size() : end + 1;
    } else {
        // With only ESC received, two bytes are demanded so the command byte can be read.
        size = input.size() < 2 ? 2 : CommandLength(input[1]);
    }
    if (input.size() < size)
        return ElzabScan::NeedMore;
    unit->bytes = input.substr(0, size);
    unit->data = m_awaiting != Awaiting::Command;
    // A data unit takes the command that asked for it, so a periodic report can tell '(' from ')'.
    unit->command = unit->data ? m_awaitingCommand : input[1];
    *length = size;
    return ElzabScan::Unit;
}

void ElzabDevice::Execute(const ElzabUnit& unit, std::string* reply)
{
    if (unit.data)
        OnData(unit, reply);
    else
        OnCommand(unit, reply);
}

void ElzabDevice::Ignore(const ElzabUnit& unit)
{
    // Dropping a data unit returns the device to command mode, so it does not keep waiting for
    // that data.
    if (unit.data)
        m_awaiting = Awaiting::Command;
}

// A command asking for data gets NAK; a line without an acknowledge of its own leaves
// the reason in the status bytes.
void ElzabDevice::Refuse(const ElzabUnit& unit, int32_t status, std::string* reply)
{
    m_awaiting = Awaiting::Command;
    // Status 0x0120 ORs 0x01 into the first byte and 0x20 into the second. The next 'T' or 'U'
    // query returns these bits.
    const bool silentStep = !unit.data && (unit.command == '\x06' || unit.command == '\x07' || unit.command == '\x09');
    m_transient1 |= static_cast<uint8_t>(status >> 8);
    m_transient2 |= static_cast<uint8_t>(status & 0xFF);
    if (!silentStep)
        *reply += kNak;
}

void ElzabDevice::Nak(std::string* reply, uint8_t transient1, uint8_t transient2)
{
    m_transient1 |= transient1;
    m_transient2 |= transient2;
    *reply += kNak;
}

void ElzabDevice::Await(Awaiting what, char command, std::string* reply)
{
    // The next Scan then reads a data unit of DataLength bytes on behalf of this command.
    m_awaiting = what;
    m_awaitingCommand = command;
    *reply += kAck;
}

void ElzabDevice::OnData(const ElzabUnit& unit, std::string* reply)
{
    const Awaiting what = m_awaiting;
    // Command mode is restored before handling, so the data is read once even when a handler below
    // drops it.
    m_awaiting = Awaiting::Command;
    switch (what) {
    case Awaiting::BeginData:
        BeginData(unit.bytes);
        break;
    case Awaiting::OptionByte:
        // Only the character '0' sets the option; any other value leaves the stage as it is.
        if (unit.bytes == "0")
            m_state.stage = ElzabStage::OptionSet;
        break;
    case Awaiting::ReportDates:
        PeriodicReport(unit.command, unit.bytes);
        break;
    case Awaiting::ClockMove:
        MoveClock(unit.bytes);
        break;
    case Awaiting::DisplayText:
        ShowOnDisplay(unit.bytes);
        break;
    case Awaiting::Command:
        break;
    }
    (void)reply;
}

void ElzabDevice::OnCommand(const ElzabUnit& unit, std::string* reply)
{
    // The command goes through the query, report and receipt handlers in turn, and the first one
    // that claims it answers.
    if (OnQuery(unit.command, reply) || OnReport(unit.command, reply) || OnReceipt(unit, reply))
        return;
    Nak(reply);  // unknown command
}

bool ElzabDevice::OnQuery(char command, std::string* reply)
{
    switch (command) {
    case 'T':
        *reply += kAck + StatusReply(1);
        return true;
    case 'U':
        *reply += kAck + StatusReply(2);
        return true;
    case '\x9B':
        *reply += kAck;
        return true;
    case '\x96':
        *reply += m_options.displayPresent ? '\x01' : '\x00';
        return true;
    case '\x95':
        *reply += m_busyPolls > 0 ? '\x01' : '\x00';
        // Each busy poll uses up one, so --busy 3 gives busy three times and then ready.
        m_busyPolls -= m_busyPolls > 0 ? 1 : 0;
        return true;
    case '\xFF':
        *reply += std::string(1, kAck) + (m_options.basicTable ? '\x02' : '\x01');
        return true;
    case 'p':
        *reply += kAck + RatesBasic();
        return true;
    case '\xD0':
        if (m_options.basicTable)
            Nak(reply);
        else
            *reply += kAck + RatesExtended();
        return true;
    case 'f':
        *reply += std::string(1, kAck) + static_cast<char>(m_state.receiptNumber & 0xFF) +
                  static_cast<char>(m_state.receiptNumber >> 8 & 0xFF);
        return true;
    case 'q':
        *reply += kAck + (m_options.identification + std::string(11, ' ')).substr(0, 11);
        return true;
    case '5':
        *reply += kAck + ClockDigits();
        return true;
    default:
        return false;
    }
}

bool ElzabDevice::RefusedForPrinting(std::string* reply)
{
    // Only printing commands are refused for lack of paper, and the reason goes into the second
    // status byte.
    if (!m_state.paperOut)
        return false;
    Nak(reply, 0, ElzabStatus::kPaperOut);
    return true;
}

bool ElzabDevice::OnReport(char command, std::string* reply)
{
    // These commands need the Idle stage; in any other stage they get a bare NAK.
    const bool idle = m_state.stage == ElzabStage::Idle;
    switch (command) {
    case '%':
        if (!idle)
            Nak(reply);
        else if (!RefusedForPrinting(reply)) {
            DailyReport();
            *reply += kAck;
        }
        return true;
    case '"':
        if (!idle)
            Nak(reply);
        else if (!RefusedForPrinting(reply)) {
            m_roll.PrintCentered("RAPORT BAZY TOWAROWEJ");
            m_roll.PrintRule();
            *reply += kAck;
        }
        return true;
    case '(':
    case ')':
        if (!idle)
            Nak(reply);
        else if (!RefusedForPrinting(reply))
            Await(Awaiting::ReportDates, command, reply);
        return true;
    case '6':
        if (!idle)
            Nak(reply);
        else
            Await(Awaiting::ClockMove, command, reply);
        return true;
    case 'W':
    case 'X':
    case 'Y':
        // Drawer commands are counted and ACKed in every stage, even without paper.
        ++m_state.drawerOpened;
        *reply += kAck;
        return true;
    case 'R':
        // Without a display the command is NAKed, and the reason goes into the first status byte.
        if (!m_options.displayPresent)
            Nak(reply, ElzabStatus::kNoDisplay);
        else
            Await(Awaiting::DisplayText, command, reply);
        return true;
    default:
        return false;
    }
}

void ElzabDevice::DailyReport()
{
    m_roll.PrintCentered("RAPORT DOBOWY FISKALNY");
    m_roll.PrintColumns("Sprzeda\xBF brutto", ElzabAmountText(m_state.dailyTotal));
    m_roll.PrintRule();
    m_state.dailyTotal = 0;
    // A daily report clears the stale-report flag that status byte 1 reports.
    m_state.staleDailyReport = false;
    ++m_state.dailyReports;
}

// from YY MM DD, to YY MM DD: digit values; a period that is no period prints nothing
void ElzabDevice::PeriodicReport(char command, const std::string& bytes)
{
    int32_t from = 0, to = 0;
    // Returns before printing, so the counter grows only for a valid period. The host sees no
    // difference because data units get no reply.
    if (!ReadDay(bytes, 0, &from) || !ReadDay(bytes, 6, &to) || from > to)
        return;
    char text[40];
    // Prints the days as YYMMDD numbers with leading zeros, such as "240315 - 240331" or "000115"
    // for a day in 2000.
    std::snprintf(text, sizeof text, "%06d - %06d", static_cast<int>(from), static_cast<int>(to));
    m_roll.PrintCentered(command == ')' ? "RAPORT OKRESOWY PODSUMOWANIE" : "RAPORT OKRESOWY SZCZEG\xD3\xA3OWY");
    m_roll.PrintCentered(text);
    m_roll.PrintRule();
    ++m_state.periodicReports;
}

// direction (1 forward, 0 back), tens, units; at most an hour either way
void ElzabDevice::MoveClock(const std::string& bytes)
{
    const int32_t direction = Digit(bytes, 0), tens = Digit(bytes, 1), units = Digit(bytes, 2);
    const int32_t minutes = tens * 10 + units;
    // Out-of-range values are dropped silently. Bytes 1, 4, 5 move the clock 45 minutes, 2700
    // seconds, forward.
    if (direction > 1 || tens > 9 || units > 9 || minutes > 60)
        return;
    // The offset is added to every later PrinterTime, so successive moves accumulate.
    m_state.clockOffset += (direction == 1 ? 60 : -60) * static_cast<int64_t>(minutes);
}

// text | LF | ESC | 'S'
void ElzabDevice::ShowOnDisplay(const std::string& bytes)
{
    const size_t end = bytes.find(kDisplayEnd);
    // The text is kept only when the terminator begins within the first ten bytes, so at most 9
    // characters are shown. A longer text leaves the display as it was.
    if (end != std::string::npos && end <= 9)
        m_state.display = ElzabLatin2ToCp1250(bytes.substr(0, end));
}

std::string ElzabDevice::StatusReply(int32_t statusByte)
{
    uint8_t value = 0;
    if (statusByte == 1) {
        // Transient bits are reported once and then cleared. The stale-report and paper-out
        // conditions are ORed in again on every query.
        value = m_transient1 | (m_state.staleDailyReport ? ElzabStatus::kStaleDailyReport : 0);
        m_transient1 = 0;
    } else {
        value = m_transient2 | (m_state.paperOut ? ElzabStatus::kPaperOut : 0);
        m_transient2 = 0;
    }
    return std::string(1, static_cast<char>(value));
}

int64_t ElzabDevice::PrinterTime() const
{
    // A still clock set through --clock replaces the host time, and MoveClock offsets apply in
    // either case.
    const int64_t host = m_options.hostNow ? m_options.hostNow() : static_cast<int64_t>(std::time(nullptr));
    return host + m_state.clockOffset;
}

// YY MM DD hh mm, digit values
std::string ElzabDevice::ClockDigits() const
{
    const time_t now = static_cast<time_t>(PrinterTime());
    std::tm local{};
    localtime_r(&now, &local);
    return TwoDigits(local.tm_year % 100) + TwoDigits(local.tm_mon + 1) + TwoDigits(local.tm_mday) +
           TwoDigits(local.tm_hour) + TwoDigits(local.tm_min);
}

// A B C D: whole percent, FF unused
std::string ElzabDevice::RatesBasic() const
{
    std::string table;
    for (int32_t i = 0; i < 4; ++i)
        table += m_options.rates[i] == kElzabUnusedRate ? '\xFF' : static_cast<char>(m_options.rates[i] / 100);
    return table;
}

// A B C D 06 07: hundredths, high byte first, FF FF unused
std::string ElzabDevice::RatesExtended() const
{
    std::string table;
    for (int32_t rate : m_options.rates) {
        // Each rate is two bytes, high first: 2300 becomes 08 FC.
        const int32_t value = rate == kElzabUnusedRate ? 0xFFFF : rate;
        table += static_cast<char>(value >> 8);
        table += static_cast<char>(value & 0xFF);
    }
    return table;
}

int32_t ElzabDevice::GroupRate(char group) const
{
    // Group byte 0x05 is always rate 0.
    if (group == '\x05')
        return 0;
    const int32_t index = group >= 'A' && group <= 'D' ? group - 'A' : group == '\x06' ? 4 : group == '\x07' ? 5 : -1;
    // Groups 0x06 and 0x07 do not exist with the basic table, nor does any unlisted byte; both
    // cases give the unused marker.
    if (index < 0 || (m_options.basicTable && index >= 4))
        return kElzabUnusedRate;
    return m_options.rates[index];
}
