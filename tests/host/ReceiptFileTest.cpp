/*
 * Tests ParseReceipt, which turns tab-separated receipt text into ReceiptItem records that keep
 * their source line numbers. Parsed expects success; ErrorOf expects failure and checks that the
 * vector passed in still holds its one placeholder, so a failed parse leaves the output alone. The
 * cases cover a leading UTF-8 byte-order mark, CRLF and LF endings, blank and comment lines,
 * trimmed fields, comma decimals, an optional sixth field, and error messages that name the line
 * and quote the bad field, cut short when it is long.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReceiptFile.h"

namespace {

std::vector<ReceiptItem> Parsed(const std::string& text)
{
    std::vector<ReceiptItem> items;
    std::string error;
    EXPECT_TRUE(ParseReceipt(text, &items, &error)) << error;
    return items;
}

std::string ErrorOf(const std::string& text)
{
    // The one default item lets the check below detect any write to the vector.
    std::vector<ReceiptItem> items(1);
    std::string error;
    EXPECT_FALSE(ParseReceipt(text, &items, &error)) << text;
    EXPECT_EQ(1u, items.size()) << "the items given were changed";
    return error;
}

TEST(ReceiptFile, ReadsItemsWithTheirLineNumbers)
{
    const std::string text =
        "\xEF\xBB\xBF# name\tunit\tquantity\tprice\trate\tdiscount\r\n"
        "Chleb żytni\tszt\t1\t4.50\t8\r\n"
        "\n"
        "   \t \n"
        "  # a comment after blanks\n"
        "Ser #3 gouda\tkg\t0,255\t39.90\t5\t1.5\n"
        " Kaucja \t szt \t 2 \t 0.50 \t -2 \t 0 \n"
        "Bez VAT\t\t1\t2\t-1";  // no line end at the end, empty unit
    const std::vector<ReceiptItem> items = Parsed(text);
    ASSERT_EQ(4u, items.size());

    // Lines are counted from 1, including blank lines, comment lines and the line that holds the
    // byte-order mark.
    EXPECT_EQ(2, items[0].line);
    EXPECT_EQ("Chleb żytni", items[0].name);
    EXPECT_EQ("szt", items[0].unit);
    EXPECT_DOUBLE_EQ(1, items[0].quantity);
    EXPECT_DOUBLE_EQ(4.5, items[0].price);
    EXPECT_EQ(8, items[0].rate);
    // A missing sixth field reads as a discount of 0.
    EXPECT_DOUBLE_EQ(0, items[0].discount);

    EXPECT_EQ(6, items[1].line);
    EXPECT_EQ("Ser #3 gouda", items[1].name);
    // "0,255" with a decimal comma gives 0.255.
    EXPECT_DOUBLE_EQ(0.255, items[1].quantity);
    EXPECT_DOUBLE_EQ(39.9, items[1].price);
    EXPECT_DOUBLE_EQ(1.5, items[1].discount);

    EXPECT_EQ(7, items[2].line);
    // Spaces around each field are trimmed, so " Kaucja " gives "Kaucja".
    EXPECT_EQ("Kaucja", items[2].name);
    EXPECT_EQ("szt", items[2].unit);
    EXPECT_EQ(-2, items[2].rate);

    EXPECT_EQ(8, items[3].line);
    EXPECT_EQ("", items[3].unit);
    // Negative rates are passed through unchanged.
    EXPECT_EQ(-1, items[3].rate);
}

TEST(ReceiptFile, NothingButCommentsIsAnEmptyReceipt)
{
    EXPECT_TRUE(Parsed("").empty());
    EXPECT_TRUE(Parsed("# only\n\n\r\n").empty());
}

// The value's sign and size are the module's to judge; the parser wants numbers.
TEST(ReceiptFile, NegativeAndZeroValuesReachTheModule)
{
    const std::vector<ReceiptItem> items = Parsed("A\tszt\t0\t-1.25\t0\t-3\n");
    ASSERT_EQ(1u, items.size());
    EXPECT_DOUBLE_EQ(0, items[0].quantity);
    EXPECT_DOUBLE_EQ(-1.25, items[0].price);
    EXPECT_DOUBLE_EQ(-3, items[0].discount);
}

TEST(ReceiptFile, AMalformedLineIsNamedByItsNumber)
{
    const std::string good = "# items\nChleb\tszt\t1\t4.50\t8\n\n";  // lines 1-3
    const struct {
        const char* line;
        // "found N" counts tab-separated fields: spaces give 1, five or six are needed. Two tabs
        // shift "szt" into the quantity. "1." and "1e3" are refused, and the rate must be a whole
        // number.
        const char* problem;
    } cases[] = {
        {"Chleb szt 1 4.50 8", "found 1"},
        {"Chleb\tszt\t1\t4.50", "found 4"},
        {"Chleb\tszt\t1\t4.50\t8\t0\tx", "found 7"},
        {"Chleb\t\tszt\t1\t4.50\t8", "the quantity \"szt\""},  // two tabs: an empty unit
        {"\tszt\t1\t4.50\t8", "the name is empty"},
        {"Chleb\tszt\tjeden\t4.50\t8", "the quantity \"jeden\""},
        {"Chleb\tszt\t1.\t4.50\t8", "the quantity \"1.\""},
        {"Chleb\tszt\t1\t4.50 zł\t8", "the price \"4.50 zł\""},
        {"Chleb\tszt\t1\t1e3\t8", "the price \"1e3\""},
        {"Chleb\tszt\t1\t4.50\t8%", "the rate \"8%\""},
        {"Chleb\tszt\t1\t4.50\t8.5", "the rate \"8.5\""},
        {"Chleb\tszt\t1\t4.50\t8\t10%", "the discount \"10%\""},
        {"Chleb \xBF" "ytni\tszt\t1\t4.50\t8", "not UTF-8"},  // Windows-1250 bytes
    };
    for (const auto& c : cases) {
        const std::string error = ErrorOf(good + c.line + "\nMleko\tl\t1\t3\t5\n");
        EXPECT_EQ(0u, error.find("line 4: ")) << error;
        EXPECT_NE(std::string::npos, error.find(c.problem)) << error;
    }
}

// A field of megabytes is named by its start and size, not copied into the message.
TEST(ReceiptFile, AnOverlongFieldIsShownCut)
{
    // 2 bytes for the letter plus 5000 give the 5002 in the message, and the quote keeps the first
    // 40 bytes followed by "...".
    const std::string quantity = "\xC5\xBC" + std::string(5000, 'x');  // starts with "ż"
    const std::string error = ErrorOf("Chleb\tszt\t" + quantity + "\t4.50\t8\n");
    EXPECT_NE(std::string::npos, error.find("the quantity \"" + quantity.substr(0, 40) + "...\" (5002 bytes)")) << error;
    EXPECT_LT(error.size(), 200u);
    // Byte 40 falls inside a two-byte letter, so the quote stops at 39 bytes rather than split the
    // letter.
    const std::string cutInLetter = std::string(39, 'x') + "\xC5\xBC" + "y";
    EXPECT_NE(std::string::npos, ErrorOf("A\tszt\t" + cutInLetter + "\t1\t8\n").find("\"" + std::string(39, 'x') + "...\""));
}

}  // namespace
