/*
 * Does fixed-point arithmetic for device amounts: an int64 counts units of 10^-decimals, and it is
 * parsed and formatted without floating point. Products and tax pass through 128-bit
 * intermediates, so rounding happens once, at the end.
 */
#include "sim/SimAmount.h"

#include <limits>

namespace {

__int128 PowerOfTen(int32_t n)
{
    __int128 p = 1;
    // n of zero or less gives 1.
    while (n-- > 0)
        p *= 10;
    return p;
}

bool FitsInt64(__int128 n)
{
    return n >= std::numeric_limits<int64_t>::min() && n <= std::numeric_limits<int64_t>::max();
}

// numerator / denominator rounded half away from zero; denominator > 0, |numerator| far
// below the 128-bit limit.
__int128 DivideRounded(__int128 numerator, __int128 denominator)
{
    const bool negative = numerator < 0;
    const __int128 magnitude = negative ? -numerator : numerator;
    // Adding half the denominator before truncating rounds the magnitude half up. So 25/10 gives
    // (25+5)/10 = 3, and -25/10 gives -3.
    const __int128 quotient = (magnitude + denominator / 2) / denominator;
    return negative ? -quotient : quotient;
}

}  // namespace

bool ParseScaled(const std::string& text, int32_t integerDigits, int32_t decimals, int64_t* value)
{
    const size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    if (whole.empty() || static_cast<int32_t>(whole.size()) > integerDigits ||
        static_cast<int32_t>(fraction.size()) > decimals)
        return false;
    // "12." is refused here, and ".5" already by the empty whole part.
    if (point != std::string::npos && fraction.empty())
        return false;
    int64_t result = 0;
    for (const char c : whole + fraction) {
        if (c < '0' || c > '9')
            return false;
        // Signs and other characters are refused here. With at most 18 digits, result stays below
        // 10^18.
        result = result * 10 + (c - '0');
    }
    *value = result * static_cast<int64_t>(PowerOfTen(decimals - static_cast<int32_t>(fraction.size())));
    return true;
}

std::string FormatScaled(int64_t value, int32_t decimals)
{
    // Unsigned, so that the lowest value has a magnitude too.
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    if (decimals > 0) {
        const size_t places = static_cast<size_t>(decimals);
        // Zeros are padded so a digit precedes the point: 5 with 2 decimals becomes "005", then
        // "0.05".
        if (digits.size() <= places)
            digits.insert(0, places + 1 - digits.size(), '0');
        digits.insert(digits.size() - places, ".");
    }
    return value < 0 ? "-" + digits : digits;
}

bool MultiplyScaled(int64_t a, int32_t aDecimals, int64_t b, int32_t bDecimals, int32_t resultDecimals,
                    int64_t* result)
{
    // 1.5 (15, 1 decimal) times 2.25 (225, 2 decimals) to 2 decimals gives product 3375 and shift
    // 1. 3375/10 rounded gives 338, that is 3.38.
    const int32_t shift = aDecimals + bDecimals - resultDecimals;
    __int128 product = static_cast<__int128>(a) * b;
    if (shift > 0)
        product = DivideRounded(product, PowerOfTen(shift));
    // More decimals than the operands have: scaled up one step at a time, stopping as soon
    // as it is out of range.
    for (int32_t i = shift; i < 0 && FitsInt64(product); ++i)
        product *= 10;
    if (!FitsInt64(product))
        return false;
    *result = static_cast<int64_t>(product);
    return true;
}

int64_t TaxOfGross(int64_t gross, int32_t ratePercent)
{
    if (ratePercent <= 0)
        return 0;
    // The gross already holds the tax, so tax = gross * rate / (100 + rate). For example, 12300 at
    // 23% gives 282900 / 123 = 2300.
    return static_cast<int64_t>(DivideRounded(static_cast<__int128>(gross) * ratePercent, 100 + ratePercent));
}
