// The report commands of the Posnet device model and the printout pieces they share with
// receipts.
#include <cstdio>

#include "core/DateTime.h"
#include "sim/SimAmount.h"
#include "sim/posnet/PosnetDevice.h"
#include "sim/posnet/PosnetErrors.h"

namespace {

// Amounts are whole numbers scaled by two decimal places and are printed through FormatScaled with
// scale 2.
std::string Money(int64_t value) { return FormatScaled(value, 2); }

std::string DateText(int32_t year, int32_t month, int32_t day)
{
    // 16 bytes hold "YYYY-MM-DD" with room to spare; for 2024, 3 and 7 the result is "2024-03-07".
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(year), static_cast<int>(month),
                  static_cast<int>(day));
    return text;
}

// Packs a date into one number that sorts like the date: 2024-03-07 gives (202400 + 3) * 100 + 7 =
// 20240307. The 100LL keeps the arithmetic in 64 bits.
int64_t DayKey(int32_t year, int32_t month, int32_t day) { return (year * 100LL + month) * 100 + day; }

// A date of a report command: two-digit year, below 90 meaning 2000 onwards. Noon keeps
// the check clear of daylight-saving changes at midnight.
bool ReadDate(const PosnetCommand& command, size_t first, DateTime* date)
{
    int32_t f[3];
    for (size_t i = 0; i < 3; ++i) {
        // All three fields must be numbers; one bad field rejects the whole date.
        if (!command.Number(first + i, &f[i]))
            return false;
    }
    // A year of 24 becomes 2024, and 95 becomes 1995.
    date->year = f[0] < 90 ? 2000 + f[0] : 1900 + f[0];
    date->month = f[1];
    date->day = f[2];
    date->hour = 12;
    // The < 100 test refuses a year like 124, which would otherwise pass as 1900 + 124 = 2024. Any
    // date that Normalized alters, such as an out-of-range month or day, is refused.
    return f[0] < 100 && Normalized(*date) == *date;
}

}  // namespace

int32_t PosnetDevice::OnDailyReport(const PosnetCommand& command, std::string*)
{
    // The daily report takes no text; any text is a parameter-count error.
    if (!command.text.empty())
        return kPosnetParameterCount;
    const DateTime now = FromTimeValue(PrinterTime());
    PosnetDailyReport report;
    // Reports are numbered from 1 in the order they were made.
    report.number = static_cast<int32_t>(m_state.dailyReports.size()) + 1;
    report.year = now.year;
    report.month = now.month;
    report.day = now.day;
    // The report total is the gross of every letter, exempt sales included.
    for (const auto& letterTotal : m_state.dailyTotals)
        report.total += letterTotal.second;
    m_roll.PrintCentered("RAPORT DOBOWY FISKALNY");
    PrintNumberAndTime("NR RAPORTU " + std::to_string(report.number));
    // Printing happens before the daily totals are cleared below, so the printout shows the day
    // that is closing.
    PrintVatSummary(m_state.dailyTotals);
    m_roll.PrintColumns("NALE\xAFNO\x8C\xC6", Money(report.total));
    m_roll.PrintColumns("PARAGONY FISKALNE", std::to_string(m_state.dailyReceipts));
    m_roll.PrintColumns("PARAGONY ANULOWANE", std::to_string(m_state.dailyCancelled));
    m_roll.PrintRule();
    // The stored report is what the periodic report later selects by date; the counters below then
    // restart the next day from zero.
    m_state.dailyReports.push_back(report);
    m_state.dailyTotals.clear();
    m_state.dailyReceipts = 0;
    m_state.dailyCancelled = 0;
    return kPosnetNoError;
}

// y;m;d;y;m;d;1#o is the summary report, y;m;d;y;m;d#o the detailed one.
int32_t PosnetDevice::OnPeriodicReport(const PosnetCommand& command, std::string*)
{
    const size_t count = command.params.size();
    int32_t kind = 0;
    if ((count != 6 && count != 7) || !command.text.empty())
        return kPosnetParameterCount;
    // A seventh field is accepted only when it is exactly 1; anything else is bad data.
    if (count == 7 && (!command.Number(6, &kind) || kind != 1))
        return kPosnetBadData;
    DateTime from;
    DateTime to;
    if (!ReadDate(command, 0, &from) || !ReadDate(command, 3, &to))
        return kPosnetBadData;
    const int64_t first = DayKey(from.year, from.month, from.day);
    const int64_t last = DayKey(to.year, to.month, to.day);
    // A range that ends before it starts is refused, while equal dates select a single day.
    if (first > last)
        return kPosnetBadData;
    const bool summary = count == 7;
    m_roll.PrintCentered(summary ? "RAPORT OKRESOWY SUMARYCZNY" : "RAPORT OKRESOWY SZCZEG\xD3\xA3OWY");
    m_roll.PrintColumns("OD " + DateText(from.year, from.month, from.day), "DO " + DateText(to.year, to.month, to.day));
    int32_t reports = 0;
    int64_t total = 0;
    // Both report kinds count and sum the stored daily reports whose day falls inside the range,
    // inclusive at both ends; only the detailed report prints a line for each one.
    for (const PosnetDailyReport& report : m_state.dailyReports) {
        const int64_t day = DayKey(report.year, report.month, report.day);
        if (day < first || day > last)
            continue;
        ++reports;
        total += report.total;
        if (!summary)
            m_roll.PrintColumns("RAPORT NR " + std::to_string(report.number) + " " +
                                    DateText(report.year, report.month, report.day),
                                Money(report.total));
    }
    m_roll.PrintColumns("RAPORTY DOBOWE", std::to_string(reports));
    m_roll.PrintColumns("SUMA PLN", Money(total));
    // With an empty label only the date and time are printed, on the right.
    PrintNumberAndTime("");
    m_roll.PrintRule();
    return kPosnetNoError;
}

void PosnetDevice::PrintVatSummary(const std::map<char, int64_t>& totals)
{
    int64_t tax = 0;
    // std::map yields the letters in ascending order, so the summary prints them in alphabetical
    // order.
    for (const auto& letterTotal : totals) {
        const char letter = letterTotal.first;
        const int64_t gross = letterTotal.second;
        // An exempt letter prints its gross only; it adds nothing to the tax.
        if (letter == kPosnetExemptLetter) {
            m_roll.PrintColumns(std::string("SPRZEDA\xAF ZWOLNIONA ") + letter, Money(gross));
            continue;
        }
        // The rate is found by the letter's offset from 'A', so 'B' reads index 1.
        const int32_t rate = m_state.vatRates[letter - 'A'];
        const int64_t letterTax = TaxOfGross(gross, rate);
        tax += letterTax;
        m_roll.PrintColumns(std::string("SPRZEDA\xAF OPODATK. ") + letter, Money(gross));
        m_roll.PrintColumns(std::string("PTU ") + letter + " " + std::to_string(rate) + " %", Money(letterTax));
    }
    m_roll.PrintColumns("SUMA PTU", Money(tax));
}

void PosnetDevice::PrintNumberAndTime(const std::string& label)
{
    const DateTime now = FromTimeValue(PrinterTime());
    // The printed text such as "2024-03-07 10:30" is 16 characters long and fits in the 24-byte
    // buffer.
    char moment[24];
    std::snprintf(moment, sizeof moment, "%s %02d:%02d", DateText(now.year, now.month, now.day).c_str(),
                  static_cast<int>(now.hour), static_cast<int>(now.minute));
    m_roll.PrintColumns(label, moment);
}
