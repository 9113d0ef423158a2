// The reports: daily (it empties the day's totals) and periodic by dates or receipt numbers.
#include <cstdio>

#include "sim/SimAmount.h"
#include "sim/tpline/TpLineDevice.h"
#include "sim/tpline/TpLineFrameReader.h"
#include "sim/tpline/TpLineStatus.h"

namespace {

struct SimDate {
    int32_t day, month, year;
    // Putting the year first gives keys that sort by date: 05-03-24 becomes 240305.
    int32_t Key() const { return year * 10000 + month * 100 + day; }
};

bool ReadDate(const std::string& bytes, SimDate* date)
{
    date->day = SimBcd(static_cast<uint8_t>(bytes[0]));
    date->month = SimBcd(static_cast<uint8_t>(bytes[1]));
    date->year = SimBcd(static_cast<uint8_t>(bytes[2]));
    // Day 1 to 31 and month 1 to 12 pass whatever the month is. A year byte that is not BCD reads
    // as -1 and fails.
    return date->day >= 1 && date->day <= 31 && date->month >= 1 && date->month <= 12 && date->year >= 0;
}

std::string DateText(const SimDate& date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d-%02d-%02d", date.day, date.month, date.year);
    return text;
}

}  // namespace

uint8_t TpLineDevice::OnDailyReport(const std::string&, std::string*)
{
    // Every report is refused while a receipt is open.
    if (m_state.receipt.open)
        return kTpLineOutOfOrder;
    m_roll.PrintCentered("RAPORT FISKALNY DOBOWY");
    int64_t total = 0;
    // Only groups sold since the last daily report appear, ZW first.
    for (const auto& group : m_state.dailyTotals) {
        m_roll.PrintColumns(group.first == 0 ? "SPRZEDA\xAF ZW"
                                             : std::string("SPRZEDA\xAF ") + static_cast<char>('A' + group.first - 1),
                            FormatScaled(group.second, 2));
        total += group.second;
    }
    m_roll.PrintColumns("RAZEM", FormatScaled(total, 2));
    // The receipt and cancel counts run on from the start; only dailyTotals is cleared below.
    m_roll.PrintColumns("PARAGONY", std::to_string(m_state.receipts));
    m_roll.PrintColumns("ANULOWANE", std::to_string(m_state.cancelled));
    m_state.dailyTotals.clear();
    // The pre-increment makes the first daily report number 1.
    PrintStamp("RAPORT NR", ++m_state.dailyReports);
    return kTpLineOk;
}

uint8_t TpLineDevice::OnReportByDates(const std::string& in, std::string*)
{
    SimDate first{}, last{};
    // Dates are checked before the open receipt. 01-01-24 to 31-12-23 fails with status 22 because
    // its keys are 240101 and 231231.
    if (!ReadDate(in.substr(0, 3), &first) || !ReadDate(in.substr(3, 3), &last) || first.Key() > last.Key())
        return kTpLineBadReportDate;
    if (m_state.receipt.open)
        return kTpLineOutOfOrder;
    m_roll.PrintCentered("RAPORT OKRESOWY");
    m_roll.PrintCentered("OD " + DateText(first) + " DO " + DateText(last));
    // A periodic report prints no totals, only the count of daily reports so far.
    PrintStamp("RAPORTY DOBOWE", m_state.dailyReports);
    return kTpLineOk;
}

uint8_t TpLineDevice::OnReportByNumbers(const std::string& in, std::string*)
{
    int64_t first = 0, last = 0;
    // Each number is two BCD bytes, up to 9999. A reversed range gets status 2, not 22.
    if (!SimBcdNumber(in.substr(0, 2), &first) || !SimBcdNumber(in.substr(2, 2), &last) || first > last)
        return kTpLineBadRecord;
    if (m_state.receipt.open)
        return kTpLineOutOfOrder;
    m_roll.PrintCentered("RAPORT OKRESOWY");
    m_roll.PrintCentered("OD NR " + std::to_string(first) + " DO NR " + std::to_string(last));
    PrintStamp("RAPORTY DOBOWE", m_state.dailyReports);
    return kTpLineOk;
}
