#include "sim/SimAmount.h"


namespace {

int64_t PowerOfTen(int32_t n)
{
    int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// numerator / denominator rounded half away from zero; denominator > 0.
int64_t DivideRounded(__int128 numerator, __int128 denominator)
{
    const bool negative = numerator < 0;
    const __int128 magnitude = negative ? -numerator : numerator;
    const __int128 quotient = (magnitude + denominator / 2) / denominator;
    return static_cast<int64_t>(negative ? -quotient : quotient);
}

}  // namespace

bool ParseScaled(const std::string& text, int32_t decimals, int64_t* value)
{
    const size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    if (whole.empty() || whole.size() > 12 || static_cast<int32_t>(fraction.size()) > decimals)
        return false;
    if (point != std::string::npos && fraction.empty())
        return false;
    int64_t result = 0;
    for (const char c : whole + fraction) {
        if (c < '0' || c > '9')
            return false;
        result = result * 10 + (c - '0');
    }
    *value = result * PowerOfTen(decimals - static_cast<int32_t>(fraction.size()));
    return true;
}

std::string FormatScaled(int64_t value, int32_t decimals)
{
    const int64_t magnitude = value < 0 ? -value : value;
    std::string digits = std::to_string(magnitude);
    if (decimals > 0) {
        const size_t places = static_cast<size_t>(decimals);
        if (digits.size() <= places)
            digits.insert(0, places + 1 - digits.size(), '0');
        digits.insert(digits.size() - places, ".");
    }
    return value < 0 ? "-" + digits : digits;
}

int64_t MultiplyScaled(int64_t a, int32_t aDecimals, int64_t b, int32_t bDecimals, int32_t resultDecimals)
{
    const int32_t shift = aDecimals + bDecimals - resultDecimals;
    const __int128 product = static_cast<__int128>(a) * b;
    if (shift <= 0)
        return static_cast<int64_t>(product * PowerOfTen(-shift));
    return DivideRounded(product, PowerOfTen(shift));
}

int64_t TaxOfGross(int64_t gross, int32_t ratePercent)
{
    if (ratePercent <= 0)
        return 0;
    return DivideRounded(static_cast<__int128>(gross) * ratePercent, 100 + ratePercent);
}
