// The TP Line wire format: frames and their check, BCD fields, the item record, display
// and header lines, and what the printer's replies hold.
#include <gtest/gtest.h>

#include "PosnetFixture.h"
#include "core/MessageIds.h"
#include "drivers/tpline/TpLineCodec.h"
#include "drivers/tpline/TpLineCommands.h"
#include "drivers/tpline/TpLineErrors.h"
#include "drivers/tpline/TpLineReplies.h"

namespace {

// Each int is narrowed to char, so zero bytes and values above 0x7F can be written as plain
// numbers.
CString Bytes(std::initializer_list<int> values)
{
    CString out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

TEST(TpLineCodec, FramesCarryTheSumOfEachByteAndItsPosition)
{
    // A frame is 0x1B 0x43, the code, the data, then a check byte. The check starts at code+0x61
    // and adds each data byte plus its position, counted from 3, modulo 256. For code 0x17 with
    // data 05: 0x17+0x61 = 0x78, plus 0x05+3 gives 0x80.
    struct Case {
        uint8_t code;
        CString data, frame;
    } const cases[] = {
        {0x40, "", Bytes({0x1B, 0x43, 0x40, 0xA1})},  // the daily report
        {0x17, Bytes({0x05}), Bytes({0x1B, 0x43, 0x17, 0x05, 0x80})},
        // 0x82+0x61, then 01+3, 'A'+4, 'B'+5: 0xE3 + 0x04 + 0x45 + 0x47 wraps to 0x73.
        {0x82, Bytes({0x01, 'A', 'B'}), Bytes({0x1B, 0x43, 0x82, 0x01, 'A', 'B', 0x73})},
        // High bytes and long data wrap modulo 256: 0xFF+0x61 = 0x60, +0xFF+3 = 0x62.
        {0xFF, Bytes({0xFF}), Bytes({0x1B, 0x43, 0xFF, 0xFF, 0x62})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Visible(c.frame), Visible(BuildTpLineFrame(c.code, c.data))) << int(c.code);
}

TEST(TpLineCodec, BcdBytesAndDigitFields)
{
    // TpLineBcd packs 0 to 99 into two decimal nibbles, so 42 becomes 0x42; TpLineFromBcd returns
    // -1 when either nibble is above 9, as with 0x4A and 0xFF.
    EXPECT_EQ('\x00', TpLineBcd(0));
    EXPECT_EQ('\x07', TpLineBcd(7));
    EXPECT_EQ('\x99', TpLineBcd(99));
    EXPECT_EQ(42, TpLineFromBcd('\x42'));
    EXPECT_EQ(-1, TpLineFromBcd('\x4A'));
    EXPECT_EQ(-1, TpLineFromBcd('\xFF'));
    CString packed;
    // The digits are right-aligned into the given number of bytes with zero nibbles in front, so
    // "12345" in 3 bytes gives 01 23 45. Too many digits, or any non-digit, returns false.
    ASSERT_TRUE(PackTpLineDigits("12345", 3, &packed));
    EXPECT_EQ(Bytes({0x01, 0x23, 0x45}), packed);
    EXPECT_FALSE(PackTpLineDigits("1234567", 3, &packed));
    EXPECT_FALSE(PackTpLineDigits("12a4", 3, &packed));
}

TEST(TpLineCommands, ItemRecordHoldsTenDigitQuantityAndPriceGroupAndName)
{
    // The first five bytes hold the quantity as ten BCD digits with five decimals (2 gives 00 00
    // 20 00 00). The next five hold the price with two decimals (39.90 gives 00 00 00 39 90). Then
    // comes the group as the letter's offset from '@' ('B' gives 2), two bytes every case shares,
    // and the name.
    struct Case {
        double quantity, price;
        char letter;
        CString expected;  // the thirteen fixed bytes
    } const cases[] = {
        // 2.00000 and 5.00: the digits at each value's own precision.
        {2, 5.00, 'B', Bytes({0, 0, 0x20, 0, 0, 0, 0, 0, 0x05, 0x00, 2, 0, 0x04})},
        {0.255, 39.90, 'A', Bytes({0, 0, 0x02, 0x55, 0x00, 0, 0, 0, 0x39, 0x90, 1, 0, 0x04})},
        {99999.99999, 99999999.99, '@',
         Bytes({0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0, 0, 0x04})},
        {1, 1, 'F', Bytes({0, 0, 0x10, 0, 0, 0, 0, 0, 0x01, 0x00, 6, 0, 0x04})},
    };
    for (const Case& c : cases) {
        CString data;
        ASSERT_TRUE(BuildTpLineItem(CDecimal(c.quantity, 5, 5), CDecimal(c.price, 8, 2), c.letter, "Chl\x92", &data));
        EXPECT_EQ(Visible(c.expected + "Chl\x92"), Visible(data)) << c.quantity;
    }
    // A value with more digits than its field is not sent at all.
    CDecimal tooLarge(99999999.99, 8, 2);
    tooLarge *= 10.0;  // a product keeps its digits: eleven now
    // The marker shows that neither failed build touches the output.
    CString data = "untouched";
    EXPECT_FALSE(BuildTpLineItem(CDecimal(1, 5, 5), tooLarge, 'A', "X", &data));
    EXPECT_FALSE(BuildTpLineItem(CDecimal(1, 5, 5), CDecimal(1e12, 8, 2), 'A', "X", &data));  // not valid
    EXPECT_EQ("untouched", data);
}

TEST(TpLineCommands, NamesAndLinesAreCutCleanedAndInMazovia)
{
    // ą ć ę ł ń ó ś ż ź Ą Ć Ę Ł Ń Ó Ś Ż Ź
    const CString windows = "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\xBF\x9F\xA5\xC6\xCA\xA3\xD1\xD3\x8C\xAF\x8F";
    // The two strings pair byte for byte: with its last argument true, TpLineDeviceText maps each
    // byte of the first to the matching byte of the second, and with it false it leaves the text
    // as it is.
    const CString mazovia = "\x86\x8D\x91\x92\xA4\xA2\x9E\xA6\xA7\x8F\x95\x90\x9C\xA5\xA3\x98\xA0\xA1";
    EXPECT_EQ(Visible(mazovia), Visible(TpLineDeviceText(windows, 40, true)));
    EXPECT_EQ(Visible(windows), Visible(TpLineDeviceText(windows, 40, false)));
    // Control bytes such as CR and ESC become spaces, and text past the limit is cut, so 45
    // characters become 40.
    EXPECT_EQ("a b c", TpLineDeviceText("a\rb\x1B"
                                        "c",
                                        40, true));
    EXPECT_EQ(CString(40, 'x'), TpLineDeviceText(CString(45, 'x'), 40, true));
}

TEST(TpLineCommands, DisplayLinesAreTwentyBlankFilledCharacters)
{
    // A display line is the line-number byte followed by exactly twenty characters: five letters
    // get fifteen blanks, and twenty-five are cut to twenty.
    EXPECT_EQ(CString("\x01"
                      "Hello") +
                  CString(15, ' '),
              BuildTpLineDisplayLine(1, "Hello"));
    EXPECT_EQ(CString("\x02") + CString(20, 'y'), BuildTpLineDisplayLine(2, CString(25, 'y')));
}

TEST(TpLineCommands, SmallFieldsAndTheirLimits)
{
    EXPECT_EQ(Bytes({3, 0x01, 0x05}) + "Sklep", BuildTpLineTextLine(3, "Sklep"));
    EXPECT_EQ(Bytes({0x09, 0x05, 0x00}), BuildTpLineClock(9, 5));
    // Report dates go out as day, month and the year's last two digits, all BCD, so 1 February
    // 2024 gives 01 02 24.
    EXPECT_EQ(Bytes({0x01, 0x02, 0x24, 0x31, 0x12, 0x25}),
              BuildTpLineReportDates(DateTime{2024, 2, 1}, DateTime{2025, 12, 31}));
    struct Case {
        const char* what;
        bool built;
        CString data, expected;
    };
    CString numbers, tooLarge, negative, till, tillShort, tillLetters, cashier, cashierLong;
    // Each builder runs while the array is built, keeping its result and its output side by side.
    // Report numbers take two BCD bytes each, so 10000 and -1 fail. A cashier fits one BCD byte,
    // so "123" fails.
    const Case cases[] = {
        {"numbers 1-9999", BuildTpLineReportNumbers(1, 9999, &numbers), numbers, Bytes({0x00, 0x01, 0x99, 0x99})},
        {"number 10000", BuildTpLineReportNumbers(1, 10000, &tooLarge), tooLarge, ""},
        {"number -1", BuildTpLineReportNumbers(-1, 5, &negative), negative, ""},
        {"till 1234", BuildTpLineTillNumber("1234", &till), till, Bytes({0x12, 0x34})},
        {"till 7", BuildTpLineTillNumber("7", &tillShort), tillShort, Bytes({0x07, 0x00})},
        {"till 12a", BuildTpLineTillNumber("12a", &tillLetters), tillLetters, ""},
        {"cashier 5", BuildTpLineCashier("5", &cashier), cashier, Bytes({0x05})},
        {"cashier 123", BuildTpLineCashier("123", &cashierLong), cashierLong, ""},
    };
    for (const Case& c : cases) {
        // A builder must succeed exactly when a non-empty output is expected.
        EXPECT_EQ(!c.expected.empty(), c.built) << c.what;
        EXPECT_EQ(Visible(c.expected), Visible(c.data)) << c.what;
    }
}

TEST(TpLineCommands, DiscountsAsTenOrFourDigits)
{
    CString data;
    // An amount discount is ten BCD digits with two decimals, so 9.99 gives 00 00 00 09 99. A
    // percentage is four digits with two decimals: 10 gives 10 00 and 2.5 gives 02 50.
    ASSERT_TRUE(BuildTpLineAmountDiscount(CDecimal(9.99, 8, 2), &data));
    EXPECT_EQ(Bytes({0, 0, 0, 0x09, 0x99}), data);
    ASSERT_TRUE(BuildTpLinePercentDiscount(CDecimal(10, 2, 8), &data));
    EXPECT_EQ(Bytes({0x10, 0x00}), data);
    ASSERT_TRUE(BuildTpLinePercentDiscount(CDecimal(2.5, 2, 8), &data));
    EXPECT_EQ(Bytes({0x02, 0x50}), data);
    // A third decimal would be lost on the way.
    EXPECT_FALSE(BuildTpLinePercentDiscount(CDecimal(2.125, 2, 8), &data));
}

TEST(TpLineReplies, ClockFieldsAndTheCentury)
{
    // The reply is day, month, two-digit year, a byte every case sets to 0, then hour, minute and
    // second, all BCD. Year 89 reads as 2089 and 90 as 1990. The day must exist in its month, leap
    // years included, so 29 February passes for 2024 and 2000 but not 2025.
    struct Case {
        CString reply;
        bool parsed;
        DateTime moment;
    } const cases[] = {
        {Bytes({0x07, 0x03, 0x24, 0x00, 0x10, 0x30, 0x05}), true, DateTime{2024, 3, 7, 10, 30, 5}},
        {Bytes({0x31, 0x12, 0x89, 0x55, 0x23, 0x59, 0x59}), true, DateTime{2089, 12, 31, 23, 59, 59}},
        {Bytes({0x01, 0x01, 0x90, 0x00, 0x00, 0x00, 0x00}), true, DateTime{1990, 1, 1, 0, 0, 0}},
        {Bytes({0x01, 0x13, 0x24, 0x00, 0x00, 0x00, 0x00}), false, DateTime{}},  // month 13
        {Bytes({0x31, 0x02, 0x24, 0x00, 0x12, 0x00, 0x00}), false, DateTime{}},  // 31 February
        {Bytes({0x31, 0x04, 0x25, 0x00, 0x12, 0x00, 0x00}), false, DateTime{}},  // 31 April
        {Bytes({0x29, 0x02, 0x25, 0x00, 0x12, 0x00, 0x00}), false, DateTime{}},  // 29 February 2025
        {Bytes({0x29, 0x02, 0x24, 0x00, 0x12, 0x00, 0x00}), true, DateTime{2024, 2, 29, 12, 0, 0}},
        {Bytes({0x29, 0x02, 0x00, 0x00, 0x12, 0x00, 0x00}), true, DateTime{2000, 2, 29, 12, 0, 0}},
        {Bytes({0x31, 0x01, 0x24, 0x00, 0x12, 0x00, 0x00}), true, DateTime{2024, 1, 31, 12, 0, 0}},
        {Bytes({0x01, 0x01, 0x24, 0x00, 0x0A, 0x00, 0x00}), false, DateTime{}},  // no BCD
        {Bytes({0x01, 0x01, 0x24}), false, DateTime{}},
    };
    for (const Case& c : cases) {
        DateTime moment;
        EXPECT_EQ(c.parsed, ParseTpLineClock(c.reply, &moment)) << Visible(c.reply);
        // The moment is compared only after a successful parse; after a failure its contents are
        // not checked.
        if (c.parsed) {
            EXPECT_EQ(c.moment, moment) << Visible(c.reply);
        }
    }
}

TEST(TpLineReplies, RateRecordGroupsAreBytesThreeToEightCountedFromZero)
{
    // Bytes 2 and 9 hold rates too, so reading one byte early or late shows.
    const CString record = Bytes({0x01, 0x05, 0x11, 0x23, 0x08, 0xFF, 0x05, 0x00, 0x23, 0x33});
    // Bytes 3 to 8 each hold one group's rate in BCD, and 0xFF marks an unused group as
    // kTpLineUnusedGroup.
    std::array<int32_t, kTpLineGroupCount> rates{};
    ASSERT_TRUE(ParseTpLineRateRecord(record, &rates));
    EXPECT_EQ((std::array<int32_t, kTpLineGroupCount>{23, 8, kTpLineUnusedGroup, 5, 0, 23}), rates);
    // A non-BCD rate byte, or a record too short to reach byte 8, fails.
    EXPECT_FALSE(ParseTpLineRateRecord(Bytes({0, 0, 0, 0x2A, 0, 0, 0, 0, 0, 0}), &rates));
    EXPECT_FALSE(ParseTpLineRateRecord(Bytes({0, 0, 0, 0x22}), &rates));
    // TpLineReplyText takes at most the given number of bytes and stops at the first zero byte, so
    // the padded reply gives "TPM 1.0" and thirteen letters are cut to ten.
    EXPECT_EQ("TPM 1.0", TpLineReplyText(CString("TPM 1.0\0\0\0XYZ", 13), 10));
    EXPECT_EQ("ABCDEFGHIJ", TpLineReplyText("ABCDEFGHIJKLM", 10));
}

TEST(TpLineErrors, StatusesToMessages)
{
    // Statuses with no entry of their own, among them 13, 23, 36, 41, 44 and 255, map to
    // kMsgUnknownError.
    struct Case {
        uint8_t status;
        int32_t id;
    } const cases[] = {
        {1, 57704},
        {3, 57706},
        {4, 57707},
        {12, 57715},
        {13, kMsgUnknownError},
        {14, 57716},
        {16, 57717},
        {17, 57718},
        {19, 57719},
        {22, 57721},
        {23, kMsgUnknownError},
        {30, 57723},
        {32, 57725},
        {36, kMsgUnknownError},
        {37, 57726},
        {40, 57729},
        {41, kMsgUnknownError},
        {43, 57731},
        {44, kMsgUnknownError},
        {255, kMsgUnknownError},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.id, TpLineStatusMessageId(c.status)) << int(c.status);
}

}  // namespace
