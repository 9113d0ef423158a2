/*
 * Checks the Posnet reply parsers against tables of inputs and expected results. The cases cover
 * status bytes, the error code after "1#X", device codes mapped to message ids, the VAT rate
 * table, the receipt number, the clock and the printer id. Replies are built by fixture helpers. A
 * last test feeds every parser pseudo-random bytes and checks only that each result stays within
 * its bounds.
 */
#include <gtest/gtest.h>

#include "PosnetFixture.h"
#include "drivers/posnet/PosnetErrors.h"
#include "drivers/posnet/PosnetReplies.h"

namespace {

// A byte passes only with bit 0x04 set plus 0x20 or 0x40. 0x24 passes, 0x60 lacks 0x04, 0x04 alone
// lacks both, and 0x9B has none of the three.
TEST(PosnetReplies, StatusByteNeedsBit04AndOneOf20And40)
{
    struct Case {
        uint8_t status;
        bool ok;
    } const cases[] = {
        {0x64, true}, {0x24, true}, {0x44, true}, {0xFF, true},
        {0x60, false}, {0x04, false}, {0x00, false}, {0x20, false}, {0x9B, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.ok, IsPosnetStatusOk(c.status)) << std::hex << int(c.status);
}

// Bit 0x04 plays no part here: 0x40 alone is a status byte, while 0x04 alone and 0x80 are not.
TEST(PosnetReplies, ByteWithout20Or40IsNoStatus)
{
    struct Case {
        uint8_t byte;
        bool status;
    } const cases[] = {{0x60, true}, {0x24, true}, {0x40, true}, {0x80, false}, {0x9B, false}, {0x04, false}};
    for (const Case& c : cases)
        EXPECT_EQ(c.status, IsPosnetStatusByte(c.byte)) << std::hex << int(c.byte);
}

// The code is the decimal number after the first "1#X", kept in a uint8_t, so 300 becomes 300 −
// 256 = 44. Noise before the marker is skipped. A missing marker, no digits, letters, or a "1#X"
// appended after Unchecked's frame give no code.
TEST(PosnetReplies, ErrorCodeFollowsTheFirst1X)
{
    struct Case {
        const char* what;
        CString reply;
        bool found;
        int code;
    } const cases[] = {
        {"simulator reply", ErrorReply(52), true, 52},
        {"code zero", ErrorReply(0), true, 0},
        {"low 8 bits kept", Unchecked("1#X300;0/"), true, 44},
        {"noise before", Unchecked("xx1#X7;0/"), true, 7},
        {"no 1#X", Unchecked("#X7;0/"), false, 0},
        {"no digits", Unchecked("1#X;0/"), false, 0},
        {"letters", Unchecked("1#Xab;0/"), false, 0},
        {"1#X only after the frame end", Unchecked("0/") + "1#X5;", false, 0},
        {"empty", "", false, 0},
    };
    for (const Case& c : cases) {
        // 0xEE marks an untouched output. The code is compared only when one is expected, so what
        // a failed parse leaves there is not checked.
        uint8_t code = 0xEE;
        EXPECT_EQ(c.found, ParsePosnetErrorCode(c.reply, &code)) << c.what;
        if (c.found) {
            EXPECT_EQ(c.code, code) << c.what;
        }
    }
}

// The rows fit ranges: 0–40 count up from 57733 (40 gives 57773), 41–51 give 57843–57853, 82 and
// 83 give 57854 and 57855, and 90–98 give 57856–57864. The other listed codes, 52 to 255, all give
// 57686.
TEST(PosnetReplies, DeviceCodesMapByRanges)
{
    struct Case {
        int code;
        int32_t id;
    } const cases[] = {
        {0, 57733},  {1, 57734},  {40, 57773}, {41, 57843}, {51, 57853}, {52, 57686}, {81, 57686},
        {82, 57854}, {83, 57855}, {84, 57686}, {89, 57686}, {90, 57856}, {98, 57864}, {99, 57686},
        {255, 57686},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.id, PosnetErrorMessageId(static_cast<uint8_t>(c.code))) << c.code;
}

TEST(PosnetReplies, VatRatesFromTheStatusReply)
{
    // Both 99 entries are dropped but keep their letters' places. So the 3 in the fifth slot is E,
    // and D and F are missing.
    const CString reply = StatusReply(StatusInfo{0, false, {22, 7, 0, 99, 3, 99}, 5});
    ASSERT_EQ(6, CountPosnetVatRates(reply));
    const std::vector<PosnetVatRate> rates = ParsePosnetVatRates(reply, 6);
    ASSERT_EQ(4u, rates.size());
    const char letters[] = "ABCE";
    const int values[] = {22, 7, 0, 3};
    for (size_t i = 0; i < rates.size(); ++i) {
        EXPECT_EQ(letters[i], rates[i].letter);
        EXPECT_EQ(values[i], rates[i].rate);
    }
}

// Every expected count equals the slashes halved, rounded down, less two: none gives −2, five give
// 0, eleven give 3 and twenty-one give 8. Storing stops at a non-number, skips 99 and ends at
// letter F, so 8 counted rates store 6.
TEST(PosnetReplies, VatRatesOfOddReplies)
{
    struct Case {
        const char* what;
        CString reply;
        int32_t count;
        size_t stored;
    } const cases[] = {
        {"no slash", Unchecked("1#X0;0"), -2, 0},
        {"five slashes", Unchecked("1#X0;0/22.00/7.00/1/2/"), 0, 0},
        {"rates without decimals", Unchecked("1#X0;0/22/7/99/5/0/0/1/2/3/4/5/6"), 4, 3},
        {"a word stops the table", Unchecked("1#X0;0/22.00/xx.00/7.00/1/2/3/4/5/6/7/8"), 3, 1},
        {"beyond six letters", Unchecked("0/1/2/3/4/5/6/7/8/9/10/11/12/13/14/15/16/17/18/19/20/"), 8, 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.count, CountPosnetVatRates(c.reply)) << c.what;
        const std::vector<PosnetVatRate> rates = ParsePosnetVatRates(c.reply, CountPosnetVatRates(c.reply));
        EXPECT_EQ(c.stored, rates.size()) << c.what;
        for (const PosnetVatRate& rate : rates)
            EXPECT_TRUE(rate.letter >= 'A' && rate.letter <= 'F') << c.what;
    }
}

// The number starts after slash number slashes / 2 − 1, so five slashes start it after the first
// and one slash fails. A failure writes 0 over the −5. Non-digits give 0 but still count as found,
// and too large a value saturates at 2147483647.
TEST(PosnetReplies, ReceiptNumberAfterHalfTheSlashesLessOne)
{
    struct Case {
        const char* what;
        CString reply;
        bool found;
        int32_t number;
    } const cases[] = {
        {"simulator reply", StatusReply(StatusInfo{0, false, {23, 8, 5, 0, 99, 99}, 1234}), true, 1234},
        {"five slashes: after the first", Unchecked("1#X0;0/17/x/y/z/w"), true, 17},
        {"two slashes: from the start", Unchecked("9/1/"), true, 0},
        {"one slash", Unchecked("1#X0;0/5"), false, 0},
        {"no slash", Unchecked("1#X0;0"), false, 0},
        {"not a number", Unchecked("0/abc/x/y/z/"), true, 0},
        {"too large", Unchecked("0/99999999999/x/y/z/"), true, 2147483647},
    };
    for (const Case& c : cases) {
        int32_t number = -5;
        EXPECT_EQ(c.found, ParsePosnetReceiptNumber(c.reply, &number)) << c.what;
        EXPECT_EQ(c.number, number) << c.what;
    }
}

// Two-digit years below 90 become 20xx and from 90 on 19xx (89 gives 2089, 90 gives 1990). Seconds
// are never kept, so five numbers suffice. On any failure the DateTime stays as passed in.
TEST(PosnetReplies, ClockNeedsFiveConsecutiveNumbers)
{
    const DateTime untouched{1970, 1, 1, 0, 0, 0};
    struct Case {
        const char* what;
        CString reply;
        bool found;
        DateTime moment;
    } const cases[] = {
        {"simulator reply", ClockReply("04;03;07;10;30;15"), true, {2004, 3, 7, 10, 30, 0}},
        {"year 89 is 2089", ClockReply("89;12;31;23;59;59"), true, {2089, 12, 31, 23, 59, 0}},
        {"year 90 is 1990", ClockReply("90;01;02;03;04;05"), true, {1990, 1, 2, 3, 4, 0}},
        {"noise before the first number", ClockReply("x;04;03;07;10;30"), true, {2004, 3, 7, 10, 30, 0}},
        {"no seconds", ClockReply("04;03;07;10;30"), true, {2004, 3, 7, 10, 30, 0}},
        {"four numbers", ClockReply("04;03;07;10"), false, untouched},
        {"no numbers", ClockReply(""), false, untouched},
        {"a word among them", ClockReply("04;03;x;07;10;30"), false, untouched},
        {"no #C", Unchecked("1#X04;03;07;10;30;15"), false, untouched},
        {"month 13", ClockReply("04;13;07;10;30;15"), false, untouched},
        {"hour 24", ClockReply("04;03;07;24;30;15"), false, untouched},
    };
    for (const Case& c : cases) {
        DateTime moment = untouched;
        EXPECT_EQ(c.found, ParsePosnetClock(c.reply, &moment)) << c.what;
        EXPECT_EQ(c.moment, moment) << c.what;
    }
}

// The id is the text after the last slash. "junk/after" lies past what Unchecked frames, so its
// slash is not used.
TEST(PosnetReplies, PrinterIdIsAfterTheLastSlash)
{
    EXPECT_EQ("POSNET SIM 1.0", ParsePosnetPrinterId(StatusReply(StatusInfo())));
    EXPECT_EQ("ID", ParsePosnetPrinterId(Unchecked("a/ID") + "junk/after"));
    EXPECT_EQ("", ParsePosnetPrinterId(Unchecked("no slash")));
}

TEST(PosnetReplies, ArbitraryBytesStayWithinTheirBounds)
{
    // Pseudo-random bytes, slashes, digits and frame markers included.
    CString noise;
    // A fixed seed makes every run see the same 10000 bytes. sizeof alphabet − 1 keeps the
    // terminating NUL out of the choices.
    uint32_t seed = 12345;
    for (int i = 0; i < 10000; ++i) {
        seed = seed * 1103515245u + 12345u;
        const char alphabet[] = "/0123456789.;#X1C\x1B\\P\xFF\x80 a";
        noise += alphabet[(seed >> 16) % (sizeof alphabet - 1)];
    }
    // A step of 997 gives eleven suffixes, from offset 0 to 9970.
    for (size_t start = 0; start < noise.size(); start += 997) {
        const CString reply = noise.substr(start);
        const std::vector<PosnetVatRate> rates = ParsePosnetVatRates(reply, CountPosnetVatRates(reply));
        EXPECT_LE(rates.size(), 6u);
        int32_t number = 7;
        if (!ParsePosnetReceiptNumber(reply, &number)) {
            EXPECT_EQ(0, number);
        }
        DateTime moment;
        if (ParsePosnetClock(reply, &moment)) {
            EXPECT_GE(moment.month, 1);
            EXPECT_LE(moment.month, 12);
        }
        EXPECT_LE(ParsePosnetPrinterId(reply).size(), reply.size());
    }
}

}  // namespace
