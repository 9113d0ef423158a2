/*
 * Carries out a simulated fiscal printer's commands on in-memory state and a paper roll. Find maps
 * a two-character command to a table row. Accept answers the command frame with a device state
 * taken from that row and from whether a receipt is open, and TakesData says whether a data frame
 * must follow. Execute calls the row's handler, which returns data replies and a completion code.
 * A receipt runs BeginReceipt, then Item lines, then CloseItems, then Payment or Cancel, each
 * checking receiptOpen and itemsClosed; DailyReport records its day so that a later PeriodicReport
 * can find it. Amounts are integer hundredths.
 */
#include "sim/orhmet/OrhmetDevice.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "sim/SimAmount.h"

namespace {

// Upper bound in hundredths for one item's value and for the running receipt total. With a total
// of 99999990, an item of 9 still passes, while an item of 10 gives 100000000 and is refused with
// D3.
constexpr int64_t kMaxAmount = 99999999;  // 999999.99, the 9-character field
// Used to turn seconds since 1970 into whole days by plain division.
constexpr int64_t kSecondsPerDay = 86400;

// The nine capitals Ą Ć Ę Ł Ń Ó Ś Ż Ź and their small letters, in the device's two code
// sets and in Windows-1250 (for the roll).
constexpr unsigned char kCapitalsMazovia[9] = {0x8F, 0x95, 0x90, 0x9C, 0xA5, 0xA3, 0x98, 0xA0, 0xA1};
constexpr unsigned char kSmallMazovia[9] = {0x86, 0x8D, 0x91, 0x92, 0xA4, 0xA2, 0x9E, 0xA6, 0xA7};
constexpr unsigned char kCapitalsLatin2[9] = {0xA4, 0x8F, 0xA8, 0x9D, 0xE3, 0xE0, 0x97, 0xBD, 0x8D};
constexpr unsigned char kSmallLatin2[9] = {0xA5, 0x86, 0xA9, 0x88, 0xE4, 0xA2, 0x98, 0xBE, 0xAB};
constexpr unsigned char kCapitalsWindows[9] = {0xA5, 0xC6, 0xCA, 0xA3, 0xD1, 0xD3, 0x8C, 0xAF, 0x8F};

// The byte is compared as unsigned, so values above 0x7F match table entries even where char is
// signed.
int32_t IndexIn(const unsigned char (&table)[9], char c)
{
    const auto* end = table + 9;
    const auto* found = std::find(table, end, static_cast<unsigned char>(c));
    return found == end ? -1 : static_cast<int32_t>(found - table);
}

// Strips only spaces, not tabs. An empty or all-space text gives an empty string without any npos
// arithmetic.
std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// An empty text does not count as all digits, so callers reject empty fields.
bool AllDigits(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// Pads on the left; a text already as long as width, or longer, is returned whole and never cut.
std::string RightAligned(const std::string& text, size_t width)
{
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Uses the reentrant localtime_r to break seconds since 1970 into local calendar fields.
std::tm LocalOf(int64_t when)
{
    const std::time_t t = static_cast<std::time_t>(when);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

// Days since 1970 of a local day, taken at its noon.
int64_t DayNumber(std::tm t)
{
    // Fixing the time at noon and leaving DST for mktime to decide keeps a one-hour offset from
    // moving the quotient into a neighbouring day.
    t.tm_hour = 12;
    t.tm_min = t.tm_sec = 0;
    t.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&t)) / kSecondsPerDay;
}

// Days since 1970 of a YYYYMMDD text; false when it names no day.
bool DayOf(const std::string& text, int64_t* day)
{
    // Only exactly eight digits get past this check, so the stoi calls below cannot throw.
    if (text.size() != 8 || !AllDigits(text))
        return false;
    std::tm t{};
    t.tm_year = std::stoi(text.substr(0, 4)) - 1900;
    t.tm_mon = std::stoi(text.substr(4, 2)) - 1;
    t.tm_mday = std::stoi(text.substr(6, 2));
    t.tm_hour = 12;
    t.tm_isdst = -1;
    // mktime normalises out-of-range dates, so day 31 of a 30-day month comes back as the next
    // month's first day. Comparing day and month with the input rejects such texts.
    std::tm checked = t;
    const std::time_t when = std::mktime(&checked);
    if (when == static_cast<std::time_t>(-1) || checked.tm_mday != t.tm_mday || checked.tm_mon != t.tm_mon)
        return false;
    *day = static_cast<int64_t>(when) / kSecondsPerDay;
    return true;
}

// No data replies, and the struct's default completion code D1.
OrhmetAnswer Done() { return OrhmetAnswer(); }

// No data replies and the given completion code; every refusal in the handlers is built this way.
OrhmetAnswer Refused(const char* code)
{
    OrhmetAnswer answer;
    answer.completion = code;
    return answer;
}

}  // namespace

// The header starts as three empty lines, so BeginReceipt prints no header until Header fills
// them.
OrhmetDevice::OrhmetDevice(const OrhmetSimOptions& options, PaperRoll& roll)
    : m_options(options), m_roll(roll), m_header(3, std::string())
{
}

// Every clock-dependent handler reads time here: hostNow when it is set, otherwise the system
// clock, plus the total shift that ShiftHour has added.
int64_t OrhmetDevice::PrinterTime() const
{
    const int64_t now = m_options.hostNow ? m_options.hostNow() : static_cast<int64_t>(std::time(nullptr));
    return now + m_state.clockShift;
}

// Returned pointers point into a function-local static table, so they stay valid for the program's
// lifetime.
const OrhmetDevice::CommandRow* OrhmetDevice::Find(const std::string& command) const
{
    // command  data   in a receipt  handler
    static const CommandRow kRows[] = {
        {"I1", true, false, &OrhmetDevice::SignOn},         {"I2", false, true, &OrhmetDevice::StateQuery},
        {"U5", false, true, &OrhmetDevice::ReadClock},      {"B1", false, true, &OrhmetDevice::Identification},
        {"D4", false, true, &OrhmetDevice::VatRates},       {"K2", true, false, &OrhmetDevice::ShiftHour},
        {"K3", false, true, &OrhmetDevice::CodePage},       {"K4", true, true, &OrhmetDevice::OnLine},
        {"P5", true, false, &OrhmetDevice::Header},         {"L1", true, false, &OrhmetDevice::Header},
        {"P1", false, false, &OrhmetDevice::BeginReceipt},  {"P2", true, true, &OrhmetDevice::Item},
        {"P8", true, true, &OrhmetDevice::Item},            {"PA", false, true, &OrhmetDevice::CloseItems},
        {"P3", true, true, &OrhmetDevice::Payment},         {"L4", false, true, &OrhmetDevice::Cancel},
        {"R1", true, false, &OrhmetDevice::PeriodicReport}, {"Z1", false, false, &OrhmetDevice::DailyReport},
    };
    // Each model knows only its own header and item commands.
    const char* foreign[] = {m_options.df3 ? "P5" : "L1", m_options.df3 ? "P2" : "P8"};
    // With df3 set, "P5" and "P2" return nullptr; without it, "L1" and "P8" do. The other model's
    // commands are therefore treated as unknown.
    if (command == foreign[0] || command == foreign[1])
        return nullptr;
    for (const CommandRow& row : kRows)
        if (command == row.command)
            return &row;
    return nullptr;
}

// Unknown commands get I2. Known commands that are not allowed while a receipt is open get I8, for
// example Z1 between P1 and P3. Everything else gets I1.
std::string OrhmetDevice::Accept(const std::string& command) const
{
    const CommandRow* row = Find(command);
    if (!row)
        return "I2";
    return m_state.receiptOpen && !row->inTransaction ? "I8" : "I1";
}

bool OrhmetDevice::TakesData(const std::string& command) const
{
    const CommandRow* row = Find(command);
    return row && row->takesData;
}

// Dispatches through the row's member-function pointer. A command that Find rejects completes with
// D2 and prints nothing.
OrhmetAnswer OrhmetDevice::Execute(const std::string& command, const std::string& data)
{
    const CommandRow* row = Find(command);
    return row ? (this->*row->handler)(data) : Refused("D2");
}

// Ends an open receipt as interrupted, without adding its total to the daily total. Does nothing
// when no receipt is open.
void OrhmetDevice::ExpireTransaction()
{
    if (m_state.receiptOpen)
        EndReceipt("TRANSAKCJA PRZERWANA");
}

OrhmetAnswer OrhmetDevice::SignOn(const std::string& data)
{
    // The data must be exactly five characters: two digits for the till, any two characters for
    // the cashier, then T. For example, "0107T" sets till "01" and cashier "07".
    if (data.size() != 5 || !AllDigits(data.substr(0, 2)) || data[4] != 'T')
        return Refused("D2");
    m_state.till = data.substr(0, 2);
    m_state.cashier = data.substr(2, 2);
    return Done();
}

OrhmetAnswer OrhmetDevice::StateQuery(const std::string&)
{
    OrhmetAnswer answer;
    answer.data.push_back(m_state.receiptOpen ? "1" : "0");
    return answer;
}

OrhmetAnswer OrhmetDevice::ReadClock(const std::string&)
{
    const std::tm t = LocalOf(PrinterTime());
    char date[40], time[40];
    // The date goes out as YYMMDD and the time as HHMM, in two separate data replies.
    std::snprintf(date, sizeof date, "%02d%02d%02d", t.tm_year % 100, t.tm_mon + 1, t.tm_mday);
    std::snprintf(time, sizeof time, "%02d%02d", t.tm_hour, t.tm_min);
    OrhmetAnswer answer;
    answer.data = {date, time};
    return answer;
}

OrhmetAnswer OrhmetDevice::Identification(const std::string&)
{
    OrhmetAnswer answer;
    std::string id = m_options.identification, number = m_options.number;
    // resize pads with spaces or cuts, so each field is exactly ten characters and the reply is
    // always twenty.
    id.resize(10, ' ');
    number.resize(10, ' ');
    answer.data.push_back(id + number);
    return answer;
}

OrhmetAnswer OrhmetDevice::VatRates(const std::string&)
{
    std::string groups;
    // Each group becomes four zero-padded digits, joined in order. The default rates give
    // "2300080005000000999999999999".
    for (int32_t rate : m_options.rates) {
        char text[8];
        std::snprintf(text, sizeof text, "%04d", static_cast<int>(rate));
        groups += text;
    }
    OrhmetAnswer answer;
    answer.data.push_back(groups);
    return answer;
}

OrhmetAnswer OrhmetDevice::ShiftHour(const std::string& data)
{
    if (data != "+" && data != "-")
        return Refused("D2");
    const int64_t shift = data == "+" ? 3600 : -3600;
    const std::tm before = LocalOf(PrinterTime());
    // A shift that would cross midnight is refused with D3; at 23:30, for example, "+" would land
    // on the next day.
    const std::tm after = LocalOf(PrinterTime() + shift);
    if (before.tm_mday != after.tm_mday)
        return Refused("D3");
    // Shifts accumulate, so two "+" commands add 7200 seconds to every later PrinterTime.
    m_state.clockShift += shift;
    return Done();
}

OrhmetAnswer OrhmetDevice::CodePage(const std::string&)
{
    OrhmetAnswer answer;
    answer.data.push_back(m_options.latin2 ? "L" : "M");
    return answer;
}

OrhmetAnswer OrhmetDevice::OnLine(const std::string& data)
{
    if (data != "T" && data != "N")
        return Refused("D2");
    m_state.onLine = data == "T";
    return Done();
}

OrhmetAnswer OrhmetDevice::Header(const std::string& data)
{
    const size_t length = static_cast<size_t>(NameLength());
    // Exactly three name-length lines are expected: 54 characters for 18-character names, 120 for
    // 40-character names. Each line is trimmed before it is stored.
    if (data.size() != 3 * length)
        return Refused("D2");
    for (size_t line = 0; line < 3; ++line)
        m_header[line] = Trimmed(data.substr(line * length, length));
    return Done();
}

OrhmetAnswer OrhmetDevice::BeginReceipt(const std::string&)
{
    // Refused while a daily report is due. Otherwise the per-receipt counters and group totals are
    // reset, so nothing carries over from a cancelled or expired receipt.
    if (m_options.reportDue)
        return Refused("DA");
    m_state.receiptOpen = true;
    m_state.itemsClosed = false;
    m_state.lines = 0;
    m_state.total = 0;
    std::fill(std::begin(m_groupTotals), std::end(m_groupTotals), 0);
    for (const std::string& line : m_header)
        if (!line.empty())
            m_roll.PrintCentered(line);
    m_roll.PrintCentered("PARAGON FISKALNY");
    m_roll.PrintRule();
    return Done();
}

bool OrhmetDevice::ParseItem(const std::string& data, std::string* name, int32_t* group, int64_t* value,
                             std::string* quantityText, std::string* priceText) const
{
    // name (18 or 40), VAT letter, price (9), quantity (9), fixed fields
    const size_t length = static_cast<size_t>(NameLength());
    const std::string tail = m_options.df3 ? "00000000021" : "000";
    // The record is the name, a VAT letter, a 9-character price, a 9-character quantity, then a
    // fixed tail that must match exactly. That makes 18+19+3 = 40 characters on the small model
    // and 40+19+11 = 70 with df3.
    if (data.size() != length + 19 + tail.size() || data.compare(length + 19, std::string::npos, tail) != 0)
        return false;
    *name = data.substr(0, length);
    const auto& small = m_options.latin2 ? kSmallLatin2 : kSmallMazovia;
    // Names may not contain lower-case ASCII, the code page's small national letters, or control
    // bytes.
    for (char c : *name)
        if ((c >= 'a' && c <= 'z') || IndexIn(small, c) >= 0 || static_cast<unsigned char>(c) < 0x20)
            return false;
    const char letter = data[length];
    *group = letter == 'Z' ? kOrhmetRateGroups : letter - 'A';
    if (*group < 0 || *group > kOrhmetRateGroups ||
        (*group < kOrhmetRateGroups && m_options.rates[*group] == kOrhmetUnusedRate))
        return false;
    *priceText = Trimmed(data.substr(length + 1, 9));
    *quantityText = Trimmed(data.substr(length + 10, 9));
    // Only the part before the first space is parsed as the quantity, while the full trimmed text
    // is kept for printing on the roll.
    const std::string number = quantityText->substr(0, quantityText->find(' '));
    int64_t price = 0, quantity = 0;
    // The price is read with two decimals and the quantity with four, and their product is
    // requested in hundredths.
    return ParseScaled(*priceText, 6, 2, &price) && ParseScaled(number, 6, 4, &quantity) &&
           MultiplyScaled(price, 2, quantity, 4, 2, value);
}

// National capitals are mapped to the roll's encoding by their table position; other bytes pass
// unchanged. Small letters need no mapping because ParseItem already refuses them.
std::string OrhmetDevice::Readable(const std::string& deviceText) const
{
    const auto& capitals = m_options.latin2 ? kCapitalsLatin2 : kCapitalsMazovia;
    std::string text;
    for (char c : Trimmed(deviceText)) {
        const int32_t i = IndexIn(capitals, c);
        text += i >= 0 ? static_cast<char>(kCapitalsWindows[i]) : c;
    }
    return text;
}

OrhmetAnswer OrhmetDevice::Item(const std::string& data)
{
    // The checks run in a fixed order: DE for no open receipt or items already closed, D2 for a
    // malformed or zero item, D3 for an amount over the limit, DF for too many lines. State
    // changes only after all of them pass.
    if (!m_state.receiptOpen || m_state.itemsClosed)
        return Refused("DE");
    std::string name, quantity, price;
    int32_t group = 0;
    int64_t value = 0;
    if (!ParseItem(data, &name, &group, &value, &quantity, &price) || value == 0)
        return Refused("D2");
    if (value > kMaxAmount || m_state.total + value > kMaxAmount)
        return Refused("D3");
    if (m_state.lines >= m_options.maxLines)
        return Refused("DF");
    ++m_state.lines;
    m_state.total += value;
    m_groupTotals[group] += value;
    const char letter = group == kOrhmetRateGroups ? 'Z' : static_cast<char>('A' + group);
    m_roll.Print(Readable(name));
    m_roll.PrintColumns("  " + quantity + " x " + price, FormatScaled(value, 2) + " " + letter);
    return Done();
}

OrhmetAnswer OrhmetDevice::CloseItems(const std::string&)
{
    if (!m_state.receiptOpen)
        return Refused("DE");
    // At least one line is required. Once itemsClosed is set, Item is refused and Payment can be
    // accepted.
    if (m_state.lines == 0)
        return Refused("D2");
    m_state.itemsClosed = true;
    OrhmetAnswer answer;
    // The reply is "S" followed by the total right-aligned in nine characters, the same form
    // Payment checks for.
    answer.data.push_back("S" + RightAligned(FormatScaled(m_state.total, 2), 9));
    return answer;
}

OrhmetAnswer OrhmetDevice::Payment(const std::string& data)
{
    if (!m_state.receiptOpen)
        return Refused("DE");
    // The data must repeat the total in exactly the CloseItems form, followed by a fixed zero
    // field. Any other amount, or a payment before PA, gives D2.
    const std::string expected = "G" + RightAligned(FormatScaled(m_state.total, 2), 9) + "     0.00";
    if (!m_state.itemsClosed || data != expected)
        return Refused("D2");
    // The paper and report checks come after the data check, so malformed data reports D2 even
    // with paper out. The receipt stays open after D7 or DA.
    if (m_options.paperOut)
        return Refused("D7");
    if (m_options.reportDue)
        return Refused("DA");
    m_roll.PrintRule();
    m_roll.PrintColumns("SUMA PLN", FormatScaled(m_state.total, 2));
    m_roll.PrintColumns("GOT\xD3WKA", FormatScaled(m_state.total, 2));
    // Only a paid receipt adds to the daily total; Cancel and an expired transaction do not.
    m_state.dailyTotal += m_state.total;
    ++m_state.receipts;
    EndReceipt(nullptr);
    return Done();
}

OrhmetAnswer OrhmetDevice::Cancel(const std::string&)
{
    if (!m_state.receiptOpen)
        return Refused("DE");
    ++m_state.cancelled;
    EndReceipt("PARAGON ANULOWANY");
    return Done();
}

// Clears both receipt flags but leaves lines and total in place until the next BeginReceipt resets
// them.
void OrhmetDevice::EndReceipt(const char* closing)
{
    if (closing)
        m_roll.PrintCentered(closing);
    m_roll.PrintColumns("KASA " + m_state.till, "KASJER " + Trimmed(m_state.cashier));
    m_roll.Print("");
    m_state.receiptOpen = false;
    m_state.itemsClosed = false;
}

OrhmetAnswer OrhmetDevice::PeriodicReport(const std::string& data)
{
    int64_t first = 0, last = 0;
    // The data is two YYYYMMDD days, with the first not after the last.
    if (data.size() != 16 || !DayOf(data.substr(0, 8), &first) || !DayOf(data.substr(8), &last) || first > last)
        return Refused("D2");
    // Refused unless a daily report was recorded inside the range, so a period before any Z1
    // cannot be printed.
    const bool any = std::any_of(m_reportDays.begin(), m_reportDays.end(),
                                 [&](int64_t day) { return day >= first && day <= last; });
    if (!any)
        return Refused("D2");
    if (m_options.paperOut)
        return Refused("D7");
    m_roll.PrintCentered("RAPORT OKRESOWY");
    m_roll.PrintColumns("OD " + data.substr(0, 8), "DO " + data.substr(8));
    m_roll.Print("");
    return Done();
}

OrhmetAnswer OrhmetDevice::DailyReport(const std::string&)
{
    // Refused when nothing was sold since the last daily report.
    if (m_state.dailyTotal == 0)
        return Refused("D2");
    if (m_options.paperOut)
        return Refused("D7");
    m_roll.PrintCentered("RAPORT DOBOWY");
    m_roll.PrintColumns("SPRZEDA\xAF", FormatScaled(m_state.dailyTotal, 2));
    m_roll.Print("");
    // Records the day from the shifted printer clock, resets the daily total and clears reportDue,
    // which lets BeginReceipt and Payment run again.
    m_reportDays.push_back(DayNumber(LocalOf(PrinterTime())));
    ++m_state.dailyReports;
    m_state.dailyTotal = 0;
    m_options.reportDue = false;
    return Done();
}
