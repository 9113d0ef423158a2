/*
 * Tests cTokenAnalyser, which splits text set by SetText into numbers, words, quoted strings and
 * keywords. Tokens calls NextToken until kTokenEnd and collects each class with GetToken's text.
 * The cases fix which bytes separate tokens, when quotes make a quoted token or fall back to
 * words, and how GetNumber reads a token's leading digits. They also cover how GetLine counts line
 * feeds, that keywords match without case, and that any byte, zero included, can belong to a word.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/TokenAnalyser.h"

namespace {

using Token = std::pair<int32_t, std::string>;

std::vector<Token> Tokens(cTokenAnalyser& analyser, const std::string& text)
{
    analyser.SetText(text);
    std::vector<Token> tokens;
    // If NextToken never returned kTokenEnd, the loop still stops after 100 tokens instead of
    // hanging.
    for (int guard = 0; guard < 100; ++guard) {
        const int32_t cls = analyser.NextToken();
        if (cls == kTokenEnd)
            break;
        CString token;
        analyser.GetToken(token);
        tokens.emplace_back(cls, token);
    }
    return tokens;
}

std::vector<Token> Tokens(const std::string& text)
{
    cTokenAnalyser analyser;
    return Tokens(analyser, text);
}

TEST(TokenAnalyser, ReadsDatesWithAnySeparator)
{
    // Slash, dash, dot, comma, semicolon, space and CR LF all act as separators, and leading zeros
    // still give plain numbers.
    for (const char* text : {"2004/03/07", "2004-3-7", "2004.03.07", " 2004, 03;07\r\n"}) {
        SCOPED_TRACE(text);
        cTokenAnalyser analyser;
        analyser.SetText(text);
        std::vector<int32_t> numbers;
        while (analyser.NextToken() == kTokenNumber)
            numbers.push_back(analyser.GetNumber());
        EXPECT_EQ((std::vector<int32_t>{2004, 3, 7}), numbers);
        EXPECT_EQ(kTokenEnd, analyser.NextToken());  // and stays at the end
    }
}

TEST(TokenAnalyser, ClassifiesTokens)
{
    // Per these cases, only separators yield no tokens. A quote with no closing partner makes one
    // word running to the end of the text, inner spaces kept and trailing separators dropped.
    // Mixed quote characters give ordinary words split at separators.
    const struct {
        const char* text;
        std::vector<Token> expected;
    } cases[] = {
        {"", {}},
        {"/-., ;\n\r", {}},
        {"07 12a abc", {{kTokenNumber, "07"}, {kTokenWord, "12a"}, {kTokenWord, "abc"}}},
        {"\"hello world\" next", {{kTokenQuoted, "hello world"}, {kTokenWord, "next"}}},
        {"'a; b'", {{kTokenQuoted, "a; b"}}},
        {"\"\"", {{kTokenQuoted, ""}}},
        {"\"open end", {{kTokenWord, "\"open end"}}},        // no closing quote
        {"\"open end  ", {{kTokenWord, "\"open end"}}},      // trailing separators stay out
        {"\" x", {{kTokenWord, "\" x"}}},
        {"\"", {{kTokenWord, "\""}}},                        // a lone quote
        {"\"mixed' x\"", {{kTokenWord, "\"mixed'"}, {kTokenWord, "x\""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.expected, Tokens(c.text));
    }
}

TEST(TokenAnalyser, GetNumberReadsLeadingDigits)
{
    const struct {
        const char* token;
        int32_t number;
    } cases[] = {
        {"07", 7}, {"12a", 12}, {"abc", 0}, {"2147483647", 2147483647},
        {"99999999999999999999", std::numeric_limits<int32_t>::max()},  // saturated
        {"'42'", 42},                                                    // after the quotes are gone
    };
    // GetNumber reads the current token's leading digits: none gives 0, too many saturate at
    // INT32_MAX, and a quoted token is read without its quotes. A fresh analyser with no token
    // also gives 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        cTokenAnalyser analyser;
        analyser.SetText(c.token);
        analyser.NextToken();
        EXPECT_EQ(c.number, analyser.GetNumber());
    }
    cTokenAnalyser fresh;
    EXPECT_EQ(0, fresh.GetNumber());
}

TEST(TokenAnalyser, CountsLines)
{
    cTokenAnalyser analyser;
    analyser.SetText("\n\n2004\n\"a\nb\" x");
    // GetLine is one more than the line feeds consumed so far: 3 after "2004", 5 after the quoted
    // token that spans a line feed. SetText resets it to 1.
    EXPECT_EQ(1, analyser.GetLine());
    EXPECT_EQ(kTokenNumber, analyser.NextToken());
    EXPECT_EQ(3, analyser.GetLine());
    EXPECT_EQ(kTokenQuoted, analyser.NextToken());
    EXPECT_EQ(5, analyser.GetLine());  // the line feed inside the quotes counts
    analyser.SetText("1");
    EXPECT_EQ(1, analyser.GetLine());
}

TEST(TokenAnalyser, MatchesKeywordsWithoutCase)
{
    // A whole token matches a keyword regardless of case and is reported as written; "12" listed
    // as a keyword beats the number class, while "datax" is only a word.
    cTokenAnalyser analyser({"DATA", "Kasa", "12"});
    const std::vector<Token> expected = {{kTokenKeyword, "kasa"}, {kTokenKeyword, "data"}, {kTokenWord, "datax"},
                                         {kTokenKeyword, "12"}, {kTokenNumber, "13"}};
    EXPECT_EQ(expected, Tokens(analyser, "kasa data datax 12 13"));
    analyser.SetText("x Kasa");
    analyser.NextToken();
    analyser.NextToken();
    // The index is the keyword's position in the constructor's list, so "Kasa" is 1.
    EXPECT_EQ(1, analyser.GetKeywordIndex());
}

TEST(TokenAnalyser, TakesAnyBytes)
{
    // High bytes are negative chars here; a zero byte is an ordinary character.
    const char raw[] = "\xB2\xB3 \xB9\xFF\0" "12 \x80" "7";
    // sizeof raw - 1 drops only the literal's final terminator and keeps the embedded zero byte.
    const std::string text(raw, sizeof raw - 1);
    const std::vector<Token> expected = {{kTokenWord, "\xB2\xB3"},
                                         {kTokenWord, std::string("\xB9\xFF\0" "12", 5)},
                                         {kTokenWord, "\x80" "7"}};
    cTokenAnalyser analyser;
    EXPECT_EQ(expected, Tokens(analyser, text));
    analyser.SetText(text);
    analyser.NextToken();
    // The first token has no leading digit, so GetNumber gives 0.
    EXPECT_EQ(0, analyser.GetNumber());
}

TEST(TokenAnalyser, ReadsAPrinterClockReply)
{
    cTokenAnalyser analyser;
    // The trailing slash is a separator, so exactly the five numbers come back before the end.
    analyser.SetText("04;3;7;12;30;/");
    std::vector<int32_t> numbers;
    while (analyser.NextToken() == kTokenNumber)
        numbers.push_back(analyser.GetNumber());
    EXPECT_EQ((std::vector<int32_t>{4, 3, 7, 12, 30}), numbers);
}

}  // namespace
