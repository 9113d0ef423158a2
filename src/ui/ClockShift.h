#pragma once
// The clock-change dialog's state: the printer's time moved in minute steps within the
// driver's limits.
#include "core/DateTime.h"
#include "core/Types.h"

class CClockShift {
public:
    // minShift and maxShift are minutes relative to the printer's time (e.g. -30 and 30).
    CClockShift(const DateTime& printerTime, int32_t maxShift, int32_t minShift);

    // Moves the shown time by steps minutes; false, and nothing changes, when that would
    // leave the limits.
    bool Step(int32_t steps);
    int32_t Position() const { return m_position; }
    int32_t MinShift() const { return m_minShift; }
    int32_t MaxShift() const { return m_maxShift; }

    // "%.2d:%.2d"; the hour does not wrap (23:59 + 1 is 24:00, 00:00 - 1 is -1:59).
    CString Text() const;

    // The shown hour and minute on 1 January 1980, second 0, normalised (24:00 is 00:00
    // of 2 January, -1:59 is 23:59 of 31 December 1979).
    DateTime NewTime() const;

private:
    void Split(int32_t* hour, int32_t* minute) const;

    int32_t m_printerMinutes;  // minutes since midnight
    int32_t m_maxShift, m_minShift;
    int32_t m_position = 0;
};
