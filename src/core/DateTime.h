#pragma once
// A local calendar moment, as printers and dialogs deal in them.
#include <cstdint>

struct DateTime {
    int32_t year = 1970, month = 1, day = 1;
    int32_t hour = 0, minute = 0, second = 0;

    bool operator==(const DateTime& o) const
    {
        return year == o.year && month == o.month && day == o.day && hour == o.hour && minute == o.minute &&
               second == o.second;
    }
    bool operator!=(const DateTime& o) const { return !(*this == o); }
};

// Seconds since 1970-01-01 of a local moment; fields out of range roll over (31 April is
// 1 May, minute 60 the next hour). -1 when the moment cannot be represented.
int64_t ToTimeValue(const DateTime& moment);

// The local moment of a time value.
DateTime FromTimeValue(int64_t value);

// The same moment with every field in its range.
DateTime Normalized(const DateTime& moment);
