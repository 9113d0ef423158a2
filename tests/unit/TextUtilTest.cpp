/*
 * Checks ParseInt32 in its three NumberLead modes and the ASCII-only case helpers; each parse case
 * lists the text, the mode, and the expected value, end offset, digit flag and overflow flag.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string_view>

#include "core/TextUtil.h"

namespace {

TEST(TextUtil, NumbersWithEachLead)
{
    using L = NumberLead;
    // kDigits takes no spaces or sign; kSpacesThenSign skips spaces and tabs but not a line feed;
    // kCSpacesThenSign also skips \n\v\f\r. A sign with no digit after it still moves end past the
    // sign, as "- 5" gives end 1.
    struct Case {
        std::string_view text;
        NumberLead lead;
        int32_t value;
        size_t end;
        bool hasDigits, overflowed;
    } const cases[] = {
        {"42;7", L::kDigits, 42, 2, true, false},
        {" 42", L::kDigits, 0, 0, false, false},
        {"-5", L::kDigits, 0, 0, false, false},
        {" \t-17x", L::kSpacesThenSign, -17, 5, true, false},
        {"\n5", L::kSpacesThenSign, 0, 0, false, false},
        {"\n\v\f\r +5", L::kCSpacesThenSign, 5, 7, true, false},
        {"- 5", L::kCSpacesThenSign, 0, 1, false, false},
        {"", L::kCSpacesThenSign, 0, 0, false, false},
        {"2147483647", L::kDigits, INT32_MAX, 10, true, false},
        {"2147483648", L::kCSpacesThenSign, INT32_MAX, 10, true, true},
        {"-2147483648", L::kCSpacesThenSign, INT32_MIN, 11, true, false},
        {"-2147483649", L::kSpacesThenSign, INT32_MIN, 11, true, true},
        {"99999999999999999999999", L::kDigits, INT32_MAX, 23, true, true},
        {"0000000000000000000012", L::kDigits, 12, 22, true, false},
        {std::string_view("7\0" "8", 3), L::kDigits, 7, 1, true, false},
        {"\xB3" "5", L::kDigits, 0, 0, false, false},
    };
    // On overflow the value clamps to INT32_MAX or INT32_MIN while end still covers every digit.
    // Leading zeros do not cause overflow, and parsing stops at a zero byte; a text starting with
    // a high byte gives no digits.
    for (const Case& c : cases) {
        const ParsedNumber parsed = ParseInt32(c.text, c.lead);
        SCOPED_TRACE(CString(c.text));
        EXPECT_EQ(c.value, parsed.value);
        EXPECT_EQ(c.end, parsed.end);
        EXPECT_EQ(c.hasDigits, parsed.hasDigits);
        EXPECT_EQ(c.overflowed, parsed.overflowed);
    }
}

TEST(TextUtil, CaseRulesFoldOnlyAsciiLetters)
{
    // Only A-Z and a-z fold; bytes of 0x80 and above stay as they are, so two different high bytes
    // do not compare equal.
    EXPECT_EQ("com5 \xA3\xD3", LowerAscii("COM5 \xA3\xD3"));
    EXPECT_EQ('\xB3', ToUpperAscii('\xB3'));
    EXPECT_TRUE(EqualsIgnoreCase("Posnet", "pOSNET"));
    EXPECT_FALSE(EqualsIgnoreCase("\xB3", "\xA3"));
    EXPECT_FALSE(EqualsIgnoreCase("abc", "ab"));
    EXPECT_TRUE(StartsWithIgnoreCase("COM12", "com"));
    EXPECT_FALSE(StartsWithIgnoreCase("CO", "com"));
}

}  // namespace
