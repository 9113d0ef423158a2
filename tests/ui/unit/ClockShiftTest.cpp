/*
 * Checks CClockShift, which moves a printer time by whole minutes between an upper and a lower
 * limit, through Step, Text, Position and NewTime.
 */
#include <gtest/gtest.h>

#include "ui/ClockShift.h"

namespace {

DateTime At(int32_t hour, int32_t minute, int32_t second = 0) { return DateTime{2004, 3, 7, hour, minute, second}; }

TEST(ClockShift, StepsStopAtTheLimits)
{
    // Limits of 60 and -60 minutes; the 61st single step is refused and leaves the text where it
    // was.
    CClockShift up(At(10, 30, 45), 60, -60);
    EXPECT_EQ("10:30", up.Text());
    for (int i = 0; i < 60; ++i)
        ASSERT_TRUE(up.Step(1)) << i;
    EXPECT_EQ("11:30", up.Text());
    EXPECT_FALSE(up.Step(1));
    EXPECT_EQ("11:30", up.Text());
    EXPECT_EQ(60, up.Position());

    CClockShift down(At(10, 30), 30, -30);
    // A step that would pass the limit is refused whole rather than clamped: -31 fails, while -30
    // lands exactly on it.
    EXPECT_FALSE(down.Step(-31));
    EXPECT_TRUE(down.Step(-30));
    EXPECT_EQ("10:00", down.Text());
    EXPECT_FALSE(down.Step(-1));
    EXPECT_TRUE(down.Step(1));
    EXPECT_EQ("10:01", down.Text());
}

TEST(ClockShift, MinutesCarryAndBorrowWithoutWrappingTheHour)
{
    struct Case {
        DateTime printer;
        int32_t steps;
        const char* shown;
        DateTime newTime;
    };
    // NewTime keeps only the hour and minute on a base day of 1980/01/01, seconds dropped; passing
    // midnight moves it to the next or previous day, while the text shows 24:00 or -1:59 instead
    // of wrapping.
    const Case cases[] = {
        {At(10, 30, 45), 0, "10:30", {1980, 1, 1, 10, 30, 0}},
        {At(9, 59), 1, "10:00", {1980, 1, 1, 10, 0, 0}},
        {At(10, 0), -1, "09:59", {1980, 1, 1, 9, 59, 0}},
        {At(23, 59), 1, "24:00", {1980, 1, 2, 0, 0, 0}},
        {At(23, 30), 31, "24:01", {1980, 1, 2, 0, 1, 0}},
        {At(0, 0), -1, "-1:59", {1979, 12, 31, 23, 59, 0}},
        {At(0, 30), -60, "-1:30", {1979, 12, 31, 23, 30, 0}},
    };
    for (const Case& c : cases) {
        CClockShift shift(c.printer, 60, -60);
        const int32_t direction = c.steps < 0 ? -1 : 1;
        for (int32_t i = 0; i != c.steps; i += direction)
            ASSERT_TRUE(shift.Step(direction));
        EXPECT_EQ(c.shown, shift.Text()) << c.shown;
        EXPECT_EQ(c.newTime, shift.NewTime()) << c.shown;
    }
}

}  // namespace
