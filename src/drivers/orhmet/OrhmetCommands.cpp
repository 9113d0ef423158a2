/*
 * Turns host values into the fixed-width text of Orhmet data frames, which the caller then frames
 * and sends. Host strings are cleaned of control bytes, names and header lines are cut and padded
 * to the model's length, and numbers are right-aligned in nine-character fields. The price and
 * quantity helpers report overflow through their bool, so a receipt can be refused before it is
 * opened.
 */
#include "drivers/orhmet/OrhmetCommands.h"

#include <algorithm>
#include <cstdio>

#include "core/CodePage.h"
#include "core/HostText.h"
#include "core/TextUtil.h"

namespace {

const char kChange[] = "     0.00";

CString RightAligned(const CString& text, int32_t width)
{
    const size_t size = static_cast<size_t>(width);
    // A text already as wide as the field or wider is returned whole, so callers can compare its
    // size with the width to detect overflow.
    return text.size() >= size ? text : CString(size - text.size(), ' ') + text;
}

CString Date8(const DateTime& day)
{
    char text[16];
    // The moduli keep each part within its digit count and %.Nd pads with zeros, so 2024-03-05
    // gives "20240305".
    std::snprintf(text, sizeof text, "%.4d%.2d%.2d", static_cast<int>(day.year % 10000),
                  static_cast<int>(day.month % 100), static_cast<int>(day.day % 100));
    return text;
}

}  // namespace

CString FitOrhmetText(const CString& text, int32_t length)
{
    // A negative length counts as zero and gives an empty field.
    CString fitted = CleanHostText(text.substr(0, static_cast<size_t>(std::max<int32_t>(length, 0))));
    fitted.resize(static_cast<size_t>(std::max<int32_t>(length, 0)), ' ');
    return fitted;
}

CString BuildOrhmetSignOn(const CString& till, const CString& cashier)
{
    // Till "7" becomes " 7" and then "07"; a longer till keeps its first two characters, and any
    // other non-digit becomes '0'.
    CString digits = RightAligned(till, 2).substr(0, 2);
    std::replace(digits.begin(), digits.end(), ' ', '0');
    for (char& c : digits)
        if (!IsAsciiDigit(c))
            c = '0';
    return digits + FitOrhmetText(cashier, 2) + "T";
}

CString BuildOrhmetHeader(const std::vector<CString>& lines, int32_t length)
{
    CString data;
    for (const CString& line : lines)
        data += FitOrhmetText(line, length);
    return data;
}

CString BuildOrhmetOnLine(bool on) { return on ? "T" : "N"; }

CString BuildOrhmetHourShift(bool forward) { return forward ? "+" : "-"; }

CString BuildOrhmetPeriod(const DateTime& first, const DateTime& last) { return Date8(first) + Date8(last); }

bool OrhmetPriceText(const CDecimal& price, CString* text)
{
    *text = RightAligned(price.ToText(true), kOrhmetFieldWidth);
    // The text is set even when the result is false.
    return text->size() == static_cast<size_t>(kOrhmetFieldWidth);
}

bool OrhmetQuantityText(const CDecimal& quantity, const CString& unit, CString* text)
{
    CString value = quantity.ToText(false);
    if (value.size() > static_cast<size_t>(kOrhmetFieldWidth))
        return false;
    const CString withUnit = value + " " + CleanHostText(unit);
    // The unit is dropped when it begins with a digit or would push the field past nine: "2.5"
    // with "kg" gives "   2.5 kg".
    if (!unit.empty() && !IsAsciiDigit(unit[0]) && withUnit.size() <= static_cast<size_t>(kOrhmetFieldWidth))
        value = withUnit;
    *text = RightAligned(value, kOrhmetFieldWidth);
    return true;
}

CString OrhmetItemName(const CString& name, int32_t length, bool latin2)
{
    CString text = FitOrhmetText(name, length);
    for (char& c : text)
        c = ToUpperPolish(kCodePageWindows, c);
    ConvertCodePage(kCodePageWindows, latin2 ? kCodePageLatin2 : kCodePageMazovia, text);
    return text;
}

CString BuildOrhmetItem(const OrhmetModel& model, const CString& name, char letter, const CString& price,
                        const CString& quantity)
{
    return name + letter + price + quantity + model.itemTail;
}

CString BuildOrhmetPayment(const CString& totalText)
{
    // An empty total gives just "G" and the change field.
    return "G" + (totalText.empty() ? CString() : totalText.substr(1)) + kChange;
}
