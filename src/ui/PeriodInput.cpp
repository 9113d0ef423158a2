/*
 * Parses and checks the periodic-report dialog's fields. Dates are read as three numbers by the
 * tokenizer and receipt numbers as whole 32-bit integers. ReadPeriod combines these with the order
 * checks into a single PeriodProblem.
 */
#include "ui/PeriodInput.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <tuple>

#include "core/TextUtil.h"
#include "core/TokenAnalyser.h"
#include "ui/UiTexts.h"

namespace {

constexpr int32_t kFirstYear = 1990;
constexpr int32_t kLastYear = 2037;

bool Before(const DateTime& a, const DateTime& b)
{
    // Compares year, month and day in that order, so the time fields never affect the result.
    return std::tie(a.year, a.month, a.day) < std::tie(b.year, b.month, b.day);
}

}  // namespace

bool ParseReportDate(const CString& text, DateTime* date)
{
    cTokenAnalyser analyser;
    analyser.SetText(text);
    int32_t parts[3] = {0, 0, 0};
    for (int32_t& part : parts) {
        // The loop stops at the end of the text and leaves the remaining parts at 0. A missing
        // month or day then fails the range check, so "2004/03" is rejected.
        if (analyser.NextToken() == kTokenEnd)
            break;
        part = analyser.GetNumber();
    }
    const int32_t year = parts[0], month = parts[1], day = parts[2];
    if (year < kFirstYear || year > kLastYear || month < 1 || month > 12 || day < 1 || day > 31)
        return false;
    *date = Normalized(DateTime{year, month, day, 1, 1, 1});
    return true;
}

CString FormatReportDate(const DateTime& date)
{
    char text[32];
    // %.4d and %.2d pad with zeros, so year 2004, month 3 and day 7 give "2004/03/07".
    std::snprintf(text, sizeof text, "%.4d/%.2d/%.2d", static_cast<int>(date.year), static_cast<int>(date.month),
                  static_cast<int>(date.day));
    return text;
}

bool ParseWholeNumber(const CString& text, int32_t* number)
{
    // Leading blanks and a sign are accepted, so "  -12  " gives -12, while "12x" fails the check
    // on what follows the digits.
    const ParsedNumber parsed = ParseInt32(text, NumberLead::kCSpacesThenSign);
    // Only spaces and tabs may follow the digits.
    if (!parsed.hasDigits || parsed.overflowed || !std::all_of(text.begin() + parsed.end, text.end(), IsSpaceOrTab))
        return false;
    *number = parsed.value;
    return true;
}

PeriodProblem ReadPeriod(const PeriodFields& fields, PeriodChoice* choice)
{
    // Works on a copy, so *choice keeps its old values whenever a problem is returned.
    PeriodChoice read = *choice;
    read.byDates = fields.byDates;
    if (fields.byDates) {
        if (!ParseReportDate(fields.fromDate, &read.first) || !ParseReportDate(fields.toDate, &read.last))
            return PeriodProblem::kBadDate;
        // Equal dates pass; only an end before the start is refused. Numbers likewise pass when
        // first equals last.
        if (Before(read.last, read.first))
            return PeriodProblem::kDateOrder;
    } else {
        if (!ParseWholeNumber(fields.firstNumber, &read.firstNumber) ||
            !ParseWholeNumber(fields.lastNumber, &read.lastNumber))
            return PeriodProblem::kBadNumber;
        if (read.firstNumber > read.lastNumber)
            return PeriodProblem::kNumberOrder;
    }
    *choice = read;
    return PeriodProblem::kNone;
}

CString PeriodProblemText(PeriodProblem problem)
{
    switch (problem) {
    case PeriodProblem::kBadDate:
        return kBadDateText;
    case PeriodProblem::kBadNumber:
        return kBadNumberText;
    case PeriodProblem::kNumberOrder:
        return kNumberOrderText;
    case PeriodProblem::kDateOrder:
        return kDateOrderText;
    case PeriodProblem::kNone:
        break;
    }
    // kNone, and any value outside the enum, give an empty text.
    return CString();
}
