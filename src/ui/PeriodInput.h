#pragma once
// What the periodic-report dialog reads from its fields, on any platform: typed dates,
// receipt numbers and the checks between them.
#include "core/DateTime.h"
#include "core/Types.h"
#include "core/UserInteraction.h"

// A date typed as year, month and day in any of the tokenizer's separators
// (2004/03/07, 2004-3-7, 2004.03.07); a missing part counts as 0. Valid for years
// 1990-2037, months 1-12 and days 1-31; the day is taken at 01:01:01, a day past the
// month's end rolling into the next month.
bool ParseReportDate(const CString& text, DateTime* date);

// The way the dialog shows a date: 2004/03/07.
CString FormatReportDate(const DateTime& date);

// A receipt number or a count of minutes: a 32-bit decimal integer, blanks around it
// allowed.
bool ParseWholeNumber(const CString& text, int32_t* number);

// The fields of the dialog when OK is pressed.
struct PeriodFields {
    bool byDates = true;
    CString fromDate, toDate;
    CString firstNumber = "0", lastNumber = "1000";
};

enum class PeriodProblem { kNone, kBadDate, kBadNumber, kNumberOrder, kDateOrder };

// Checks the fields in the dialog's order and fills *choice when there is no problem;
// only the fields of the chosen mode are read.
PeriodProblem ReadPeriod(const PeriodFields& fields, PeriodChoice* choice);

// The message shown for a problem (Windows-1250); empty for kNone.
CString PeriodProblemText(PeriodProblem problem);
