// The simulators' exact decimal arithmetic at the limits of its 64-bit results.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "sim/SimAmount.h"

namespace {

TEST(SimAmount, ProductsOutOfRangeAreRefusedNotWrapped)
{
    const int64_t most = std::numeric_limits<int64_t>::max();
    const struct {
        int64_t a;
        int32_t aDecimals;
        int64_t b;
        int32_t bDecimals;
        int32_t resultDecimals;
        bool fits;
        int64_t result;
    } cases[] = {
        {125, 2, 5000, 4, 2, true, 63},  // 1.25 x 0.5 = 0.625, half away from zero
        {-125, 2, 5000, 4, 2, true, -63},
        {most, 0, 1, 2, 2, true, most},  // divided back to the same value
        {most, 0, 2, 0, 0, false, 0},
        {most / 10, 0, 1, 0, 1, true, most / 10 * 10},  // scaled up to one decimal
        {most / 10 + 1, 0, 1, 0, 1, false, 0},  // and past the range
        {99999999999999, 2, 9999999999999990, 4, 2, false, 0},  // 999999999999.99 x 999999999999.999
    };
    for (const auto& c : cases) {
        int64_t result = -1;
        EXPECT_EQ(c.fits, MultiplyScaled(c.a, c.aDecimals, c.b, c.bDecimals, c.resultDecimals, &result)) << c.a;
        EXPECT_EQ(c.fits ? c.result : -1, result) << c.a << ": unchanged when refused";
    }
}

TEST(SimAmount, NumbersAreReadWithinTheirDigits)
{
    int64_t value = -1;
    EXPECT_TRUE(ParseScaled("99999999.99", 8, 2, &value));
    EXPECT_EQ(9999999999, value);
    EXPECT_TRUE(ParseScaled("999999999999.9999", 12, 4, &value) && value == 9999999999999999);
    for (const char* bad : {"100000000", "000000001.5", "1.001", "1.", ".5", "", "-1", "1e3"}) {
        value = -1;
        EXPECT_FALSE(ParseScaled(bad, 8, 2, &value)) << bad;
        EXPECT_EQ(-1, value) << bad;
    }
    EXPECT_EQ("-92233720368547758.08", FormatScaled(std::numeric_limits<int64_t>::min(), 2));
}

}  // namespace
