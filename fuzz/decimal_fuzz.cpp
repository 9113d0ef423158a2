// CDecimal from doubles (any bit pattern, any format) and from decimal text: a valid
// number's fields say what its text says, and nothing overflows or reads past a buffer.
//   +0 mode   +1 integer digits   +2 decimals   then 8 bytes of a double, or the text
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "FuzzInput.h"
#include "core/CDecimal.h"

namespace {

bool AllDigits(const CString& text) { return text.find_first_not_of("0123456789") == CString::npos; }

void Check(const CDecimal& number)
{
    const CString text = number.ToText(true);
    number.ToText(false);
    int32_t decimals = 0;
    number.ToScaledInteger(false, &decimals);
    int32_t scaled = 0;
    if (number.ToScaledInt32(true, scaled, nullptr))
        FUZZ_CHECK(number.IsValid());
    CString field;
    if (number.ToDigitField(12, field))
        FUZZ_CHECK(field.size() == 12 && AllDigits(field));
    unsigned char bcd[8];
    if (number.ToPackedBcd(bcd, sizeof bcd) != 0)
        for (unsigned char byte : bcd)
            FUZZ_CHECK((byte >> 4) <= 9 && (byte & 15) <= 9);
    if (!number.IsValid())
        return;
    // A valid number keeps its format: no more digits than it allows.
    FUZZ_CHECK(number.GetValue() >= 0 && std::isfinite(number.GetValue()));
    const size_t point = text.find('.');
    FUZZ_CHECK(point == CString::npos ? number.GetFracDigits() == 0
                                      : text.size() - point - 1 == static_cast<size_t>(number.GetFracDigits()));
    FUZZ_CHECK((point == CString::npos ? text.size() : point) <= static_cast<size_t>(number.GetIntDigits()) ||
               text.compare(0, 2, "0.") == 0);
}

void Arithmetic(CDecimal number, double other)
{
    CDecimal sum = number;
    sum += other;
    CDecimal product = number;
    product *= other;
    CDecimal quotient = number;
    quotient /= other;
    for (const CDecimal& result : {sum, product, quotient}) {
        result.ToText(true);
        int32_t scaled = 0;
        result.ToScaledInt32(false, scaled, nullptr);
        FUZZ_CHECK(std::isfinite(result.GetValue()));
    }
    number.IsGreater(sum);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const uint8_t mode = in.Byte();
    const int32_t intDigits = static_cast<int8_t>(in.Byte());
    const int32_t fracDigits = static_cast<int8_t>(in.Byte());
    double value = 0, other = 0;
    if (mode & 1) {
        const std::string text = in.Rest();
        value = std::strtod(text.c_str(), nullptr);
    } else {
        const std::string bits = in.Take(16);
        std::memcpy(&value, bits.data(), std::min<size_t>(bits.size(), 8));
        if (bits.size() > 8)
            std::memcpy(&other, bits.data() + 8, bits.size() - 8);
    }
    const CDecimal number(value, intDigits, fracDigits);
    Check(number);
    Arithmetic(number, other);
    RoundHalfAway(value, fracDigits);
    return 0;
}
