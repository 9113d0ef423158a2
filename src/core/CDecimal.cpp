#include "core/CDecimal.h"

#include <algorithm>
#include <clocale>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "core/CodePage.h"

// Every target rounds amounts alike only when doubles are computed as doubles.
#if !defined(FLT_EVAL_METHOD) || FLT_EVAL_METHOD != 0
#error "doubles must be evaluated in double precision (for i686: -msse2 -mfpmath=sse)"
#endif

namespace {

// Beyond this every double is an integer, so rounding cannot change it (and adding the
// bias would).
constexpr double kLargestFractional = 4503599627370496.0;  // 2^52

// 10^n built by repeated multiplication, as the printers' rounding always was. Stops once
// the factor has left the range of doubles, so a silly n cannot loop for long.
double PowerOfTen(int32_t n)
{
    const double step = n > 0 ? 10.0 : 0.1;
    const int64_t count = n > 0 ? int64_t{n} : -int64_t{n};
    double factor = 1.0;
    for (int64_t i = 0; i < count && factor != 0.0 && std::isfinite(factor); ++i)
        factor *= step;
    return factor;
}

int32_t SaturateToInt32(double x)
{
    if (std::isnan(x))
        return 0;
    if (x >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (x <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(x);
}

// Both limits are powers of two, so the comparisons are exact.
bool FitsInt64(double x)
{
    return x >= -9223372036854775808.0 && x < 9223372036854775808.0;
}

int32_t DropTrailingZeros(int64_t& n, int32_t decimals)
{
    while (decimals > 0 && n % 10 == 0) {
        n /= 10;
        --decimals;
    }
    return decimals;
}

// The run-time's _ecvt form of |v| with `count` significant digits: the digits alone and
// the position of the decimal point. Written with "%e" so every C library gives the same.
struct DigitString {
    char digits[16];
    int32_t length;
    int32_t point;
};

bool ToDigitString(double v, int32_t count, DigitString& out)
{
    char text[48];
    const int written = std::snprintf(text, sizeof text, "%.*e", count - 1, std::fabs(v));
    if (written <= 0 || written >= static_cast<int>(sizeof text))
        return false;
    out.length = 0;
    const char* p = text;
    // The locale decides the decimal point's character, so skip whatever is not a digit.
    for (; *p != '\0' && *p != 'e' && *p != 'E'; ++p) {
        if (*p >= '0' && *p <= '9' && out.length < static_cast<int32_t>(sizeof out.digits))
            out.digits[out.length++] = *p;
    }
    if (*p == '\0' || out.length != count)
        return false;
    out.point = static_cast<int32_t>(std::strtol(p + 1, nullptr, 10)) + 1;
    return true;
}

bool FitsFormat(double v, int32_t intDigits, int32_t fracDigits)
{
    if (int64_t{intDigits} + fracDigits > 10 || intDigits < 2 || fracDigits < 0)
        return false;
    if (!std::isfinite(v) || v < 0.0)
        return false;
    DigitString ds;
    if (!ToDigitString(v, intDigits + fracDigits, ds))
        return false;
    int32_t remaining = ds.length;
    while (remaining > 0 && remaining - 1 >= ds.point && ds.digits[remaining - 1] == '0')
        --remaining;
    const int32_t usedDecimals = remaining - ds.point;
    const int32_t usedIntDigits = ds.point;
    return usedDecimals <= fracDigits && usedIntDigits <= intDigits;
}

// Replaces the locale's decimal point by a full stop.
void UseFullStop(CString& text)
{
    const lconv* conv = std::localeconv();
    const CString point = conv != nullptr && conv->decimal_point != nullptr && conv->decimal_point[0] != '\0'
                              ? CString(conv->decimal_point)
                              : CString(".");
    if (point == ".")
        return;
    const size_t at = text.find(point);
    if (at != CString::npos)
        text.replace(at, point.size(), ".");
}

void DropTrailingZeroDecimals(CString& text)
{
    if (text.find('.') == CString::npos)
        return;
    size_t i = text.size() - 1;
    while (i > 0) {
        if (text[i] == '0') {
            text.erase(i--);
        } else {
            if (text[i] == '.')
                text.erase(i);
            break;
        }
    }
}

}  // namespace

double RoundHalfAway(double x, int32_t n)
{
    if (!std::isfinite(x))
        return x;
    const double factor = PowerOfTen(n);
    if (factor == 0.0)
        return 0.0;  // rounded at a place far above any double
    const double y = x * factor;
    if (!std::isfinite(y) || std::fabs(y) >= kLargestFractional)
        return x;
    if (y > 0)
        return std::floor(y + kRoundingBias) / factor;
    return std::ceil(y - kRoundingBias) / factor;
}

bool IsZero(double x) { return std::fabs(x) < kDecimalTolerance; }
bool IsPositive(double x) { return x > kDecimalTolerance; }
bool IsNegative(double x) { return x < -kDecimalTolerance; }

CDecimal::CDecimal(double value, int32_t intDigits, int32_t fracDigits)
    : m_value(0.0), m_intDigits(intDigits), m_fracDigits(fracDigits), m_valid(0)
{
    if (!FitsFormat(value, intDigits, fracDigits))
        return;
    // The digits fit, but the rounding bias can still carry into a new integer digit
    // (99999999.99499999 at 8+2 becomes 100000000.00).
    const double rounded = RoundHalfAway(value, fracDigits);
    if (rounded >= PowerOfTen(intDigits))
        return;
    m_valid = 1;
    m_value = rounded;
}

// Results are rounded to this number's decimals but not judged against its format. A
// result that is no number at all (division by zero, overflow) leaves the number not
// valid with the value 0, so callers that check IsValid see it and nothing sends garbage.
CDecimal& CDecimal::Store(double result)
{
    if (!std::isfinite(result)) {
        m_value = 0.0;
        m_valid = 0;
        return *this;
    }
    m_value = RoundHalfAway(result, m_fracDigits);
    return *this;
}

CDecimal& CDecimal::operator+=(const CDecimal& other) { return *this += other.m_value; }
CDecimal& CDecimal::operator-=(const CDecimal& other) { return *this -= other.m_value; }
CDecimal& CDecimal::operator*=(const CDecimal& other) { return *this *= other.m_value; }
CDecimal& CDecimal::operator/=(const CDecimal& other) { return *this /= other.m_value; }
CDecimal& CDecimal::operator+=(double other) { return Store(m_value + other); }
CDecimal& CDecimal::operator-=(double other) { return Store(m_value - other); }
CDecimal& CDecimal::operator*=(double other) { return Store(m_value * other); }

CDecimal& CDecimal::operator/=(double other)
{
    // Checked here rather than left to the floating-point unit: 0/0 must not depend on it.
    if (other == 0.0)
        return Store(std::numeric_limits<double>::quiet_NaN());
    return Store(m_value / other);
}

CDecimal CDecimal::operator*(const CDecimal& other) const
{
    CDecimal product(*this);
    product *= other;
    return product;
}

bool CDecimal::IsGreater(const CDecimal& other) const { return IsPositive(m_value - other.m_value); }
bool CDecimal::IsLessOrEqual(const CDecimal& other) const { return !IsPositive(m_value - other.m_value); }

double CDecimal::Scaled() const { return RoundHalfAway(m_value * PowerOfTen(m_fracDigits), 0); }

// A value that does not fit 32 bits (only possible for formats of ten digits or after
// arithmetic) is saturated rather than left to an undefined conversion.
int32_t CDecimal::ToScaledInteger(bool keepZeros, int32_t* decimals) const
{
    int64_t n = SaturateToInt32(Scaled());
    const int32_t d = keepZeros ? m_fracDigits : DropTrailingZeros(n, m_fracDigits);
    if (decimals != nullptr)
        *decimals = d;
    return static_cast<int32_t>(n);
}

bool CDecimal::ToScaledInt64(int64_t& value) const
{
    const double scaled = Scaled();
    if (!IsValid() || !FitsInt64(scaled))
        return false;
    value = static_cast<int64_t>(scaled);
    return true;
}

bool CDecimal::ToScaledInt32(bool keepZeros, int32_t& value, int32_t* decimals) const
{
    int64_t n = 0;
    if (!ToScaledInt64(n))
        return false;
    const int32_t d = keepZeros ? m_fracDigits : DropTrailingZeros(n, m_fracDigits);
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
        return false;
    value = static_cast<int32_t>(n);
    if (decimals != nullptr)
        *decimals = d;
    return true;
}

bool CDecimal::ToDigitField(int32_t width, CString& out) const
{
    int64_t n = 0;
    if (!ToScaledInt64(n) || n < 0)
        return false;
    const CString digits = std::to_string(n);
    if (width < 0 || digits.size() > static_cast<size_t>(width))
        return false;
    out = CString(static_cast<size_t>(width) - digits.size(), '0') + digits;
    return true;
}

CString& CDecimal::ToText(CString& out, bool keepZeros) const
{
    const int precision = m_fracDigits > 0 ? m_fracDigits : 0;
    const double rounded = RoundHalfAway(m_value, m_fracDigits);
    const int length = std::snprintf(nullptr, 0, "%.*f", precision, rounded);
    out.assign(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0)
        std::snprintf(&out[0], out.size() + 1, "%.*f", precision, rounded);
    if (out.find_first_of("123456789") == CString::npos && !out.empty() && out[0] == '-')
        out.erase(0, 1);
    UseFullStop(out);
    if (!keepZeros)
        DropTrailingZeroDecimals(out);
    return out;
}

CString CDecimal::ToText(bool keepZeros) const
{
    CString text;
    ToText(text, keepZeros);
    return text;
}

// A negative value, or one with more digits than the bytes hold, writes nothing and
// returns 0: cutting off digits would hand the printer a different number.
int32_t CDecimal::ToPackedBcd(unsigned char* out, int32_t byteCount) const
{
    if (out == nullptr || byteCount <= 0)
        return 0;
    CString digits = ToText(true);
    if (digits.find('-') != CString::npos)
        return 0;
    const size_t point = digits.find('.');
    if (point != CString::npos)
        digits.erase(point, 1);
    // Right-aligned and zero-filled; leading zeros do not count when judging the fit.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.size() % 2 != 0)
        digits.insert(digits.begin(), '0');
    const size_t pairs = digits.size() / 2;
    if (pairs > static_cast<size_t>(byteCount))
        return 0;
    const size_t zeroBytes = static_cast<size_t>(byteCount) - pairs;
    std::fill(out, out + zeroBytes, static_cast<unsigned char>(0));
    for (size_t i = 0; i < pairs; ++i)
        out[zeroBytes + i] = IntToBcd((digits[2 * i] - '0') * 10 + (digits[2 * i + 1] - '0'));
    return byteCount;
}
