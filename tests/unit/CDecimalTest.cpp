/*
 * Tests CDecimal, a double held with an integer and a decimal digit count. The tests cover whether
 * a value is valid for its format, how arithmetic rounds to the left operand's decimals and keeps
 * format and validity, comparison with a tolerance, and the conversions to scaled integers,
 * zero-padded digit fields, text and packed BCD. RoundHalfAway and the IsZero, IsPositive and
 * IsNegative tolerance helpers are checked alongside. Most tests are tables of cases run in a
 * loop, each under SCOPED_TRACE so that a failure names its case.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/CDecimal.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One constructor case: the format, whether the value fits it, and what GetValue returns, which is
// 0 for every invalid case.
struct FormatCase {
    double value;
    int32_t intDigits;
    int32_t fracDigits;
    bool valid;
    double stored;
};

// The judgement rests on the C library's "%e" digits, so these run on both targets.
TEST(CDecimal, JudgesTheValueAgainstItsFormat)
{
    // The cases set the rules: at least two integer digits, at most ten digits in all, no
    // negatives, NaN or infinity, and the value rounded to ten significant digits must fit the
    // format. For example, 9.9999999999 rounds to 10.00000000, which the 2,8 format still holds.
    const FormatCase cases[] = {
        {1.50, 8, 2, true, 1.5},
        {1.005, 8, 2, false, 0.0},  // three decimals
        {12345678.0, 8, 2, true, 12345678.0},
        {123456789.0, 8, 2, false, 0.0},  // nine integer digits
        {99999999.99, 8, 2, true, 99999999.99},
        {99999999.999, 8, 2, false, 0.0},  // ten digits round up to nine integer digits
        {99999999.99499999, 8, 2, false, 0.0},  // the rounding bias carries into a ninth
        {9.9999999999, 2, 8, true, 10.0},  // the carry moves the decimal point
        {1234567.891, 8, 2, false, 0.0},
        {0.1 + 0.2, 8, 2, true, 0.3},  // binary noise beyond ten digits is rounded away
        {0.05, 8, 2, true, 0.05},
        {0.001, 8, 2, false, 0.0},
        {1e-12, 8, 2, false, 0.0},
        {0.123456789012, 2, 8, false, 0.0},  // ten significant digits are nine decimals
        {1234567890.0, 10, 0, true, 1234567890.0},
        {12.345, 7, 3, true, 12.345},
        {0.0, 8, 2, true, 0.0},
        {-0.0, 8, 2, true, 0.0},
        {-1.0, 8, 2, false, 0.0},
        {5.0, 1, 2, false, 0.0},  // fewer than two integer digits
        {5.0, 6, 5, false, 0.0},  // eleven digits in all
        {5.0, 8, -1, false, 0.0},
        {5.0, std::numeric_limits<int32_t>::max(), 5, false, 0.0},
        {kNaN, 8, 2, false, 0.0},
        {kInf, 8, 2, false, 0.0},
        {-kInf, 8, 2, false, 0.0},
        {1e300, 8, 2, false, 0.0},
        {std::numeric_limits<double>::max(), 8, 2, false, 0.0},
        {std::numeric_limits<double>::denorm_min(), 8, 2, false, 0.0},
    };
    for (const FormatCase& c : cases) {
        const CDecimal d(c.value, c.intDigits, c.fracDigits);
        SCOPED_TRACE(testing::Message() << c.value << " as " << c.intDigits << "," << c.fracDigits);
        EXPECT_EQ(c.valid, d.IsValid());
        // Compared as doubles within a few units in the last place, so the stored 0.3 matches the
        // rounded 0.1 + 0.2.
        EXPECT_DOUBLE_EQ(c.stored, d.GetValue());
    }
}

TEST(RoundHalfAway, RoundsHalvesAwayFromZeroWithTheBias)
{
    struct Case {
        double x;
        int32_t n;
        double expected;
    };
    // 2.345 is stored slightly below 2.345 yet rounds up through the bias. 0.004999995 still
    // rounds to 0.01 while 0.004998 does not, which bounds the bias. A negative n rounds left of
    // the point: 1250 at -2 gives 1300.
    const Case cases[] = {
        {2.345, 2, 2.35},   {-2.345, 2, -2.35}, {0.004999995, 2, 0.01}, {-0.004999995, 2, -0.01},
        {0.004998, 2, 0.0}, {2.5, 0, 3.0},      {-2.5, 0, -3.0},        {1250.0, -2, 1300.0},
        {1234.5, -1, 1230.0}, {0.0, 2, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " at " << c.n);
        EXPECT_DOUBLE_EQ(c.expected, RoundHalfAway(c.x, c.n));
    }
}

TEST(RoundHalfAway, LeavesWhatItCannotRoundAlone)
{
    // Values it cannot round come back unchanged: NaN, infinity, 1e300 at 20 decimals, and any
    // value with an n too large to scale.
    EXPECT_TRUE(std::isnan(RoundHalfAway(kNaN, 2)));
    EXPECT_EQ(kInf, RoundHalfAway(kInf, 2));
    EXPECT_EQ(1e300, RoundHalfAway(1e300, 20));  // the scaled value would overflow
    EXPECT_EQ(1.5, RoundHalfAway(1.5, std::numeric_limits<int32_t>::max()));
    // With n at the most negative int, 123 rounds to nothing, which gives 0.
    EXPECT_EQ(0.0, RoundHalfAway(123.0, std::numeric_limits<int32_t>::min()));
    // Integral already: the bias must not add one.
    EXPECT_EQ(4503599627370497.0, RoundHalfAway(4503599627370497.0, 0));
}

TEST(CDecimal, ToleranceHelpers)
{
    // The tolerance is 1e-6. IsZero needs a magnitude below it, and IsPositive and IsNegative need
    // a magnitude above it, so exactly 1e-6 counts as none of the three.
    EXPECT_TRUE(IsZero(0.0000009));
    EXPECT_FALSE(IsZero(0.000001));
    EXPECT_TRUE(IsPositive(0.0000011));
    EXPECT_FALSE(IsPositive(0.000001));
    EXPECT_TRUE(IsNegative(-0.0000011));
    EXPECT_FALSE(IsNegative(-0.000001));
}

TEST(CDecimal, ArithmeticIsRoundedToTheLeftOperandsDecimals)
{
    CDecimal amount(10.0, 8, 2);
    // 10 / 3 is 3.333..., kept at amount's two decimals as 3.33, so multiplying by 3 then gives
    // 9.99, not 10.
    amount /= CDecimal(3.0, 8, 0);
    EXPECT_DOUBLE_EQ(3.33, amount.GetValue());
    amount *= 3.0;
    EXPECT_DOUBLE_EQ(9.99, amount.GetValue());

    const CDecimal quantity(1.5, 7, 3);
    const CDecimal price(2.99, 8, 2);
    // 2.99 times 1.5 is 4.485. With price on the left it rounds half away to 4.49 at two decimals;
    // with quantity on the left it keeps three decimals.
    EXPECT_DOUBLE_EQ(4.49, (price * quantity).GetValue());
    EXPECT_DOUBLE_EQ(4.485, (quantity * price).GetValue());
    EXPECT_EQ(2, (price * quantity).GetFracDigits());

    CDecimal sum(0.1, 8, 2);
    // 0.1 + 0.2 - 0.05 lands on 0.25 at two decimals, with no binary noise left.
    sum += 0.2;
    sum -= CDecimal(0.05, 8, 2);
    EXPECT_DOUBLE_EQ(0.25, sum.GetValue());
}

TEST(CDecimal, ArithmeticKeepsValidityAndFormat)
{
    CDecimal big(99999999.0, 8, 2);
    big += 1.0;  // nine integer digits now, but results are not judged again
    EXPECT_TRUE(big.IsValid());
    EXPECT_DOUBLE_EQ(100000000.0, big.GetValue());
    // The format is unchanged too, so the value now has more integer digits than its format
    // states.
    EXPECT_EQ(8, big.GetIntDigits());

    CDecimal invalid(-5.0, 8, 2);
    // An invalid value stays invalid even though its value changes to 3.0, which the format would
    // accept.
    invalid += 3.0;
    EXPECT_FALSE(invalid.IsValid());
    EXPECT_DOUBLE_EQ(3.0, invalid.GetValue());
}

TEST(CDecimal, ResultsThatAreNoNumberMakeItInvalid)
{
    struct Case {
        const char* what;
        CDecimal result;
    };
    // Division by zero, 0/0, overflow to infinity and a NaN operand each leave the result invalid
    // with value 0, printed as 0.00 at two decimals.
    CDecimal byZero(10.0, 8, 2);
    byZero /= CDecimal(0.0, 8, 2);
    CDecimal zeroByZero(0.0, 8, 2);
    zeroByZero /= 0.0;
    CDecimal overflow(99999999.0, 8, 2);
    overflow *= 1e308;
    CDecimal notANumber(1.0, 8, 2);
    notANumber += kNaN;
    const Case cases[] = {
        {"x / 0", byZero}, {"0 / 0", zeroByZero}, {"overflow", overflow}, {"NaN", notANumber}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.result.IsValid());
        EXPECT_EQ(0.0, c.result.GetValue());
        EXPECT_EQ("0.00", c.result.ToText(true));
    }
}

TEST(CDecimal, ComparesWithTheTolerance)
{
    // The values differ by 5e-7 and 2e-6 against a tolerance of 1e-6, so only the second counts as
    // greater; IsLessOrEqual gives the opposite answer in each case.
    const CDecimal one(1.0, 2, 8);
    const CDecimal nearlyOne(1.0000005, 2, 8);
    const CDecimal clearlyMore(1.000002, 2, 8);
    ASSERT_TRUE(nearlyOne.IsValid());
    EXPECT_FALSE(nearlyOne.IsGreater(one));
    EXPECT_TRUE(nearlyOne.IsLessOrEqual(one));
    EXPECT_TRUE(clearlyMore.IsGreater(one));
    EXPECT_FALSE(clearlyMore.IsLessOrEqual(one));
    EXPECT_FALSE(one.IsGreater(clearlyMore));
    EXPECT_TRUE(one.IsLessOrEqual(clearlyMore));
}

TEST(CDecimal, ToScaledInteger)
{
    struct Case {
        double value;
        int32_t intDigits;
        int32_t fracDigits;
        bool keepZeros;
        int32_t expected;
        int32_t decimals;
    };
    // keepZeros scales by all fracDigits. Without it, trailing zero decimals are dropped and the
    // reported decimals drop with them: 12.5 as 8,2 gives 1250 with 2, or 125 with 1. An invalid
    // value gives 0 with its fracDigits, and 9999999999 does not fit an int32_t, so it is
    // saturated.
    const Case cases[] = {
        {12.5, 8, 2, true, 1250, 2},  {12.5, 8, 2, false, 125, 1},     {3.0, 6, 4, true, 30000, 4},
        {3.0, 6, 4, false, 3, 0},     {0.0, 8, 2, false, 0, 0},        {0.05, 8, 2, false, 5, 2},
        {10.0, 8, 0, false, 10, 0},   {1.005, 8, 2, true, 0, 2},       {0.29, 8, 2, true, 29, 2},
        {99999999.99, 8, 2, true, std::numeric_limits<int32_t>::max(), 2},  // saturated
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " keepZeros " << c.keepZeros);
        int32_t decimals = -1;
        const CDecimal d(c.value, c.intDigits, c.fracDigits);
        EXPECT_EQ(c.expected, d.ToScaledInteger(c.keepZeros, &decimals));
        EXPECT_EQ(c.decimals, decimals);
        // The decimals pointer may be null.
        EXPECT_EQ(c.expected, d.ToScaledInteger(c.keepZeros, nullptr));
    }
}

// Reaches values the constructor would refuse, such as negatives or more integer digits than the
// format allows, because arithmetic results are not judged again.
CDecimal Times(CDecimal d, double factor)
{
    d *= factor;
    return d;
}

// The frames' fields never carry a saturated or cut amount: what does not fit is told.
TEST(CDecimal, ToScaledInt32SaysWhenTheValueDoesNotFit)
{
    struct Case {
        CDecimal value;
        bool keepZeros;
        bool fits;
        int32_t expected;
        int32_t decimals;
    };
    // 2147483647 is the int32_t maximum, so 21474836.47 just fits and one cent more does not.
    // Without keepZeros, 30000000.00 loses its two zero decimals and fits as 30000000.
    const Case cases[] = {
        {CDecimal(12.5, 8, 2), true, true, 1250, 2},
        {CDecimal(12.5, 8, 2), false, true, 125, 1},
        {CDecimal(21474836.47, 8, 2), true, true, 2147483647, 2},
        {CDecimal(21474836.48, 8, 2), true, false, 0, 0},
        {CDecimal(48042425.83, 8, 2), true, false, 0, 0},
        {CDecimal(30000000.00, 8, 2), true, false, 0, 0},
        {CDecimal(30000000.00, 8, 2), false, true, 30000000, 0},  // fits without its zero decimals
        {Times(CDecimal(1.00, 8, 2), -1), true, true, -100, 2},
        {CDecimal(1.005, 8, 2), true, false, 0, 0},  // not valid: there is no value to send
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value.GetValue() << " keepZeros " << c.keepZeros);
        // Seeded with -7 to show that a value that does not fit leaves both outputs untouched.
        int32_t value = -7, decimals = -7;
        EXPECT_EQ(c.fits, c.value.ToScaledInt32(c.keepZeros, value, &decimals));
        EXPECT_EQ(c.fits ? c.expected : -7, value);
        EXPECT_EQ(c.fits ? c.decimals : -7, decimals);
    }
}

TEST(CDecimal, ToDigitFieldUsesTheWholeWidthAndNoMore)
{
    struct Case {
        CDecimal value;
        int32_t width;
        const char* expected;  // nullptr: does not fit
    };
    // The field is the value scaled by its fracDigits and zero-padded on the left to width digits:
    // 1.5 at three decimals is 1500, padded to 000001500. It fails when more digits than width are
    // needed, for negatives and for invalid values; 999999999.9 at two decimals needs eleven
    // digits.
    const Case cases[] = {
        {CDecimal(12.5, 8, 2), 10, "0000001250"},
        {CDecimal(1.5, 6, 3), 9, "000001500"},
        {CDecimal(48042425.83, 8, 2), 10, "4804242583"},  // beyond 32 bits, within the field
        {CDecimal(99999999.99, 8, 2), 10, "9999999999"},
        {CDecimal(99999999.99, 8, 2), 9, nullptr},
        {Times(CDecimal(99999999.99, 8, 2), 10), 10, nullptr},
        {Times(CDecimal(1.00, 8, 2), -1), 10, nullptr},
        {CDecimal(1.005, 8, 2), 10, nullptr},
        {CDecimal(0.0, 8, 2), 3, "000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value.GetValue() << " width " << c.width);
        // out stays untouched when the field does not fit.
        CString out = "untouched";
        EXPECT_EQ(c.expected != nullptr, c.value.ToDigitField(c.width, out));
        EXPECT_EQ(c.expected != nullptr ? c.expected : "untouched", out);
    }
}

TEST(CDecimal, ToText)
{
    struct Case {
        CDecimal value;
        const char* kept;
        const char* trimmed;
    };
    // 1 - 1.004 is -0.004, which rounds to zero at two decimals and is printed without a sign.
    CDecimal negativeZero(1.0, 8, 2);
    negativeZero -= 1.004;
    CDecimal negative(1.0, 8, 2);
    negative -= 3.5;
    // A format with a negative fracDigits is invalid, and its value prints as 0 in both forms.
    const Case cases[] = {
        {CDecimal(12.5, 8, 2), "12.50", "12.5"},
        {CDecimal(3.0, 6, 4), "3.0000", "3"},
        {CDecimal(0.0, 8, 2), "0.00", "0"},
        {CDecimal(10.0, 8, 2), "10.00", "10"},
        {CDecimal(100.0, 8, 0), "100", "100"},  // no decimals: integer zeros stay
        {CDecimal(0.05, 8, 2), "0.05", "0.05"},
        {negativeZero, "0.00", "0"},
        {negative, "-2.50", "-2.5"},
        {CDecimal(5.0, 8, -1), "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kept);
        CString out = "old";
        // The overload taking out returns the text as well. Without keepZeros, both forms drop
        // trailing zero decimals and then a bare point.
        EXPECT_EQ(c.kept, c.value.ToText(out, true));
        EXPECT_EQ(c.trimmed, c.value.ToText(out, false));
        EXPECT_EQ(c.trimmed, c.value.ToText(false));
    }
}

TEST(CDecimal, ToTextUsesAFullStopInAnyLocale)
{
    // Locale names differ between the C libraries of the two targets, so several are tried, and
    // the first whose decimal point is a comma is kept.
    const std::vector<std::string> names = {"pl_PL.UTF-8", "pl_PL.utf8", "de_DE.UTF-8", "Polish_Poland.1250",
                                            "Polish", "pl-PL", "German"};
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    bool commaLocale = false;
    for (const std::string& name : names) {
        if (std::setlocale(LC_NUMERIC, name.c_str()) != nullptr && std::localeconv()->decimal_point[0] == ',') {
            commaLocale = true;
            break;
        }
    }
    CString kept, trimmed;
    bool valid = false;
    // The decimal is built and printed while that locale is set.
    if (commaLocale) {
        const CDecimal d(12.5, 8, 2);
        valid = d.IsValid();
        d.ToText(kept, true);
        d.ToText(trimmed, false);
    }
    // The locale is restored before any check or skip, so neither a failing case nor the skip
    // leaves the comma locale set for later tests.
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (!commaLocale)
        GTEST_SKIP() << "no locale with a decimal comma here";
    EXPECT_TRUE(valid);
    EXPECT_EQ("12.50", kept);
    EXPECT_EQ("12.5", trimmed);
}

TEST(CDecimal, ToPackedBcd)
{
    struct Case {
        CDecimal value;
        int32_t byteCount;
        std::vector<unsigned char> expected;  // empty: nothing may be written
    };
    // Digits are packed two per byte, right-aligned, with leading zero nibbles: 123.45 at two
    // decimals is 12345, an odd count, so its first byte is 01. Writing fails with 0 when the
    // digits need more bytes than given, when the value is negative, or when byteCount is 0.
    const Case cases[] = {
        {CDecimal(12.5, 8, 2), 3, {0x00, 0x12, 0x50}},
        {CDecimal(123.45, 8, 2), 3, {0x01, 0x23, 0x45}},  // odd digit count
        {CDecimal(123.45, 8, 2), 5, {0x00, 0x00, 0x01, 0x23, 0x45}},
        {CDecimal(1.5, 7, 3), 5, {0x00, 0x00, 0x00, 0x15, 0x00}},
        {CDecimal(99999999.99, 8, 2), 5, {0x99, 0x99, 0x99, 0x99, 0x99}},
        {CDecimal(0.0, 8, 2), 1, {0x00}},
        {CDecimal(0.05, 8, 2), 1, {0x05}},  // leading zeros make no overflow
        {CDecimal(123.45, 8, 2), 2, {}},     // would lose digits
        {CDecimal(1.0, 8, 2) -= 3.5, 5, {}},  // no sign in BCD
        {CDecimal(12.5, 8, 2), 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value.ToText(true) << " into " << c.byteCount);
        // Filled with 0xEE so that any byte written beyond the reported count shows up.
        std::vector<unsigned char> out(8, 0xEE);
        const int32_t written = c.value.ToPackedBcd(out.data(), c.byteCount);
        EXPECT_EQ(static_cast<int32_t>(c.expected.size()), written);
        EXPECT_EQ(c.expected, std::vector<unsigned char>(out.begin(), out.begin() + written));
        EXPECT_EQ(0xEE, out[written]);  // nothing beyond what was reported
    }
    // A null buffer gets nothing written, and the call returns 0.
    EXPECT_EQ(0, CDecimal(12.5, 8, 2).ToPackedBcd(nullptr, 3));
}

}  // namespace
