/*
 * Builds the byte payloads the Elzab driver sends and decodes the replies it reads. Multi-part
 * sends are assembled in an ElzabFrame, whose appenders chain and refuse any part that would pass
 * the 1000-byte capacity, leaving the caller to check Overflowed. Host texts go through
 * ConvertElzabText on the way in, and names are first lengthened and fitted by ElzabNameField.
 * Numbers are written low byte first by Short and Long, and dates as one digit value per byte.
 * Replies become a DateTime or a list of VAT groups, and status bytes become message codes.
 */
#include "drivers/elzab/ElzabCodec.h"

#include <cmath>
#include <cstdint>

#include "core/CFiscalDocPosition.h"
#include "core/CodePage.h"
#include "core/HostText.h"
#include "core/MessageIds.h"
#include "core/TextUtil.h"

namespace {

// The least number of significant characters a name field must hold.
constexpr size_t kSignificantChars = 10;
constexpr size_t kFooterRoom = kElzabFrameCapacity - 3;  // ESC, 09 and LF
// Key of the exempt group, which both rate parsers insert.
constexpr char kExemptGroup = '\x05';
// Group keys in the order of the extended table's six rate pairs.
const char kExtendedKeys[] = {'A', 'B', 'C', 'D', '\x06', '\x07'};

// A character is judged by its plain-code-page form. A Windows-1250 letter counts when that form
// is an ASCII letter.
bool IsSignificant(char c)
{
    const char plain = ConvertCodePageChar(kCodePageWindows, kCodePagePlain, c);
    return IsAsciiDigit(plain) || (plain >= 'A' && plain <= 'Z') || (plain >= 'a' && plain <= 'z') || plain == ',' ||
           plain == '.';
}

// resize pads with spaces or cuts, so the result is always exactly width long.
CString Fitted(CString text, size_t width)
{
    text.resize(width, ' ');
    return text;
}

// One decimal digit as a value: Digit(47, 10) is 4 and Digit(47, 1) is 7.
uint8_t Digit(int32_t value, int32_t divisor) { return static_cast<uint8_t>(value / divisor % 10); }

// Appends six digit values with the year taken mod 100. For example, 2024-03-07 gives 2 4 0 3 0 7.
void AppendDateDigits(ElzabFrame& frame, const DateTime& day)
{
    const int32_t year = day.year % 100;
    frame.Byte(Digit(year, 10)).Byte(Digit(year, 1));
    frame.Byte(Digit(day.month, 10)).Byte(Digit(day.month, 1));
    frame.Byte(Digit(day.day, 10)).Byte(Digit(day.day, 1));
}

// Two digit values as a number; -1 when either is no digit.
int32_t TwoDigits(const CString& reply, size_t at)
{
    // The bytes are read unsigned, so a byte of 0x80 or above fails the check instead of turning
    // negative. The caller keeps at + 1 inside the reply.
    const auto high = static_cast<uint8_t>(reply[at]), low = static_cast<uint8_t>(reply[at + 1]);
    return high > 9 || low > 9 ? -1 : high * 10 + low;
}

}  // namespace

// A part that would cross the capacity is dropped whole. A later, smaller part that still fits is
// appended, and Overflowed stays true.
ElzabFrame& ElzabFrame::Raw(const CString& bytes)
{
    if (m_bytes.size() + bytes.size() > kElzabFrameCapacity)
        m_overflowed = true;
    else
        m_bytes += bytes;
    return *this;
}

ElzabFrame& ElzabFrame::Byte(uint8_t value) { return Raw(CString(1, static_cast<char>(value))); }

// Low byte first: 0x1234 goes out as 34 12.
ElzabFrame& ElzabFrame::Short(uint16_t value)
{
    return Raw({static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)});
}

// High byte first: 0x1234 goes out as 12 34.
ElzabFrame& ElzabFrame::ShortBigEndian(uint16_t value)
{
    return Raw({static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)});
}

// Two Shorts, low half first: 0x12345678 goes out as 78 56 34 12.
ElzabFrame& ElzabFrame::Long(uint32_t value)
{
    return Short(static_cast<uint16_t>(value & 0xFFFF)).Short(static_cast<uint16_t>(value >> 16));
}

// With convert false the text's bytes go out unchanged.
ElzabFrame& ElzabFrame::Text(const CString& text, bool convert) { return Raw(convert ? ConvertElzabText(text) : text); }

CString ConvertElzabText(const CString& text)
{
    CString converted = CleanHostText(text);
    ConvertCodePage(kCodePageWindows, kCodePageLatin2, converted);
    return converted;
}

// Appends dots until there are 10 significant characters, then pads or cuts to 28. For example,
// "Mleko 2%" has six (M l e k o 2) and gets four dots. Because the cut comes after the dots, a
// long name with few significant characters can lose them.
CString ElzabNameField(const CString& name)
{
    CString field = name;
    size_t significant = 0;
    for (char c : field)
        significant += IsSignificant(c) ? 1 : 0;
    for (; significant < kSignificantChars; ++significant)
        field += '.';
    return Fitted(field, kElzabNameField);
}

// Scales the value and rounds half away from zero: 1.5 with 2 decimals gives 150. A non-finite
// result or one outside int32 gives false and leaves *scaled untouched.
bool ElzabScaled(double value, int32_t decimals, int32_t* scaled)
{
    const double result = RoundHalfAway(value * std::pow(10.0, decimals), 0);
    if (!std::isfinite(result) || result > INT32_MAX || result < INT32_MIN)
        return false;
    *scaled = static_cast<int32_t>(result);
    return true;
}

bool ElzabGrosze(const CDecimal& amount, int32_t* grosze)
{
    // An invalid amount, one that overflows, or a negative one gives false. For example, 12.34
    // becomes 1234.
    return amount.IsValid() && ElzabScaled(amount.GetValue(), 2, grosze) && *grosze >= 0;
}

CString BuildElzabSaleLine(const ElzabSaleLine& line)
{
    ElzabFrame frame;
    // Quantity, price and value are cast to uint32, so a negative value goes out in two's
    // complement.
    frame.Command(ElzabCmd::kSaleLine).Byte(0x20).Text(ElzabNameField(line.name), true).Byte('0');
    frame.Long(static_cast<uint32_t>(line.quantity)).Byte(line.decimals);
    frame.Text(Fitted(line.unit.substr(0, kElzabUnitField), kElzabUnitField), true);
    frame.Long(static_cast<uint32_t>(line.price)).Byte(kElzabEsc).Byte(static_cast<uint8_t>(line.group));
    return frame.Long(static_cast<uint32_t>(line.value)).Bytes();
}

CString BuildElzabPackagingLine(uint16_t number, uint16_t quantity, int32_t price)
{
    ElzabFrame frame;
    // The packaging number and quantity are 16-bit, low byte first.
    frame.Command(ElzabCmd::kPackagingLine).Byte(0x20).Byte('S').Short(number).Short(quantity);
    return frame.Long(static_cast<uint32_t>(price)).Bytes();
}

CString BuildElzabFooterLine(const CString& storedLine)
{
    ElzabFrame frame;
    // The stored line is cut before conversion, so ESC, the command byte and LF still fit the
    // capacity.
    frame.Command(ElzabCmd::kFooterLine).Text(storedLine.substr(0, kFooterRoom), true);
    return frame.Byte(kElzabLineEnd).Bytes();
}

CString BuildElzabDisplayText(const CString& text)
{
    ElzabFrame frame;
    // Only the first kElzabDisplayWidth characters are shown.
    frame.Text(text.substr(0, kElzabDisplayWidth), true).Byte(kElzabLineEnd);
    return frame.Byte(kElzabEsc).Byte('S').Bytes();
}

CString BuildElzabBeginData(const CString& till, const CString& cashier)
{
    // Till and cashier are each cut to two characters but not padded, so shorter inputs give fewer
    // than four bytes.
    return ElzabFrame().Text(till.substr(0, 2), true).Text(cashier.substr(0, 2), true).Bytes();
}

CString BuildElzabClockMove(int32_t minutes)
{
    // -45 gives 0 4 5 and 60 gives 1 6 0; zero counts as forward. Only the last two digits of the
    // magnitude are sent: 120 gives 2 0.
    const int32_t size = minutes < 0 ? -minutes : minutes;
    return ElzabFrame().Byte(minutes >= 0 ? 1 : 0).Byte(Digit(size, 10)).Byte(Digit(size, 1)).Bytes();
}

CString BuildElzabReportDates(const DateTime& from, const DateTime& to)
{
    ElzabFrame frame;
    AppendDateDigits(frame, from);
    AppendDateDigits(frame, to);
    return frame.Bytes();
}

bool ElzabPackagingNumber(const CString& name, uint16_t* number)
{
    // The name is fitted first and then parsed with leading spaces and a sign allowed. Overflow, a
    // negative value or a value above 0xFFFF gives false.
    const ParsedNumber parsed = ParseInt32(ElzabNameField(name), NumberLead::kCSpacesThenSign);
    if (parsed.overflowed || parsed.value < 0 || parsed.value > 0xFFFF)
        return false;
    *number = static_cast<uint16_t>(parsed.value);
    return true;
}

// YY MM DD hh mm, two digit values each
// 0  2  4  6  8
bool ParseElzabClock(const CString& reply, DateTime* moment)
{
    // The reply must be exactly ten bytes.
    if (reply.size() != 10)
        return false;
    int32_t fields[5];
    for (size_t i = 0; i < 5; ++i)
        if ((fields[i] = TwoDigits(reply, 2 * i)) < 0)
            return false;
    // A year below 90 is taken as 20xx and any other as 19xx: 24 gives 2024 and 95 gives 1995.
    // Seconds are 0. The day has only a lower bound here; anything further rests on the moment
    // equalling its Normalized form.
    const DateTime read{fields[0] < 90 ? 2000 + fields[0] : 1900 + fields[0], fields[1], fields[2], fields[3],
                        fields[4], 0};
    if (read.month < 1 || read.month > 12 || read.day < 1 || read.hour > 23 || read.minute > 59 ||
        Normalized(read) != read)
        return false;
    *moment = read;
    return true;
}

// A B C D: signed whole percent, FF unused
std::vector<ElzabVatGroup> ParseElzabBasicRates(const CString& reply)
{
    std::vector<ElzabVatGroup> groups;
    // Reads at most four bytes, fewer when the reply is shorter. Each byte is a signed rate, so
    // 0x17 gives 23. The exempt group is always appended last.
    for (size_t i = 0; i < 4 && i < reply.size(); ++i)
        if (reply[i] != '\xFF')
            groups.push_back({static_cast<char>('A' + i), static_cast<int8_t>(reply[i])});
    groups.push_back({kExemptGroup, kRateExempt});
    return groups;
}

// A(2) B(2) C(2) D(2) 06(2) 07(2): hundredths of a percent, high byte first, FF.. unused
std::vector<ElzabVatGroup> ParseElzabExtendedRates(const CString& reply)
{
    std::vector<ElzabVatGroup> groups;
    // The loop stops at the first incomplete pair. The exempt group goes in before 06 only when a
    // fifth pair exists. The rate division truncates: 08 98 is 2200 and gives 22, and 5.5 percent
    // gives 5.
    for (size_t i = 0; i < 6 && 2 * i + 1 < reply.size(); ++i) {
        if (i == 4)
            groups.push_back({kExemptGroup, kRateExempt});
        const auto high = static_cast<uint8_t>(reply[2 * i]), low = static_cast<uint8_t>(reply[2 * i + 1]);
        if (high != 0xFF)
            groups.push_back({kExtendedKeys[i], (high * 256 + low) / 100});
    }
    return groups;
}

// The first set bit from bit 0 upward decides the message. Any statusByte other than 1 uses the
// second table, and a value of 0 gives 0.
int32_t ElzabStatusMessage(int32_t statusByte, uint8_t value)
{
    // Bit 0 upwards; byte 2 has no meaning for bit 0.
    static const int32_t kByte1[8] = {57694, 57693, 57692, 57691, 57690, 57687, 57688, 57689};
    static const int32_t kByte2[8] = {0, 57695, 57696, 57697, 57698, 57699, 57700, 57689};
    const int32_t* messages = statusByte == 1 ? kByte1 : kByte2;
    for (int32_t bit = 0; bit < 8; ++bit)
        if ((value & (1 << bit)) && messages[bit] != 0)
            return messages[bit];
    return 0;
}
