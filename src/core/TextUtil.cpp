/*
 * ASCII-only case folding and comparison of texts, and reading of a 32-bit decimal number that
 * saturates instead of overflowing.
 */
#include "core/TextUtil.h"

#include <algorithm>

CString LowerAscii(CString text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](char c) { return ToLowerAscii(c); });
    return text;
}

bool EqualsIgnoreCase(const CString& a, const CString& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return ToLowerAscii(x) == ToLowerAscii(y); });
}

bool StartsWithIgnoreCase(const CString& text, const CString& prefix)
{
    // Only the first prefix.size() bytes are compared, so "ABCdef" starts with "abc".
    return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

ParsedNumber ParseInt32(std::string_view text, NumberLead lead)
{
    ParsedNumber parsed;
    size_t pos = 0;
    bool negative = false;
    if (lead != NumberLead::kDigits) {
        // kSpacesThenSign skips only spaces and tabs; kCSpacesThenSign also skips \n, \v, \f and
        // \r.
        bool (*const skipped)(char) = lead == NumberLead::kSpacesThenSign ? IsSpaceOrTab : IsCSpace;
        while (pos < text.size() && skipped(text[pos]))
            ++pos;
        if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
            negative = text[pos++] == '-';
    }
    // One more below zero than above it.
    const int64_t limit = negative ? -static_cast<int64_t>(INT32_MIN) : INT32_MAX;
    int64_t magnitude = 0;
    for (; pos < text.size() && IsAsciiDigit(text[pos]); ++pos) {
        parsed.hasDigits = true;
        magnitude = magnitude * 10 + (text[pos] - '0');
        // Clamped after every digit, so magnitude never leaves int64 range. "-2147483648" reaches
        // its limit without overflowing, while "2147483648" clamps to 2147483647 and sets
        // overflowed.
        if (magnitude > limit) {
            magnitude = limit;
            parsed.overflowed = true;
        }
    }
    parsed.end = pos;
    parsed.value = static_cast<int32_t>(negative ? -magnitude : magnitude);
    return parsed;
}
