/*
 * Drives TerminalUserInteraction over string streams with a fixed clock installed for each test,
 * so today's date is a known default, and checks the UTF-8 prompts it writes and the values each
 * Ask method returns. Each Typed call replaces the input, while the output accumulates, so Shown
 * searches everything written since the test began.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/Clock.h"
#include "ui/TerminalUserInteraction.h"

namespace {

// Today is 7 March 2004 at noon.
class FixedClock : public IClock {
public:
    // Only Now matters here; ticks stay 0 and Sleep returns at once, so no test waits.
    uint32_t TickCount() override { return 0; }
    void Sleep(uint32_t) override {}
    int64_t Now() override { return ToTimeValue(DateTime{2004, 3, 7, 12, 0, 0}); }
};

class TerminalTest : public ::testing::Test {
protected:
    // The clock is set before each test and cleared after it.
    void SetUp() override { SetClock(&clock); }
    void TearDown() override { SetClock(nullptr); }

    // The interaction reading typed (UTF-8) lines.
    TerminalUserInteraction& Typed(const std::string& lines)
    {
        // str replaces the unread input and clear resets the eof and fail bits left by an earlier
        // read; without it the next ask would meet end of input at once.
        in.str(lines);
        in.clear();
        return terminal;
    }
    bool Shown(const std::string& utf8) const { return out.str().find(utf8) != std::string::npos; }

    FixedClock clock;
    std::istringstream in;
    std::ostringstream out;
    // Declared after in and out, so both are constructed before terminal is built from them.
    TerminalUserInteraction terminal{in, out};
};

TEST_F(TerminalTest, PeriodDefaultsToTodayAndKeepsAskingUntilValid)
{
    PeriodChoice choice;
    // Two empty lines take today as the default for both dates.
    ASSERT_TRUE(Typed("\n\n").AskPeriod(nullptr, false, &choice));
    EXPECT_TRUE(Shown("od (rrrr/mm/dd) [2004/03/07]: "));
    EXPECT_TRUE(choice.byDates);
    EXPECT_EQ((DateTime{2004, 3, 7, 1, 1, 1}), choice.first);
    EXPECT_EQ(choice.first, choice.last);

    // A date out of range, a reversed range, a day missing: asked again each time, with
    // what was typed before as the defaults.
    ASSERT_TRUE(Typed("1989/12/31\n2004/03/07\n2004-3-8\n\n2004-3-1\n2004/05\n\n2004.3.2\n")
                    .AskPeriod(nullptr, false, &choice));
    EXPECT_TRUE(Shown("do (rrrr/mm/dd) [2004/05]: "));
    EXPECT_TRUE(Shown("Proszę wprowadzić poprawnie datę\n"));
    EXPECT_TRUE(Shown("Zła relacja dat\n"));
    EXPECT_EQ((DateTime{2004, 3, 1, 1, 1, 1}), choice.first);
    EXPECT_EQ((DateTime{2004, 3, 2, 1, 1, 1}), choice.last);
    // With the third argument false, no prompt or text mentions numbers.
    EXPECT_FALSE(Shown("numer"));
}

TEST_F(TerminalTest, PeriodByReceiptNumbers)
{
    PeriodChoice choice;
    // "n" picks numbers, and 6 then 5 are refused as out of order. In the second round an empty
    // line keeps n, 5 is typed, and an empty line takes the 5 typed before.
    ASSERT_TRUE(Typed("n\n6\n5\n\n5\n\n").AskPeriod(nullptr, true, &choice));
    EXPECT_TRUE(Shown("n: Raport okresowy wg numerów\n"));
    EXPECT_TRUE(Shown("Zła relacja numerów\n"));
    EXPECT_TRUE(Shown("Wybór [n]: "));  // the mode chosen before stays the default
    EXPECT_FALSE(choice.byDates);
    EXPECT_EQ(5, choice.firstNumber);
    EXPECT_EQ(5, choice.lastNumber);
}

TEST_F(TerminalTest, EndOfInputCancels)
{
    PeriodChoice choice;
    // Input runs out after the first date, so the ask is cancelled rather than completed.
    EXPECT_FALSE(Typed("2004/03/07\n").AskPeriod(nullptr, false, &choice));
    DateTime time;
    EXPECT_FALSE(Typed("").AskClockChange(nullptr, DateTime{2004, 3, 7, 10, 30, 0}, 30, -30, &time));
    int32_t hour = 7;
    EXPECT_FALSE(Typed("").AskOneHour(nullptr, &hour));
    // A cancelled ask leaves the output as it was.
    EXPECT_EQ(7, hour);
    EXPECT_FALSE(Typed("").AskYesNo(nullptr, "Pytanie", "Drukarka fiskalna"));
}

TEST_F(TerminalTest, ClockShiftInMinutesWithinTheLimits)
{
    DateTime time;
    // 61 is past the limit and the next line is not a number; each is refused with the allowed
    // range, and 60 then gives 11:30.
    ASSERT_TRUE(Typed("61\nza godzin\xC4\x99\n60\n").AskClockChange(nullptr, DateTime{2004, 3, 7, 10, 30, 0}, 60,
                                                                   -60, &time));
    EXPECT_TRUE(Shown("Czas w drukarce: 10:30\n"));
    EXPECT_TRUE(Shown("O ile minut przestawić zegar (-60..60) [0]: "));
    EXPECT_TRUE(Shown("Dozwolone przesunięcie: -60..60 minut.\n"));
    EXPECT_TRUE(Shown("Nowy czas: 11:30\n"));
    EXPECT_EQ((DateTime{1980, 1, 1, 11, 30, 0}), time);

    // -1 from midnight gives 23:59 on the day before the 1980/01/01 base.
    ASSERT_TRUE(Typed("-1\n").AskClockChange(nullptr, DateTime{2004, 3, 7, 0, 0, 0}, 30, -30, &time));
    EXPECT_EQ((DateTime{1979, 12, 31, 23, 59, 0}), time);
    // An empty line takes the default shift of 0.
    ASSERT_TRUE(Typed("\n").AskClockChange(nullptr, DateTime{2004, 3, 7, 8, 5, 0}, 30, -30, &time));
    EXPECT_EQ((DateTime{1980, 1, 1, 8, 5, 0}), time);
}

TEST_F(TerminalTest, OneHourAndYesNoAnswers)
{
    int32_t hour = 7;
    // An unrecognised answer is asked again, and "-" gives kOneHourBack.
    ASSERT_TRUE(Typed("x\n-\n").AskOneHour(nullptr, &hour));
    EXPECT_EQ(kOneHourBack, hour);
    // An empty line gives kOneHourForward even though the hour held kOneHourBack.
    ASSERT_TRUE(Typed("\n").AskOneHour(nullptr, &hour));
    EXPECT_EQ(kOneHourForward, hour);
    EXPECT_TRUE(Shown("O ile przestawić zegar drukarki?\n"));

    // An empty line and "?" are asked again before "Tak" is accepted; the title comes before the
    // question on one line.
    EXPECT_TRUE(Typed("\n?\nTak\n").AskYesNo(nullptr, "Czy drukowa\xE6?", "Drukarka fiskalna"));
    EXPECT_TRUE(Shown("Drukarka fiskalna: Czy drukować?\n"));
    EXPECT_FALSE(Typed("nie\n").AskYesNo(nullptr, "Czy drukowa\xE6?", "Drukarka fiskalna"));
    EXPECT_TRUE(Typed("t\n").ConfirmShortName(nullptr, "d\xB3uga nazwa", "d\xB3ug3f"));
    EXPECT_TRUE(Shown("Stara nazwa: długa nazwa\nNowa nazwa : dług3f\n"));
}

TEST_F(TerminalTest, MessagesGoOutInUtf8)
{
    // The message is given in Windows-1250 and written in UTF-8 after the title.
    Typed("").ShowMessage(nullptr, "Brak komunikacji z drukark\xB9", "Drukarka fiskalna");
    EXPECT_EQ("Drukarka fiskalna: Brak komunikacji z drukarką\n", out.str());
}

}  // namespace
