/*
 * Checks text helpers. LeadingNumber reads the seconds typed before any other character, and
 * InsertToken puts a ##name## token in place of a selection. ElzabLineType and ElzabStoredLine map
 * a stored line's first character to a line type and back, and ElzabLineTypeName names a type in
 * Windows-1250.
 */
#include <gtest/gtest.h>

#include "core/Cp1250Utf8.h"
#include "ui/SheetText.h"

namespace {

TEST(SheetText, TimeOutSecondsAreTheLeadingDigits)
{
    const struct {
        const char* typed;
        int32_t seconds;
    } cases[] = {
        {"7", 7}, {"7s", 7}, {"12 sekund", 12}, {"s", 0}, {"", 0}, {" 5", 0}, {"-3", 0},
        {"2147483", 2147483}, {"99999999999", 2147483},  // stays within 32-bit milliseconds
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.seconds, LeadingNumber(c.typed)) << c.typed;
}

TEST(SheetText, TokenReplacesTheSelection)
{
    const struct {
        const char* text;
        size_t start, end;
        const char* line;
    } cases[] = {
        {"abcdef", 2, 4, "ab##nazwa##ef"},
        {"", 0, 0, "##nazwa##"},
        {"abc", 3, 3, "abc##nazwa##"},
        {"abc", 1, 99, "a##nazwa##"},  // a selection beyond the text ends with it
        {"abc", 7, 9, "abc##nazwa##"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.line, InsertToken(c.text, c.start, c.end, "nazwa")) << c.text << " " << c.start;
}

TEST(SheetText, ElzabTypeCharacters)
{
    const struct {
        const char* stored;
        int type;
    } cases[] = {
        {"", 0}, {"/", 0}, {"/tekst", 0}, {"0Zaplacono", 1}, {"?Karta", 16}, {"@", 0}, {".", 0}, {"5abc", 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.type, ElzabLineType(c.stored)) << c.stored;
    EXPECT_EQ("/", ElzabStoredLine(0, ""));
    EXPECT_EQ("0Dzi\xEAkujemy", ElzabStoredLine(1, "Dzi\xEAkujemy"));
    EXPECT_EQ("?x", ElzabStoredLine(16, "x"));
    EXPECT_EQ("<nie drukuj>", Utf8FromCp1250(ElzabLineTypeName(0)));
    EXPECT_EQ("Sposób zapłaty", Utf8FromCp1250(ElzabLineTypeName(3)));
    EXPECT_EQ("Karta kredytowa", Utf8FromCp1250(ElzabLineTypeName(16)));
}

}  // namespace
