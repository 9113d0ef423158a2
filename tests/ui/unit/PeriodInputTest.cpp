/*
 * Checks the report-period input. ParseReportDate reads a typed year, month and day with any of
 * several separators into a DateTime at 01:01:01, and ParseWholeNumber reads a signed 32-bit
 * number. ReadPeriod checks PeriodFields, by dates or by receipt numbers, into a PeriodChoice and
 * reports a PeriodProblem whose Polish text PeriodProblemText gives in Windows-1250.
 */
#include <gtest/gtest.h>

#include "core/Cp1250Utf8.h"
#include "ui/PeriodInput.h"

namespace {

struct DateCase {
    const char* typed;
    bool valid;
    DateTime day;  // when valid
};

TEST(PeriodInput, TypedDates)
{
    // Parsed days carry 01:01:01 whatever time the output held before.
    const DateTime march7{2004, 3, 7, 1, 1, 1};
    // Years 1990 to 2037 are accepted; a day up to 31 past the month's end rolls into the next
    // month (2004/02/31 is 2 March, 2004 being a leap year), while day 32, month 0 or 13, or a
    // missing day are refused, and a fourth field is ignored.
    const DateCase cases[] = {
        {"2004/03/07", true, march7},
        {"2004-3-7", true, march7},
        {"2004.03.07", true, march7},
        {" 2004 3 7 ", true, march7},
        {"2004/3/7/9", true, march7},
        {"1990/01/01", true, {1990, 1, 1, 1, 1, 1}},
        {"2037/12/31", true, {2037, 12, 31, 1, 1, 1}},
        {"2004/02/31", true, {2004, 3, 2, 1, 1, 1}},  // past the month's end rolls on
        {"2004/04/31", true, {2004, 5, 1, 1, 1, 1}},
        {"1989/12/31", false, {}},
        {"2038/01/01", false, {}},
        {"2004/05", false, {}},  // day 0
        {"2004/13/01", false, {}},
        {"2004/00/10", false, {}},
        {"2004/03/32", false, {}},
        {"", false, {}},
        {"rrrr/mm/dd", false, {}},
    };
    for (const DateCase& c : cases) {
        DateTime date{1970, 1, 1, 0, 0, 0};
        EXPECT_EQ(c.valid, ParseReportDate(c.typed, &date)) << c.typed;
        if (c.valid) {
            EXPECT_EQ(c.day, date) << c.typed;
        }
    }
}

TEST(PeriodInput, DateShownAsTyped)
{
    EXPECT_EQ("2004/03/07", FormatReportDate(DateTime{2004, 3, 7, 13, 5, 0}));
    EXPECT_EQ("1999/12/31", FormatReportDate(DateTime{1999, 12, 31, 0, 0, 0}));
}

TEST(PeriodInput, WholeNumbers)
{
    int32_t n = 77;
    EXPECT_TRUE(ParseWholeNumber(" 5 ", &n));
    EXPECT_EQ(5, n);
    // INT32_MIN is accepted, while "2147483648", one past INT32_MAX, is refused below.
    EXPECT_TRUE(ParseWholeNumber("-2147483648", &n));
    EXPECT_EQ(INT32_MIN, n);
    n = 77;
    for (const char* bad : {"", " ", "5a", "x", "2147483648", "1 2"})
        EXPECT_FALSE(ParseWholeNumber(bad, &n)) << bad;
    // No refusal touches the output, so it keeps the 77 set before the loop.
    EXPECT_EQ(77, n);
}

// byDates stays at its default; the number field holds text that is not a number, so these cases
// show it is not read.
PeriodFields Dates(const char* from, const char* to)
{
    PeriodFields f;
    f.fromDate = from;
    f.toDate = to;
    f.firstNumber = "not read";
    return f;
}

// The date fields hold text that is not a date, so these cases show they are not read in number
// mode.
PeriodFields Numbers(const char* first, const char* last)
{
    PeriodFields f;
    f.byDates = false;
    f.fromDate = f.toDate = "not read";
    f.firstNumber = first;
    f.lastNumber = last;
    return f;
}

TEST(PeriodInput, RangesAndTheirMessages)
{
    struct Case {
        PeriodFields fields;
        PeriodProblem problem;
        const char* message;  // UTF-8
    };
    const Case cases[] = {
        {Dates("2004/03/07", "2004.03.07"), PeriodProblem::kNone, ""},
        {Dates("2004/03/07", "2004/03/06"), PeriodProblem::kDateOrder, "Zła relacja dat"},
        {Dates("2004/05", "2004/03/07"), PeriodProblem::kBadDate, "Proszę wprowadzić poprawnie datę"},
        {Dates("2004/03/07", "2004/05"), PeriodProblem::kBadDate, "Proszę wprowadzić poprawnie datę"},
        {Numbers("5", "5"), PeriodProblem::kNone, ""},
        {Numbers("6", "5"), PeriodProblem::kNumberOrder, "Zła relacja numerów"},
        {Numbers("", "5"), PeriodProblem::kBadNumber, "Proszę wprowadzić liczbę całkowitą."},
    };
    // Each problem's text is compared as UTF-8; kNone gives an empty text.
    for (const Case& c : cases) {
        PeriodChoice choice;
        EXPECT_EQ(c.problem, ReadPeriod(c.fields, &choice)) << c.fields.fromDate << " " << c.fields.firstNumber;
        EXPECT_EQ(c.message, Utf8FromCp1250(PeriodProblemText(c.problem)));
    }
}

TEST(PeriodInput, ChoiceFilledOnlyWhenAccepted)
{
    PeriodChoice choice;
    ASSERT_EQ(PeriodProblem::kNone, ReadPeriod(Dates("2004/03/01", "2004-3-7"), &choice));
    EXPECT_TRUE(choice.byDates);
    EXPECT_EQ((DateTime{2004, 3, 1, 1, 1, 1}), choice.first);
    EXPECT_EQ((DateTime{2004, 3, 7, 1, 1, 1}), choice.last);

    ASSERT_EQ(PeriodProblem::kNone, ReadPeriod(Numbers("5", "9"), &choice));
    EXPECT_FALSE(choice.byDates);
    EXPECT_EQ(5, choice.firstNumber);
    EXPECT_EQ(9, choice.lastNumber);

    // Refused ReadPeriod calls must leave the whole choice as the last accepted one left it,
    // including byDates false from the numbers case.
    const PeriodChoice before = choice;
    EXPECT_EQ(PeriodProblem::kNumberOrder, ReadPeriod(Numbers("9", "5"), &choice));
    EXPECT_EQ(PeriodProblem::kDateOrder, ReadPeriod(Dates("2004/03/08", "2004/03/07"), &choice));
    EXPECT_FALSE(choice.byDates);
    EXPECT_EQ(before.firstNumber, choice.firstNumber);
    EXPECT_EQ(before.first, choice.first);
}

}  // namespace
