/*
 * Checks conversion between Windows-1250 byte strings and UTF-8 in both directions, the question
 * mark for anything with no counterpart or malformed, and the Polish question ShortNameQuestion
 * builds from an old and a new name.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ui/Cp1250Utf8.h"
#include "ui/UiTexts.h"

namespace {

// Both constants must hold the same letters in the same order, since each is converted into the
// other.
constexpr char kPolishCp1250[] = "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF";
constexpr char kPolishUtf8[] = "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ";

TEST(Cp1250Utf8, PolishLettersBothWays)
{
    EXPECT_EQ(kPolishUtf8, Utf8FromCp1250(kPolishCp1250));
    EXPECT_EQ(kPolishCp1250, Cp1250FromUtf8(kPolishUtf8));
    EXPECT_EQ("2004/03/07 \x80\x96", Cp1250FromUtf8("2004/03/07 €–"));
}

TEST(Cp1250Utf8, WhatHasNoCodeBecomesAQuestionMark)
{
    EXPECT_EQ("a?b", Utf8FromCp1250("a\x81" "b"));
    EXPECT_EQ("a?b", Cp1250FromUtf8("a日b"));
    EXPECT_EQ("a??b", Cp1250FromUtf8("a\xC0\xAF" "b"));  // overlong '/'
    EXPECT_EQ("a?", Cp1250FromUtf8("a\xC5"));           // cut short
    // A lead byte followed by an ASCII character yields one mark, and the character after it is
    // kept.
    EXPECT_EQ("?a", Cp1250FromUtf8("\xC5" "a"));
}

TEST(UiTexts, ShortNameQuestionNamesBoth)
{
    const std::string text = Utf8FromCp1250(ShortNameQuestion("Bardzo d\xB3uga nazwa", "Bardzo d\xB3ug3f"));
    EXPECT_EQ(0u, text.find("Ponieważ wprowadzona przez Ciebie nazwa ma więcej znaków niż akceptuje drukarka, "
                            "została ona srócona. Czy akceptujesz nową nazwę?"));
    EXPECT_NE(std::string::npos, text.find("\nStara nazwa: Bardzo długa nazwa\n"));
    EXPECT_NE(std::string::npos, text.find("\nNowa nazwa : Bardzo dług3f"));
    // Counts x's to show a long old name is not quoted in full: 300 go in, 200 appear in the text.
    const CString question = ShortNameQuestion(CString(300, 'x'), "y");
    EXPECT_EQ(200, std::count(question.begin(), question.end(), 'x'));
}

}  // namespace
