/*
 * Checks that Normalized carries out-of-range fields into the next or previous day, month and
 * year, and that a time value converts back exactly, with one minute adding 60.
 */
#include <gtest/gtest.h>

#include "core/DateTime.h"

namespace {

TEST(DateTime, FieldsOutOfRangeRollOver)
{
    EXPECT_EQ((DateTime{2004, 5, 1, 1, 1, 1}), Normalized(DateTime{2004, 4, 31, 1, 1, 1}));
    EXPECT_EQ((DateTime{1980, 1, 2, 0, 0, 0}), Normalized(DateTime{1980, 1, 1, 24, 0, 0}));
    EXPECT_EQ((DateTime{1979, 12, 31, 23, 59, 0}), Normalized(DateTime{1980, 1, 1, -1, 59, 0}));
}

TEST(DateTime, TimeValueRoundTrip)
{
    const DateTime moment{2026, 12, 13, 10, 30, 15};
    EXPECT_EQ(moment, FromTimeValue(ToTimeValue(moment)));
    EXPECT_EQ(ToTimeValue(moment) + 60, ToTimeValue(DateTime{2026, 12, 13, 10, 31, 15}));
}

}  // namespace
