// The daily and the periodic report.
#include <cstdio>

#include "sim/SimAmount.h"
#include "sim/elemis/ElemisDevice.h"
#include "sim/elemis/ElemisErrors.h"

namespace {

struct Day {
    int day, month, year;
    // Turns a date into one YYYYMMDD number so that comparing keys follows the calendar: 5 March
    // 2024 gives 20240305.
    long Key() const { return (static_cast<long>(year) * 100 + month) * 100 + day; }
};

bool ParseDay(const std::string& text, Day* day)
{
    *day = {std::stoi(text.substr(0, 2)), std::stoi(text.substr(2, 2)), std::stoi(text.substr(4, 4))};
    return day->day >= 1 && day->day <= 31 && day->month >= 1 && day->month <= 12 && day->year >= 1990;
}

std::string DayText(const Day& day)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", day.day, day.month, day.year);
    return text;
}

}  // namespace

int32_t ElemisDevice::DailyReport(const std::string& payload, std::string*)
{
    if (!payload.empty())
        return kElemisTooLong;
    m_roll.PrintCentered("RAPORT DOBOWY FISKALNY");
    m_roll.PrintColumns("Paragony", std::to_string(m_state.receiptsClosed));
    m_roll.PrintColumns("Anulowane", std::to_string(m_state.receiptsCancelled));
    m_roll.PrintColumns("SPRZEDA\xAF PLN", FormatScaled(m_state.dailyTotal, 2));
    PrintNumberAndTime("RAPORT NR", ++m_state.dailyReports);
    // Printing the report closes the day: the total and the receipt counts start again from zero,
    // while the report number keeps growing.
    m_state.dailyTotal = 0;
    m_state.receiptsClosed = m_state.receiptsCancelled = 0;
    return kElemisOk;
}

// "22": DDMMYYYY from, DDMMYYYY to, 1 detailed or 0 summary
int32_t ElemisDevice::PeriodicReport(const std::string& payload, std::string*)
{
    // The payload is 17 bytes: two DDMMYYYY dates and a mode digit. A longer payload is too long
    // and a shorter one is malformed.
    if (payload.size() != 17)
        return payload.size() > 17 ? kElemisTooLong : kElemisBadMessage;
    // Every byte must be a digit, and the last one must be 0 or 1.
    if (payload.find_first_not_of("0123456789") != std::string::npos || payload[16] > '1')
        return kElemisReportNotNumeric;
    Day from{}, to{};
    if (!ParseDay(payload.substr(0, 8), &from) || !ParseDay(payload.substr(8, 8), &to))
        return kElemisReportDate;
    // A period that ends before it starts is refused; equal days are allowed.
    if (from.Key() > to.Key())
        return kElemisReportOrder;
    m_roll.PrintCentered(payload[16] == '1' ? "RAPORT OKRESOWY SZCZEG\xD3\xA3OWY" : "RAPORT OKRESOWY");
    m_roll.PrintColumns("od " + DayText(from), "do " + DayText(to));
    ++m_state.periodicReports;
    m_roll.PrintRule();
    return kElemisOk;
}
