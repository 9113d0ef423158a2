/*
 * Parses a 14-digit local YYYYMMDDhhmmss text into a clock function that returns that one time
 * value, and refuses non-digits and moments that do not exist.
 */
#include "sim/StillClock.h"

#include "core/DateTime.h"

bool ParseStillClock(const std::string& text, std::function<int64_t()>* now)
{
    // This check runs first, so std::stoi below only ever sees digits and cannot throw.
    if (text.size() != 14 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const auto field = [&text](size_t at, size_t length) { return std::stoi(text.substr(at, length)); };
    const DateTime moment{field(0, 4), field(4, 2), field(6, 2), field(8, 2), field(10, 2), field(12, 2)};
    const int64_t value = ToTimeValue(moment);
    // Normalized catches 31 February and 25 o'clock, which ToTimeValue would roll over.
    if (value == -1 || Normalized(moment) != moment)
        return false;
    *now = [value] { return value; };
    return true;
}
