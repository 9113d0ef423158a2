#pragma once
// ASCII character rules and number reading for the module's texts, fixed here so that
// neither a host's setlocale nor a signed char (bytes above 0x7F) can change them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/Types.h"

inline bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsSpaceOrTab(char c) { return c == ' ' || c == '\t'; }
// What isspace accepts in the "C" locale: space, \t, \n, \v, \f and \r.
inline bool IsCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline char ToLowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
inline char ToUpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

CString LowerAscii(CString text);
// ASCII letters compared without case; other bytes must be equal.
bool EqualsIgnoreCase(const CString& a, const CString& b);
bool StartsWithIgnoreCase(const CString& text, const CString& prefix);

// What may stand before the digits of a number.
enum class NumberLead {
    kDigits,           // nothing: the digits at once, no sign
    kSpacesThenSign,   // spaces and tabs, then an optional sign
    kCSpacesThenSign,  // white space as atol skips it, then an optional sign
};

struct ParsedNumber {
    int32_t value = 0;        // 0 without digits; stops at the 32-bit limit instead of wrapping
    size_t end = 0;           // where reading stopped: after the last digit
    bool hasDigits = false;
    bool overflowed = false;  // the digits stand for a number beyond 32 bits
};

// The decimal number at the start of text, read up to the first character that is not a
// digit.
ParsedNumber ParseInt32(std::string_view text, NumberLead lead);
