/*
 * Holds the shown time as the printer's minutes since midnight plus a step position bounded by the
 * shift limits, and derives the text and the new DateTime from their sum without wrapping the
 * hour.
 */
#include "ui/ClockShift.h"

#include <cstdio>

namespace {

constexpr int32_t kMinutesPerHour = 60;

// Floor division, so that a negative total borrows from the hour.
int32_t FloorDiv(int32_t a, int32_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

}  // namespace

CClockShift::CClockShift(const DateTime& printerTime, int32_t maxShift, int32_t minShift)
    : m_printerMinutes(printerTime.hour * kMinutesPerHour + printerTime.minute),
      m_maxShift(maxShift),
      m_minShift(minShift)
{
}

bool CClockShift::Step(int32_t steps)
{
    // Summed in 64 bits so a large step cannot overflow before the limit check; a zero step
    // reports false.
    const int64_t next = static_cast<int64_t>(m_position) + steps;
    if (steps == 0 || next < m_minShift || next > m_maxShift)
        return false;
    m_position = static_cast<int32_t>(next);
    return true;
}

void CClockShift::Split(int32_t* hour, int32_t* minute) const
{
    // E.g. 00:00 moved back one minute gives -1: floor division gives hour -1 and minute 59, shown
    // as -1:59.
    const int32_t total = m_printerMinutes + m_position;
    *hour = FloorDiv(total, kMinutesPerHour);
    *minute = total - *hour * kMinutesPerHour;
}

CString CClockShift::Text() const
{
    int32_t hour = 0, minute = 0;
    Split(&hour, &minute);
    char text[32];
    // A negative hour keeps to two characters ("-1", not "-01"), as the dialog shows it.
    std::snprintf(text, sizeof text, hour < 0 ? "%d:%.2d" : "%.2d:%.2d", static_cast<int>(hour),
                  static_cast<int>(minute));
    return text;
}

DateTime CClockShift::NewTime() const
{
    int32_t hour = 0, minute = 0;
    Split(&hour, &minute);
    return Normalized(DateTime{1980, 1, 1, hour, minute, 0});
}
