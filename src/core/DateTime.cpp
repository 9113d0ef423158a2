/*
 * Converts DateTime to and from time values in local time through std::tm, and lets mktime bring
 * out-of-range fields into range.
 */
#include "core/DateTime.h"

#include <ctime>

namespace {

std::tm ToTm(const DateTime& m)
{
    std::tm t{};
    t.tm_year = m.year - 1900;
    t.tm_mon = m.month - 1;
    t.tm_mday = m.day;
    t.tm_hour = m.hour;
    t.tm_min = m.minute;
    t.tm_sec = m.second;
    // -1 lets mktime decide whether daylight saving applies, instead of taking it as off.
    t.tm_isdst = -1;
    return t;
}

DateTime FromTm(const std::tm& t)
{
    return DateTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

}  // namespace

int64_t ToTimeValue(const DateTime& moment)
{
    std::tm t = ToTm(moment);
    return static_cast<int64_t>(std::mktime(&t));
}

DateTime FromTimeValue(int64_t value)
{
    std::time_t v = static_cast<std::time_t>(value);
    std::tm t{};
#ifdef _WIN32
    if (localtime_s(&t, &v) != 0)
        return DateTime{};
#else
    if (!localtime_r(&v, &t))
        return DateTime{};
#endif
    return FromTm(t);
}

DateTime Normalized(const DateTime& moment)
{
    std::tm t = ToTm(moment);
    // mktime rewrites the fields of t into range; when it fails, the moment is returned as given.
    if (std::mktime(&t) == static_cast<std::time_t>(-1))
        return moment;
    return FromTm(t);
}
