#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/CodePage.h"

namespace {

// ą ć ę ł ń ó ś ż ź Ą Ć Ę Ł Ń Ó Ś Ż Ź in Windows-1250.
const std::string kPolishLetters = "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\xBF\x9F\xA5\xC6\xCA\xA3\xD1\xD3\x8C\xAF\x8F";

std::string Converted(int32_t from, int32_t to, std::string text)
{
    ConvertCodePage(from, to, text);
    return text;
}

TEST(CodePage, ConvertsWordsFromWindows)
{
    EXPECT_EQ("\xA0\xA2\x92\x8D", Converted(1, 2, "\xAF\xF3\xB3\xE6"));  // Żółć
    EXPECT_EQ("xdxblo", Converted(1, 0, "\x9F" "d\x9F" "b\xB3o"));       // źdźbło
    EXPECT_EQ("\x9D\xA2" "d\xAB", Converted(1, 4, "\xA3\xF3" "d\x9F"));   // Łódź in 852
    EXPECT_EQ("\xA1", Converted(1, 3, "\xAF"));  // the second Mazovia swaps Ż and Ź
    EXPECT_EQ("\xA0", Converted(1, 3, "\x8F"));

    char buffer[] = "\xAF\xF3\xB3\xE6 ok";
    ConvertCodePage(1, 2, buffer);
    EXPECT_STREQ("\xA0\xA2\x92\x8D ok", buffer);
}

TEST(CodePage, PrinterRowsConvertBackToWindows)
{
    for (int32_t row = 2; row <= 5; ++row) {
        SCOPED_TRACE(row);
        const std::string there = Converted(1, row, kPolishLetters);
        EXPECT_NE(kPolishLetters, there);
        EXPECT_EQ(kPolishLetters, Converted(row, 1, there));
    }
}

TEST(CodePage, LeavesOtherBytesAlone)
{
    std::string everyOther;
    for (int b = 1; b < 256; ++b) {
        if (kPolishLetters.find(static_cast<char>(b)) == std::string::npos)
            everyOther += static_cast<char>(b);
    }
    EXPECT_EQ(everyOther, Converted(1, 2, everyOther));
    EXPECT_EQ(kPolishLetters, Converted(1, 6, kPolishLetters));   // no such row
    EXPECT_EQ(kPolishLetters, Converted(-1, 2, kPolishLetters));

    std::string withZero("\xB9\0\xB9", 3);
    ConvertCodePage(1, 2, withZero);
    EXPECT_EQ(std::string("\x86\0\xB9", 3), withZero);  // stops at the zero, as for a C text
    ConvertCodePage(1, 2, static_cast<char*>(nullptr));
}

TEST(CodePage, ToUpperPolish)
{
    EXPECT_EQ('\x8C', ToUpperPolish(1, '\x9C'));  // ś -> Ś
    EXPECT_EQ('Q', ToUpperPolish(1, 'q'));
    EXPECT_EQ('\x8C', ToUpperPolish(1, '\x8C'));  // already upper case
    EXPECT_EQ('\xFF', ToUpperPolish(1, '\xFF'));  // the C rule knows ASCII only
    EXPECT_EQ('1', ToUpperPolish(1, '1'));
    EXPECT_EQ('X', ToUpperPolish(9, 'x'));
    // Every lower-case letter of every row becomes its own capital.
    for (int32_t row = 0; row <= 5; ++row) {
        for (size_t i = 0; i < 9; ++i) {
            SCOPED_TRACE(testing::Message() << "row " << row << " letter " << i);
            EXPECT_EQ(ConvertCodePageChar(1, row, kPolishLetters[i + 9]),
                      ToUpperPolish(row, ConvertCodePageChar(1, row, kPolishLetters[i])));
        }
    }
}

TEST(CodePage, Bcd)
{
    EXPECT_EQ(0x47, IntToBcd(47));
    EXPECT_EQ(0x00, IntToBcd(0));
    EXPECT_EQ(0x99, IntToBcd(99));
    EXPECT_EQ(47, BcdToInt(0x47));
    for (int32_t n = 0; n <= 99; ++n)
        EXPECT_EQ(n, BcdToInt(IntToBcd(n)));
    // Out of range: the two lowest digits, never a byte that is not BCD.
    EXPECT_EQ(0x00, IntToBcd(100));
    EXPECT_EQ(0x23, IntToBcd(123));
    EXPECT_EQ(0x05, IntToBcd(-5));
    EXPECT_EQ(0x48, IntToBcd(std::numeric_limits<int32_t>::min()));
}

}  // namespace
