/*
 * Parses mode-style settings text into a LineSettings and maps COM port names to device paths for
 * POSIX and Win32. ParseLineSettings splits the text into trimmed, lower-cased comma fields, hands
 * each field to its own parser, and writes the result only when every field is accepted.
 */
#include "port/LineSettings.h"

#include <algorithm>
#include <vector>

#include "core/TextUtil.h"

namespace {

// Strips spaces at both ends only, not tabs; an all-space text gives an empty string.
std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Every comma ends a field and empty fields are kept, so "96,n,,1" gives four fields with an empty
// third, which then fails instead of shifting the rest. When no comma is left, comma - begin wraps
// and substr takes the remainder.
std::vector<std::string> Fields(const std::string& text)
{
    std::vector<std::string> fields;
    size_t begin = 0;
    for (;;) {
        const size_t comma = text.find(',', begin);
        fields.push_back(LowerAscii(Trimmed(text.substr(begin, comma - begin))));
        if (comma == std::string::npos)
            return fields;
        begin = comma + 1;
    }
}

// Requiring non-empty digits of bounded length keeps the std::stoul call below from throwing.
bool AllDigits(const std::string& text, size_t maxLength)
{
    if (text.empty() || text.size() > maxLength)
        return false;
    return std::all_of(text.begin(), text.end(), IsAsciiDigit);
}

bool ParseBaud(const std::string& text, uint32_t* baud)
{
    // The mode command's abbreviations: the first two digits of the rate.
    static const struct { uint32_t shortForm, rate; } kShortForms[] = {
        {11, 110}, {15, 150}, {30, 300}, {60, 600}, {12, 1200},
        {24, 2400}, {48, 4800}, {96, 9600}, {19, 19200},
    };
    if (!AllDigits(text, 7))
        return false;
    // Only exact short forms are mapped: 96 becomes 9600 and 19 becomes 19200, while 9600 or 110
    // pass through unchanged; 0 is then rejected.
    uint32_t value = static_cast<uint32_t>(std::stoul(text));
    for (const auto& form : kShortForms)
        if (value == form.shortForm)
            value = form.rate;
    if (value == 0)
        return false;
    *baud = value;
    return true;
}

bool ParseParity(const std::string& text, Parity* parity)
{
    static const struct { const char* letter; Parity parity; } kParities[] = {
        {"n", Parity::None}, {"o", Parity::Odd}, {"e", Parity::Even},
        {"m", Parity::Mark}, {"s", Parity::Space},
    };
    for (const auto& entry : kParities)
        if (text == entry.letter) {
            *parity = entry.parity;
            return true;
        }
    return false;
}

bool ParseStopBits(const std::string& text, StopBits* stopBits)
{
    if (text == "1")
        *stopBits = StopBits::One;
    else if (text == "1.5")
        *stopBits = StopBits::OnePointFive;
    else if (text == "2")
        *stopBits = StopBits::Two;
    else
        return false;
    return true;
}

bool ParseFlow(const std::string& text, FlowControl* flow)
{
    if (text == "x")
        *flow = FlowControl::XonXoff;
    else if (text == "p")
        *flow = FlowControl::Hardware;
    else
        return false;
    return true;
}

}  // namespace

bool operator==(const LineSettings& a, const LineSettings& b)
{
    return a.baudRate == b.baudRate && a.parity == b.parity && a.dataBits == b.dataBits &&
           a.stopBits == b.stopBits && a.flow == b.flow;
}

bool ParseLineSettings(const char* text, LineSettings* out)
{
    if (!text || !out)
        return false;
    std::string body = text;
    if (!body.empty() && body[0] == ':')
        body.erase(0, 1);
    const std::vector<std::string> fields = Fields(body);
    // Four fields without flow control or five with it; when the fifth is omitted, flow control
    // stays None.
    if (fields.size() < 4 || fields.size() > 5)
        return false;

    LineSettings settings;
    if (!ParseBaud(fields[0], &settings.baudRate) || !ParseParity(fields[1], &settings.parity) ||
        !ParseStopBits(fields[3], &settings.stopBits))
        return false;
    // Data bits must be one digit from 5 to 8, so "8" gives 8 while "08" or "9" fails.
    if (fields[2].size() != 1 || fields[2][0] < '5' || fields[2][0] > '8')
        return false;
    settings.dataBits = static_cast<uint8_t>(fields[2][0] - '0');
    if (fields.size() == 5 && !ParseFlow(fields[4], &settings.flow))
        return false;
    *out = settings;
    return true;
}

std::string PosixDevicePath(const char* name)
{
    if (!name)
        return std::string();
    const std::string text = name;
    if (!text.empty() && text[0] == '/')
        return text;
    if (!StartsWithIgnoreCase(text, "com"))
        return std::string();
    const std::string digits = text.substr(3);
    if (!AllDigits(digits, 5) || digits[0] == '0')
        return std::string();
    // COM numbers count from 1: "com3" gives /dev/ttyS2, while "COM0", "COM01" and a name with no
    // number give empty.
    return "/dev/ttyS" + std::to_string(std::stoul(digits) - 1);
}

std::string Win32DevicePath(const char* name)
{
    if (!name)
        return std::string();
    const std::string text = name;
    // "\\.\COM12" passes unchanged, and a plain "COM12" becomes "\\.\COM12".
    if (text.find_first_of("\\/:") != std::string::npos)
        return text;
    return "\\\\.\\" + text;
}
