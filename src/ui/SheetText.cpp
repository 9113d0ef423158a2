/*
 * Holds the setup pages' text rules: reading whole seconds, inserting a ##name## token, and
 * encoding footer line types as a leading character.
 */
#include "ui/SheetText.h"

#include <algorithm>
#include <iterator>

#include "core/Texts.h"

namespace {

static_assert(std::size(kElzabLineTypes) == kElzabLineTypeCount, "one name per line type");
constexpr char kFirstTypeChar = '/';
constexpr int64_t kLargestSeconds = 2147483;

}  // namespace

int32_t LeadingNumber(const CString& text)
{
    int64_t number = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        // Each step is capped, so "99999999" stops at 2147483, whose 2147483000 milliseconds stay
        // below 2^31.
        number = std::min(kLargestSeconds, number * 10 + (c - '0'));
    }
    return static_cast<int32_t>(number);
}

CString InsertToken(const CString& text, size_t start, size_t end, const CString& name)
{
    // Out-of-range positions are clamped. "abcdef" with [2, 4) and name X gives "ab##X##ef", and
    // an end before start removes nothing.
    start = std::min(start, text.size());
    end = std::max(start, std::min(end, text.size()));
    return text.substr(0, start) + "##" + name + "##" + text.substr(end);
}

const char* ElzabLineTypeName(int type)
{
    return type >= 0 && type < kElzabLineTypeCount ? kElzabLineTypes[type] : "";
}

int ElzabLineType(const CString& stored)
{
    // The first byte is read unsigned and counted from '/', so "3abc" gives type 4.
    const int type = stored.empty() ? 0 : static_cast<unsigned char>(stored[0]) - kFirstTypeChar;
    return type >= 0 && type < kElzabLineTypeCount ? type : 0;
}

CString ElzabStoredLine(int type, const CString& text)
{
    return CString(1, static_cast<char>(kFirstTypeChar + std::clamp(type, 0, kElzabLineTypeCount - 1))) + text;
}
