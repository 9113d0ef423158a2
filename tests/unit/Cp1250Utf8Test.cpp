#include <gtest/gtest.h>

#include <string>

#include "core/Cp1250Utf8.h"

namespace {

// ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ
constexpr char kPolishUtf8[] = "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ";
constexpr char kPolishCp1250[] = "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF";

TEST(Cp1250Utf8, PolishLettersAndAsciiBothWays)
{
    EXPECT_EQ(kPolishCp1250, Cp1250FromUtf8(kPolishUtf8));
    EXPECT_EQ(kPolishUtf8, Utf8FromCp1250(kPolishCp1250));
    const std::string ascii = "Chleb\t1 szt\r\n~!@#$%^&*()_+{}|:\"<>?";
    EXPECT_EQ(ascii, Cp1250FromUtf8(ascii));
    EXPECT_EQ(ascii, Utf8FromCp1250(ascii));
    EXPECT_EQ("2004/03/07 \x80\x96", Cp1250FromUtf8("2004/03/07 €–"));
}

// Every byte the code page defines comes back from its UTF-8 form: the two directions use
// one table, and a wrong or missing entry shows here.
TEST(Cp1250Utf8, EveryDefinedByteSurvivesTheRoundTrip)
{
    for (int byte = 1; byte < 256; ++byte) {
        const std::string text(1, static_cast<char>(byte));
        const std::string utf8 = Utf8FromCp1250(text);
        if (utf8 == "?")
            continue;
        EXPECT_TRUE(IsUtf8(utf8)) << byte;
        EXPECT_EQ(text, Cp1250FromUtf8(utf8)) << "byte " << byte;
    }
    EXPECT_EQ("\xE2\x82\xAC \xE2\x80\x9E\xE2\x80\x9D \xC2\xA7", Utf8FromCp1250("\x80 \x84\x94 \xA7"));  // € „” §
}

TEST(Cp1250Utf8, WhatHasNoCodeBecomesAQuestionMark)
{
    const struct {
        const char* utf8;
        const char* cp1250;
    } cases[] = {
        {"a日b", "a?b"},                 // no byte in the code page
        {"a\xF0\x9F\x98\x80" "b", "a?b"},  // outside the BMP: one character, one '?'
        {"a\xC0\xAF" "b", "a??b"},        // overlong '/'
        {"a\xED\xA0\x80" "b", "a???b"},   // a surrogate
        {"a\xC5", "a?"},                  // cut short at the end
        {"\xB9" "a", "?a"},               // a Windows-1250 byte given as UTF-8
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.cp1250, Cp1250FromUtf8(c.utf8)) << c.utf8;
    EXPECT_EQ("a?b?", Utf8FromCp1250("a\x81" "b\x98"));  // bytes the code page leaves undefined
}

TEST(Cp1250Utf8, TellsUtf8FromOtherBytes)
{
    EXPECT_TRUE(IsUtf8(""));
    EXPECT_TRUE(IsUtf8(kPolishUtf8));
    EXPECT_TRUE(IsUtf8("a\xF0\x9F\x98\x80"));
    EXPECT_FALSE(IsUtf8(kPolishCp1250));
    EXPECT_FALSE(IsUtf8("\xC0\xAF"));
    EXPECT_FALSE(IsUtf8("\xE2\x82"));
}

}  // namespace
