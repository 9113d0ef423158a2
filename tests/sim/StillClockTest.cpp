// "--clock" of the simulators: a real local moment stands still, anything else is refused.
#include <gtest/gtest.h>

#include "core/DateTime.h"
#include "sim/StillClock.h"

namespace {

TEST(StillClock, TakesRealMomentsOnly)
{
    struct Case {
        const char* text;
        bool taken;
    } const cases[] = {
        {"20240307103000", true},  {"20240229235959", true},
        {"20230229120000", false},  // no 29 February that year
        {"20240307240000", false},  {"2024030710300", false},
        {"2024030710300x", false},  {"", false},
    };
    for (const Case& c : cases) {
        std::function<int64_t()> now;
        EXPECT_EQ(c.taken, ParseStillClock(c.text, &now)) << c.text;
        EXPECT_EQ(c.taken, static_cast<bool>(now)) << c.text;
    }
    std::function<int64_t()> now;
    ASSERT_TRUE(ParseStillClock("20240307103000", &now));
    EXPECT_EQ(ToTimeValue(DateTime{2024, 3, 7, 10, 30, 0}), now());
    EXPECT_EQ(now(), now());
}

}  // namespace
