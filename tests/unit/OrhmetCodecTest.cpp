// Orhmet frames, data fields, replies and code tables, byte by byte.
#include <gtest/gtest.h>

#include "core/MessageIds.h"
#include "drivers/orhmet/OrhmetCodec.h"
#include "drivers/orhmet/OrhmetCommands.h"
#include "drivers/orhmet/OrhmetErrors.h"
#include "drivers/orhmet/OrhmetReplies.h"

namespace {

TEST(OrhmetCodec, FramesAndShortReplies)
{
    // A frame is the command bytes between STX (0x02) and ETX (0x03), with nothing added.
    EXPECT_EQ(CString("\x02P2\x03"), BuildOrhmetFrame("P2"));
    struct Case {
        CString bytes;
        bool ok;
        const char* code;
    } const cases[] = {
        {"\x02I1\x03", true, "I1"}, {"\x02" "DF\x03", true, "DF"}, {"XI1\x03", false, ""},
        {"\x02I1X", false, ""},     {"\x02I1", false, ""},         {CString("\x02I1\x03\x03"), false, ""},
    };
    // A short reply is accepted only as STX, two characters, ETX. A wrong first or last byte, a
    // missing ETX, or an extra trailing ETX is rejected. code is compared only when parsing
    // succeeds.
    for (const Case& c : cases) {
        CString code;
        EXPECT_EQ(c.ok, ParseOrhmetShortReply(c.bytes, &code)) << c.code;
        if (c.ok) {
            EXPECT_EQ(c.code, code);
        }
    }
}

TEST(OrhmetCodec, CompletionInPlaceOfData)
{
    for (const char* refusal : {"D2", "DA", "DF", "D0"})
        EXPECT_TRUE(IsOrhmetRefusal(refusal)) << refusal;
    // A refusal is exactly two characters. "D1" is a success code, and "D" and "D23" fail on
    // length.
    for (const char* data : {"D1", "DG", "Dx", "D", "D23", "L", "I8", "S    40.49"})
        EXPECT_FALSE(IsOrhmetRefusal(data)) << data;
}

TEST(OrhmetCommands, SignOnFields)
{
    struct Case {
        const char* till;
        CString cashier;
        const char* data;
    } const cases[] = {
        {"7", "B", "07B T"},       {"12", "KASA", "12KAT"}, {"123", "K", "12K T"}, {"a5", "", "05  T"},
        {"", "\x01X", "00 XT"}, {" 3", "\xA3", "03\xA3 T"},
    };
    // The result is the till as two digits, then two cashier characters, then 'T'. For example
    // "7"/"B" gives "07B T", "123" is cut to "12", and "" gives "00". A control byte in the
    // cashier becomes a blank, while the Windows-1250 byte 0xA3 is kept as it is.
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.data), BuildOrhmetSignOn(c.till, c.cashier)) << c.till;
}

TEST(OrhmetCommands, QuantityAndPriceFields)
{
    struct Case {
        double quantity;
        const char* unit;
        bool fits;
        const char* text;
    } const cases[] = {
        {2.0, "szt", true, "    2 szt"},      {2.0, "1kg", true, "        2"},  {0.5, "kg", true, "   0.5 kg"},
        {1.25, "opak", true, "1.25 opak"},   {1.25, "karton", true, "     1.25"}, {12345.125, "", true, "12345.125"},
        {123456.125, "", false, ""},         {123456.1234, "", false, ""},         {3, "s\tz", true, "    3 s z"},
    };
    for (const Case& c : cases) {
        CString text;
        // The quantity field is 9 characters with trailing zeros dropped. The unit is appended
        // after a blank only when the whole text fits: "1.25 opak" fits, but "1.25 karton" would
        // be 11 characters, so the number stands alone. The unit "1kg" is also left out. 12345.125
        // is exactly 9 characters; 123456.125 needs 10 and fails. A tab in the unit is sent as a
        // blank.
        ASSERT_EQ(c.fits, OrhmetQuantityText(CDecimal(c.quantity, 6, 4), c.unit, &text)) << c.quantity;
        if (c.fits) {
            EXPECT_EQ(CString(c.text), text) << c.quantity << c.unit;
        }
    }
    CString price;
    // A price is right-aligned in 9 characters with two decimals, so 999999.99 is the largest that
    // fits.
    EXPECT_TRUE(OrhmetPriceText(CDecimal(4.5, 6, 2), &price));
    EXPECT_EQ("     4.50", price);
    EXPECT_TRUE(OrhmetPriceText(CDecimal(999999.99, 6, 2), &price));
    EXPECT_EQ("999999.99", price);
}

TEST(OrhmetCommands, ItemNamesInCapitalsOfThePrintersCodePage)
{
    struct Case {
        const char* name;
        int32_t length;
        bool latin2;
        CString sent;
    } const cases[] = {
        {"\xBF\xF3\xB3w", 6, false, "\xA0\xA3\x9CW  "},            // żółw, Mazovia-style
        {"\xBF\xF3\xB3w", 6, true, "\xBD\xE0\x9DW  "},             // żółw, Latin 2
        {"Chleb \xBFytni razowy XXL", 18, false, "CHLEB \xA0YTNI RAZOWY"},
        {"a\x0D" "b", 4, false, "A B "},
    };
    // Names are put in capitals, converted to the printer's code page, and cut or padded to the
    // given length. "Chleb żytni razowy XXL" keeps exactly 18 characters. A carriage return
    // becomes a blank.
    for (const Case& c : cases)
        EXPECT_EQ(c.sent, OrhmetItemName(c.name, c.length, c.latin2)) << c.name;
}

TEST(OrhmetCommands, RecordsOfBothModels)
{
    const CString name(18, 'N'), longName(40, 'N');
    // A DF-2 record is an 18-character name, the rate letter, a 9-character price, a 9-character
    // quantity, then "000". DF-3 uses a 40-character name and the longer tail "00000000021".
    EXPECT_EQ(name + "A     3.20   2.5 kg000", BuildOrhmetItem(kOrhmetDF2, name, 'A', "     3.20", "   2.5 kg"));
    EXPECT_EQ(longName + "A     3.20   2.5 kg00000000021",
              BuildOrhmetItem(kOrhmetDF3, longName, 'A', "     3.20", "   2.5 kg"));
    // Each of the three header lines is padded to 18 characters, giving 54 in all, even when a
    // line is empty.
    EXPECT_EQ("Sklep ABC         ul. Polna 1       " + CString(18, ' '),
              BuildOrhmetHeader({"Sklep ABC", "ul. Polna 1", ""}, 18));
    // The sum reply "S    40.49" becomes a 'G' payment of the same amount, followed by 0.00 in a
    // 9-character field.
    EXPECT_EQ("G    40.49     0.00", BuildOrhmetPayment("S    40.49"));
    EXPECT_EQ("2026120120261213", BuildOrhmetPeriod({2026, 12, 1}, {2026, 12, 13}));
    EXPECT_EQ("+", BuildOrhmetHourShift(true));
    EXPECT_EQ("N", BuildOrhmetOnLine(false));
}

TEST(OrhmetReplies, Clock)
{
    struct Case {
        const char* date;
        const char* time;
        bool ok;
        DateTime moment;
    } const cases[] = {
        {"261213", "0715", true, {2026, 12, 13, 7, 15, 0}}, {"891231", "2359", true, {2089, 12, 31, 23, 59, 0}},
        {"900101", "0000", true, {1990, 1, 1, 0, 0, 0}},    {"261313", "0715", false, {}},
        {"26121", "0715", false, {}},                       {"2612a3", "0715", false, {}},
        {"261213", "2460", false, {}},
    };
    for (const Case& c : cases) {
        DateTime moment;
        // The date is YYMMDD and the time HHMM, and seconds are always 0. Years 90 to 99 fall in
        // the 1900s and 00 to 89 in the 2000s, so "89" gives 2089 and "90" gives 1990. Month 13, a
        // five-digit date, a letter, or minute 60 are rejected.
        EXPECT_EQ(c.ok, ParseOrhmetClock(c.date, c.time, &moment)) << c.date << " " << c.time;
        if (c.ok) {
            EXPECT_EQ(c.moment, moment) << c.date;
        }
    }
}

TEST(OrhmetReplies, IdentificationAndRates)
{
    CString id, number;
    // The first 10 characters are the model id and the next 10 the unique number. Anything after
    // 20 characters is ignored, and a 19-character reply fails.
    ASSERT_TRUE(ParseOrhmetIdentification("ORHMET DF2AB12345678 extra", &id, &number));
    EXPECT_EQ("ORHMET DF2", id);
    EXPECT_EQ("AB12345678", number);
    EXPECT_FALSE(ParseOrhmetIdentification("ORHMET DF2AB1234567", &id, &number));

    std::vector<OrhmetVatRate> rates;
    // 28 digits make seven groups of four digits, lettered A to G. Only the two whole-percent
    // digits are kept, so "9999" gives 99 and "2350" gives 23. A 27-digit reply, or one with a
    // non-digit, fails.
    ASSERT_TRUE(ParseOrhmetVatRates("2300080005000000999923502300", &rates));
    ASSERT_EQ(7u, rates.size());
    EXPECT_EQ('A', rates[0].letter);
    EXPECT_EQ(23, rates[0].rate);
    EXPECT_EQ(0, rates[3].rate);
    EXPECT_EQ(99, rates[4].rate);
    EXPECT_EQ(23, rates[5].rate);  // 23.50 whole percent
    EXPECT_EQ('G', rates[6].letter);
    EXPECT_FALSE(ParseOrhmetVatRates("230008000500000099992350230", &rates));
    EXPECT_FALSE(ParseOrhmetVatRates("2300080005000000999923502x00", &rates));
}

TEST(OrhmetErrors, StatesAndCompletionsByCommand)
{
    EXPECT_EQ(kOrhmetStateReady, OrhmetStateMessageId("I1"));
    EXPECT_EQ(57774, OrhmetStateMessageId("I0"));
    EXPECT_EQ(57781, OrhmetStateMessageId("I8"));
    EXPECT_EQ(57783, OrhmetStateMessageId("IA"));
    EXPECT_EQ(kMsgUnknownError, OrhmetStateMessageId("IB"));
    struct Case {
        const char* command;
        const char* code;
        int32_t id;
    } const cases[] = {
        {"P2", "D1", kOrhmetDone}, {"P2", "D5", 57791}, {"P2", "D2", 57803}, {"R1", "D2", 57839},
        {"P8", "DF", 57835},       {"Z1", "D6", 57786}, {"P3", "D6", 57813}, {"K3", "D6", 57792},
        {"P2", "D6", 57792},       {"PA", "DB", 57795}, {"P2", "DB", 57806}, {"L4", "DE", 57801},
        {"P1", "DE", kMsgUnknownError}, {"Z1", "D1", kOrhmetDone}, {"Z1", "DX", kMsgUnknownError},
    };
    // The same code maps by command. For example D2 after P2 gives 57803 but after R1 gives 57839,
    // and DE is known after L4 but not after P1. D1 is done after any command, and an unknown code
    // gives kMsgUnknownError.
    for (const Case& c : cases)
        EXPECT_EQ(c.id, OrhmetCompletionMessageId(c.command, c.code)) << c.command << " " << c.code;
}

}  // namespace
