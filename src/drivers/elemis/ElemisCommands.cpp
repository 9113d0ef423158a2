/*
 * Turns receipt lines, dates, texts and numbers into the fixed-width payloads of Elemis commands,
 * and reads the fixed-position fields of the VAT table, clock, counter and error replies. Text
 * fields go through ElemisText and numbers through ElemisDigits, so a builder cuts a text or fails
 * instead of overrunning its field. The parsers read digits in place and leave their outputs
 * untouched when they return false.
 */
#include "drivers/elemis/ElemisCommands.h"

#include <cstdio>

#include "core/HostText.h"
#include "core/TextUtil.h"

namespace {

constexpr size_t kQuantityWidth = 9, kPriceWidth = 10, kTotalWidth = 10, kUnitWidth = 4;
constexpr size_t kVatTableLength = 37, kVatFieldWidth = 4, kVatLetters = 9;
constexpr size_t kClockLength = 14, kCounterAt = 14, kCounterWidth = 6;
constexpr int32_t kFirstDeviceError = 1, kLastDeviceError = 90;
constexpr int32_t kDeviceErrorBase = 57900;  // "Inny błąd"; 57900 + k for error k

// The digits of text[at, at + width) as a number; false when any is not a digit.
bool ReadDigits(const CString& text, size_t at, size_t width, int32_t* value)
{
    // A text too short for the field fails before any digit is read. For example, "0023" at width
    // 4 gives 23.
    if (text.size() < at + width)
        return false;
    ResultCode result = 0;
    for (size_t i = at; i < at + width; ++i) {
        if (!IsAsciiDigit(text[i]))
            return false;
        result = result * 10 + (text[i] - '0');
    }
    *value = result;
    return true;
}

CString Format(const char* format, int a, int b, int c)
{
    char text[32];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

// quantity, unit and price: the start of both line payloads.
bool LineStart(const ElemisLine& line, CString* payload)
{
    CString quantity, price;
    // For example, quantity 1500 (1.5 in thousandths), unit szt and price 299 give 000001500, "szt
    // " and 0000000299.
    if (!ElemisDigits(line.quantity, kQuantityWidth, &quantity) || !ElemisDigits(line.price, kPriceWidth, &price))
        return false;
    *payload = quantity + ElemisText(line.unit, kUnitWidth, true) + price;
    return true;
}

}  // namespace

CString ElemisText(const CString& text, size_t width, bool pad)
{
    CString out = CleanHostText(text.substr(0, width));
    if (pad)
        out.resize(width, ' ');
    return out;
}

bool ElemisDigits(int64_t value, size_t width, CString* out)
{
    if (value < 0)
        return false;
    // For example, 42 at width 5 gives 00042, while 123456 at width 5 fails and leaves out
    // unchanged.
    CString digits = std::to_string(value);
    if (digits.size() > width)
        return false;
    *out = CString(width - digits.size(), '0') + digits;
    return true;
}

bool BuildElemisSale(const ElemisLine& line, CString* payload)
{
    CString start;
    if (!LineStart(line, &start))
        return false;
    // The tax letter moved down by 16 becomes a digit character: A gives the field 01 and B gives
    // 02.
    const CString tax{'0', static_cast<char>(line.taxLetter - 16)};
    *payload = start + tax + CString(11, '0') + ElemisText(line.name, kElemisTextWidth, true);
    return true;
}

bool BuildElemisPackagingLine(const ElemisLine& line, CString* payload)
{
    CString start;
    if (!LineStart(line, &start))
        return false;
    *payload = start + ElemisText(line.name, kElemisTextWidth, true);
    return true;
}

bool BuildElemisPayment(int64_t total, CString* payload)
{
    CString digits;
    if (!ElemisDigits(total, kTotalWidth, &digits))
        return false;
    *payload = digits + "0" + CString(20, ' ');
    return true;
}

CString BuildElemisDocumentNumber(const CString& number) { return ElemisText(number, kElemisSymbolWidth, false); }

CString BuildElemisHeaderLine(int32_t line, const CString& text)
{
    return std::to_string(line) + "0" + ElemisText(text, kElemisTextWidth, false);
}

CString BuildElemisClock(const DateTime& time) { return Format("%.2d%.2d%.2d", time.hour, time.minute, time.second); }

CString BuildElemisPeriodicReport(const DateTime& from, const DateTime& to, bool detailed)
{
    return Format("%.2d%.2d%.4d", from.day, from.month, from.year) + Format("%.2d%.2d%.4d", to.day, to.month, to.year) +
           (detailed ? "1" : "0");
}

CString BuildElemisSignOn(const CString& accessCode, const CString& cashier)
{
    // The access code keeps its full length and is only cleaned. Neither part is padded.
    return ElemisText(accessCode, accessCode.size(), false) + ElemisText(cashier, kElemisSymbolWidth, false);
}

bool ParseElemisVatTable(const CString& payload, std::vector<ElemisVatRate>* rates)
{
    if (payload.size() != kVatTableLength)
        return false;
    const int32_t exempt = payload[kVatTableLength - 1] - 'A';
    rates->clear();
    for (size_t i = 0; i < kVatLetters; ++i) {
        const char letter = static_cast<char>('A' + i);
        int32_t field = 0;
        if (static_cast<int32_t>(i) == exempt)
            rates->push_back({letter, -1});
        else if (ReadDigits(payload, i * kVatFieldWidth, kVatFieldWidth, &field) && field % 100 == 0)
            rates->push_back({letter, field / 100});
    }
    return true;
}

bool ParseElemisClock(const CString& payload, DateTime* moment)
{
    DateTime m;
    if (payload.size() < kClockLength || !ReadDigits(payload, 0, 2, &m.day) || !ReadDigits(payload, 2, 2, &m.month) ||
        !ReadDigits(payload, 4, 4, &m.year) || !ReadDigits(payload, 8, 2, &m.hour) ||
        !ReadDigits(payload, 10, 2, &m.minute) || !ReadDigits(payload, 12, 2, &m.second))
        return false;
    // A garbled field would otherwise roll over into a plausible but wrong time (minute 60
    // is the next hour), which the clock correction would then start from.
    if (m.month < 1 || m.month > 12 || m.day < 1 || m.hour > 23 || m.minute > 59 || m.second > 59 ||
        Normalized(m) != m)
        return false;
    *moment = m;
    return true;
}

bool ParseElemisDocumentCounter(const CString& payload, int32_t* number)
{
    // The counter sits right after the 14 clock digits of the same reply.
    return ReadDigits(payload, kCounterAt, kCounterWidth, number);
}

int32_t ElemisErrorMessageId(const CString& payload)
{
    const ParsedNumber number = ParseInt32(payload, NumberLead::kDigits);
    // For example, "12" gives 57912, while "12x", "91" or an overflowing number give 57900.
    const bool known = number.hasDigits && number.end == payload.size() && !number.overflowed &&
                       number.value >= kFirstDeviceError && number.value <= kLastDeviceError;
    return known ? kDeviceErrorBase + number.value : kDeviceErrorBase;
}
