/*
 * Checks the Elzab codec's pure builders and parsers byte for byte, comparing through Visible so
 * differing bytes show in failures. Multi-byte numbers are little-endian unless built with
 * ShortBigEndian, host text loses its control bytes and goes from Windows-1250 to code page 852,
 * and scaled amounts are refused when they do not fit their field.
 */
#include <gtest/gtest.h>

#include "ElzabFixture.h"
#include "drivers/elzab/ElzabCodec.h"

namespace {

// Offsets of the sale-line frame.
constexpr size_t kNameAt = 3, kQuantityAt = 32, kDecimalsAt = 36, kUnitAt = 37, kPriceAt = 41, kGroupAt = 46,
                 kValueAt = 47, kSaleLineSize = 51;

TEST(ElzabCodec, SaleLineBytes)
{
    ElzabSaleLine line;
    line.name = "Mleko";
    line.unit = "szt.";
    line.quantity = 15;
    line.decimals = 1;
    line.price = 333;
    line.group = 'B';
    line.value = 500;
    // 15, 333 and 500 each go out as four little-endian bytes (333 is 4D 01 00 00), and the
    // decimals count as a single byte.
    const CString expected = CString("\x1B\x06\x20") + "Mleko....." + CString(18, ' ') + "0" +
                             Bytes({15, 0, 0, 0, 1}) + "szt." + Bytes({0x4D, 1, 0, 0}) + "\x1B" + "B" +
                             Bytes({0xF4, 1, 0, 0});
    EXPECT_EQ(Visible(expected), Visible(BuildElzabSaleLine(line)));
}

TEST(ElzabCodec, NameField)
{
    struct Case {
        // The field is 28 bytes: Mleko and the four-letter name get five dots, the eleven-letter
        // name gets none, and longer names are cut at 28.
        CString name, field;
    } const cases[] = {
        {"Mleko", "Mleko....." + CString(18, ' ')},
        // Polish letters count as letters; spaces and dashes do not.
        {"\xBF\xF3\xB3w - 1", "\xBF\xF3\xB3w - 1....." + CString(15, ' ')},
        {"Chleb razowy", "Chleb razowy" + CString(16, ' ')},
        {"Ser zolty gouda plastry 150g extra", "Ser zolty gouda plastry 150g"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.field, ElzabNameField(c.name)) << c.name;
}

TEST(ElzabCodec, HostTextLosesControlBytesAndGoesToLatin2)
{
    EXPECT_EQ("a b \xA4\xBD", ConvertElzabText("a\x1B" "b\n\xA5\xAF"));
    ElzabSaleLine line;
    line.name = "A\x1B\x06";
    line.unit = "k\x0A";
    const CString frame = BuildElzabSaleLine(line);
    ASSERT_EQ(kSaleLineSize, frame.size());
    // ESC and 0x06 in the name must not reach the frame, and the unit's newline becomes a space.
    EXPECT_EQ(CString::npos, frame.substr(kNameAt, kQuantityAt - kNameAt).find_first_of("\x1B\x06"));
    EXPECT_EQ("k   ", frame.substr(kUnitAt, 4));
}

// The 18 Polish letters in the order ą ć ę ł ń ó ś ź ż Ą Ć Ę Ł Ń Ó Ś Ź Ż: Windows-1250 from
// the host, code page 852 to the printer.
TEST(ElzabCodec, PolishLettersGoToLatin2)
{
    EXPECT_EQ("\xA5\x86\xA9\x88\xE4\xA2\x98\xAB\xBE\xA4\x8F\xA8\x9D\xE3\xE0\x97\x8D\xBD",
              ConvertElzabText("\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF"));
}

TEST(ElzabCodec, SmallFrames)
{
    struct Case {
        CString built, bytes;
    } const cases[] = {
        {BuildElzabPackagingLine(12, 3, 50), Bytes({0x1B, 0x17, 0x20, 'S', 12, 0, 3, 0, 50, 0, 0, 0})},
        {BuildElzabClockMove(-7), Bytes({0, 0, 7})},
        {BuildElzabClockMove(45), Bytes({1, 4, 5})},
        {BuildElzabClockMove(0), Bytes({1, 0, 0})},
        {BuildElzabReportDates({2024, 3, 1}, {2025, 12, 31}), Bytes({2, 4, 0, 3, 0, 1, 2, 5, 1, 2, 3, 1})},
        {BuildElzabDisplayText("Razem: 12,50 z\xB3"), CString("Razem: 12\x0A\x1BS")},
        {BuildElzabBeginData("01", " A"), CString("01 A")},
        {BuildElzabFooterLine("4Zapraszamy"), CString("\x1B\x09" "4Zapraszamy\x0A")},
        {ElzabFrame().ShortBigEndian(0x1234).Short(0x1234).Long(0x01020304).Bytes(),
         Bytes({0x12, 0x34, 0x34, 0x12, 4, 3, 2, 1})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Visible(c.bytes), Visible(c.built));
}

TEST(ElzabCodec, FooterLineIsCutToTheFrame)
{
    const CString frame = BuildElzabFooterLine("4" + CString(1500, 'x'));
    // The 1500-x footer is cut so the frame fills kElzabFrameCapacity and still ends with its 0A.
    EXPECT_EQ(kElzabFrameCapacity, frame.size());
    EXPECT_EQ('\x0A', frame.back());
    ElzabFrame full;
    // A byte past capacity sets Overflowed but is not stored.
    full.Text(CString(kElzabFrameCapacity, 'x'), false).Byte(1);
    EXPECT_TRUE(full.Overflowed());
    EXPECT_EQ(kElzabFrameCapacity, full.Bytes().size());
}

TEST(ElzabCodec, ScaledAmountsFitTheirField)
{
    int32_t scaled = 0;
    EXPECT_TRUE(ElzabScaled(1.5, 1, &scaled));
    EXPECT_EQ(15, scaled);
    EXPECT_TRUE(ElzabGrosze(CDecimal(9999999.99, 7, 2), &scaled));
    EXPECT_EQ(999999999, scaled);
    // 21474836.47 scaled by 100 is 2147483647, the largest int32_t; one grosz more overflows.
    EXPECT_TRUE(ElzabScaled(21474836.47, 2, &scaled));
    EXPECT_FALSE(ElzabScaled(21474836.48, 2, &scaled));
    EXPECT_FALSE(ElzabGrosze(CDecimal(-1, 7, 2), &scaled));
    uint16_t number = 0;
    // Only the leading digits count: 0012 gives 12, while 65536 is past 16 bits and a leading
    // minus is refused.
    EXPECT_TRUE(ElzabPackagingNumber("0012 Butelka zwrotna", &number));
    EXPECT_EQ(12, number);
    EXPECT_FALSE(ElzabPackagingNumber("65536", &number));
    EXPECT_FALSE(ElzabPackagingNumber("-3 skrzynka", &number));
}

TEST(ElzabCodec, ClockReply)
{
    DateTime moment;
    // Ten digit bytes YY MM DD HH MM; seconds come back 0, 95 reads as 1995 and 07 as 2007.
    ASSERT_TRUE(ParseElzabClock(Bytes({9, 5, 1, 2, 3, 1, 2, 3, 5, 9}), &moment));
    EXPECT_EQ((DateTime{1995, 12, 31, 23, 59, 0}), moment);
    ASSERT_TRUE(ParseElzabClock(Bytes({0, 7, 0, 6, 1, 5, 0, 8, 0, 5}), &moment));
    EXPECT_EQ((DateTime{2007, 6, 15, 8, 5, 0}), moment);
    // Refused: nine bytes, month 13, 30 February, hour 24, and an ASCII '0' where a digit value
    // belongs.
    for (const CString& bad : {Bytes({0, 7, 0, 6, 1, 5, 0, 8, 0}), Bytes({0, 7, 1, 3, 1, 5, 0, 8, 0, 5}),
                               Bytes({0, 7, 0, 2, 3, 0, 0, 8, 0, 5}), Bytes({0, 7, 0, 6, 1, 5, 2, 4, 0, 5}),
                               Bytes({0, 7, 0, 6, 1, 5, 0, 8, '0', 5})})
        EXPECT_FALSE(ParseElzabClock(bad, &moment)) << Visible(bad);
}

TEST(ElzabCodec, VatTables)
{
    // One byte per letter; 0xFF leaves C out, so D is the third entry, and a fourth entry keyed
    // 0x05 with rate -1 follows.
    const auto basic = ParseElzabBasicRates(Bytes({23, 8, 0xFF, 0}));
    ASSERT_EQ(4u, basic.size());
    EXPECT_EQ('A', basic[0].key);
    EXPECT_EQ(8, basic[1].rate);
    EXPECT_EQ('D', basic[2].key);
    EXPECT_EQ('\x05', basic[3].key);
    EXPECT_EQ(-1, basic[3].rate);

    // Extended rates are big-endian hundredths: 08 FC is 2300, so 23%; 01 F4 gives 5% and 02 58
    // gives 6%; the B pair starting with FF gives no entry.
    const auto extended = ParseElzabExtendedRates(Bytes({0x08, 0xFC, 0xFF, 0, 0x01, 0xF4, 0, 0, 0x02, 0x58, 0xFF, 0x10}));
    ASSERT_EQ(5u, extended.size());
    const char keys[] = {'A', 'C', 'D', '\x05', '\x06'};
    const int rates[] = {23, 5, 0, -1, 6};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(keys[i], extended[i].key) << i;
        EXPECT_EQ(rates[i], extended[i].rate) << i;
    }
}

TEST(ElzabCodec, FirstSetStatusBitNamesTheMessage)
{
    struct Case {
        int statusByte;
        uint8_t value;
        int32_t message;
    } const cases[] = {
        {1, 0x0A, 57693}, {1, 0x08, 57691}, {1, 0x01, 57694}, {1, 0x80, 57689}, {1, 0x00, 0},
        {2, 0x01, 0},     {2, 0x42, 57695}, {2, 0x40, 57700}, {2, 0x10, 57698}, {2, 0x80, 57689},
    };
    // Byte 1 value 0x0A names another message than 0x08 alone, and byte 2 value 0x42 another than
    // 0x40, so the lower set bit decides; byte 2's 0x01 and a zero byte give 0.
    for (const Case& c : cases)
        EXPECT_EQ(c.message, ElzabStatusMessage(c.statusByte, c.value)) << c.statusByte << " " << int(c.value);
}

}  // namespace
