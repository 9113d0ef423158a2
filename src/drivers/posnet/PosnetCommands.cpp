/*
 * Builds the payloads of Posnet commands as text, before framing. The builders cover header and
 * footer lines, quantities, cashier codes, receipt opening, lines and closing, packaging, the
 * clock, periodic reports and the display. They join fields with ";", "/" and CR line ends.
 * Cutting text is left to CutPosnetText or the caller, and conversion and the check are left to
 * the codec.
 */
#include "drivers/posnet/PosnetCommands.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "core/TextUtil.h"

namespace {

constexpr size_t kMaxQuantityWithUnit = 16;
constexpr size_t kCashierCodeLength = 3;
constexpr size_t kPackagingNumberDigits = 4;

bool HasDigit(const CString& text) { return std::any_of(text.begin(), text.end(), IsAsciiDigit); }

CString Number(int32_t n) { return std::to_string(n); }

}  // namespace

PosnetLines BuildPosnetLines(const std::vector<CString>& lines, int32_t maxLength)
{
    // Empty lines are skipped and not counted, so the count matches the lines in text; {"A", "",
    // "B"} gives a count of 2.
    PosnetLines result;
    for (const CString& line : lines) {
        if (line.empty())
            continue;
        result.text += CutPosnetText(line, maxLength) + kPosnetCr;
        ++result.count;
    }
    return result;
}

CString CutPosnetText(const CString& text, int32_t maxLength)
{
    // A negative maximum gives an empty string instead of turning into a huge size_t length.
    return text.substr(0, static_cast<size_t>(std::max<int32_t>(maxLength, 0)));
}

CString PosnetQuantityText(const CDecimal& quantity, const CString& unit)
{
    CString text = quantity.ToText(false);
    // A unit that is empty or holds a digit leaves the quantity bare.
    if (unit.empty() || HasDigit(unit))
        return text;
    CString withUnit = text + " " + unit;
    // The unit is kept only while the whole text fits in 16 characters; a 12-character quantity
    // with a 4-character unit makes 17 and drops the unit.
    return withUnit.size() <= kMaxQuantityWithUnit ? withUnit : text;
}

CString BuildPosnetCashierCode(const CString& tillNumber, const CString& cashierSymbol)
{
    // The code is the first character of the till number (a space when there is none), then the
    // cashier symbol, padded or cut to 3 characters. For example, till "12" and symbol "K" give
    // "1K ".
    CString code = tillNumber.empty() ? CString(" ") : tillNumber.substr(0, 1);
    code += cashierSymbol;
    code.resize(kCashierCodeLength, ' ');
    return code;
}

CString BuildPosnetBeginReceipt(int32_t announced, const PosnetLines& header)
{
    return Number(announced) + ";" + Number(header.count) + "$h" + header.text;
}

CString BuildPosnetSalesLine(int32_t lineNumber, const CString& name, const CString& quantity, char letter,
                             const CDecimal& price, const CDecimal& value)
{
    return Number(lineNumber) + "$l" + name + kPosnetCr + quantity + kPosnetCr + letter + "/" + price.ToText(true) +
           "/" + value.ToText(true) + "/";
}

CString BuildPosnetEndReceipt(const CString& cashierCode, const PosnetLines& footer, const CDecimal& total)
{
    return "1;0;" + Number(footer.count) + "$e" + cashierCode + kPosnetCr + footer.text + "0/" + total.ToText(true) +
           "/";
}

CString BuildPosnetBeginPackaging(int32_t announced) { return Number(announced) + ";0$h"; }

CString BuildPosnetPackagingLine(const CString& name, const CString& quantity, const CDecimal& price)
{
    // atoi of the first four characters.
    const int32_t number =
        ParseInt32(std::string_view(name).substr(0, kPackagingNumberDigits), NumberLead::kCSpacesThenSign).value;
    // The first four characters of the name are read as a number, so a name starting "0012" yields
    // the number 12.
    return "6$l" + Number(number) + kPosnetCr + quantity + kPosnetCr + "P/" + price.ToText(true) + "/0/";
}

CString BuildPosnetEndPackaging(const CString& cashierCode)
{
    // The closing of a packaging receipt has no footer lines, so nine CRs fill the line fields,
    // followed by nine zero amounts.
    return "0;2;0;0;0;0;0;0;0;0;0$x" + cashierCode + CString(9, kPosnetCr) + "0/0/0/0/0/0/0/0/0/";
}

CString BuildPosnetClock(const DateTime& moment)
{
    // Years from 2000 on lose 2000, and earlier years lose 1900. %.2d then pads each field to two
    // digits, so month 3 is written as 03.
    const int32_t year = moment.year < 2000 ? moment.year - 1900 : moment.year - 2000;
    char text[96];
    std::snprintf(text, sizeof text, "%.2d;%.2d;%.2d;%.2d;%.2d;%.2d$c", static_cast<int>(year),
                  static_cast<int>(moment.month), static_cast<int>(moment.day), static_cast<int>(moment.hour),
                  static_cast<int>(moment.minute), static_cast<int>(moment.second));
    return text;
}

CString BuildPosnetPeriodicReport(const DateTime& from, const DateTime& to, bool detailed)
{
    char text[96];
    // The summary form carries an extra ";1" field. year % 100 gives a two-digit year, and the
    // fields here are not padded.
    std::snprintf(text, sizeof text, detailed ? "%d;%d;%d;%d;%d;%d#o" : "%d;%d;%d;%d;%d;%d;1#o",
                  static_cast<int>(from.year % 100), static_cast<int>(from.month), static_cast<int>(from.day),
                  static_cast<int>(to.year % 100), static_cast<int>(to.month), static_cast<int>(to.day));
    return text;
}

// The text follows "2$d" and a 0x0C byte.
CString BuildPosnetDisplayText(const CString& text) { return CString("2$d\x0C") + text; }
