/*
 * Exercises the Elemis payload builders and parsers on their own, with no port: each case compares
 * the exact text built or the fields parsed. Numbers become zero-padded decimal fields, and host
 * text has control bytes turned into spaces and is cut to its field. Builders with an
 * out-parameter return false and leave it untouched when a number is too wide for its field.
 */
#include <gtest/gtest.h>

#include "PosnetFixture.h"
#include "drivers/elemis/ElemisCommands.h"

namespace {

TEST(ElemisCommands, LinePayloadsFieldByField)
{
    ElemisLine line;
    line.quantity = 1500;  // 1.5
    line.price = 349;      // 3.49
    line.unit = "kg";
    line.name = "Chleb \xBFytni";
    line.taxLetter = 'B';
    CString payload;
    ASSERT_TRUE(BuildElemisSale(line, &payload));
    // Sale payload: quantity in thousandths (9 digits), unit padded to 4, price in hundredths (10
    // digits), tax letter as two digits (B is 02, G below is 07), eleven zeros, then the name
    // padded to 32.
    EXPECT_EQ("000001500kg  000000034902" "00000000000" "Chleb \xBFytni                     ", payload);
    ASSERT_TRUE(BuildElemisPackagingLine(line, &payload));
    // Packaging lines keep quantity, unit, price and name but drop the tax code and the zero
    // block.
    EXPECT_EQ("000001500kg  0000000349" "Chleb \xBFytni                     ", payload);

    // Host text: control bytes become spaces, long texts are cut to their field.
    line.unit = "szt.\tx";
    line.name = CString("A\rB") + CString(40, 'n');
    line.taxLetter = 'G';
    ASSERT_TRUE(BuildElemisSale(line, &payload));
    // The unit keeps its first four bytes, so its tab is cut off; the name's CR becomes a space
    // and its 43 bytes are cut to 32.
    EXPECT_EQ("000001500szt.000000034907" "00000000000" "A B" + CString(29, 'n'), payload);
}

TEST(ElemisCommands, NumbersThatDoNotFitAreRefused)
{
    ElemisLine line;
    CString payload = "untouched";
    line.quantity = 1000000000;  // ten digits for nine
    EXPECT_FALSE(BuildElemisSale(line, &payload));
    line.quantity = 1000;
    line.price = 10000000000;
    EXPECT_FALSE(BuildElemisPackagingLine(line, &payload));
    // A payment has ten digits, so 10000000000 and a negative amount are both refused.
    EXPECT_FALSE(BuildElemisPayment(10000000000, &payload));
    EXPECT_FALSE(BuildElemisPayment(-1, &payload));
    EXPECT_EQ("untouched", payload);
    ASSERT_TRUE(BuildElemisPayment(9999999999, &payload));
    // An accepted payment is the ten digits, a trailing 0 and twenty spaces.
    EXPECT_EQ("99999999990" + CString(20, ' '), payload);
    ASSERT_TRUE(BuildElemisPayment(1234, &payload));
    EXPECT_EQ("00000012340" + CString(20, ' '), payload);
}

TEST(ElemisCommands, OtherPayloads)
{
    EXPECT_EQ("10Sklep ABC", BuildElemisHeaderLine(1, "Sklep ABC"));
    // Header payload: the line digit, a 0, then the text cut to 32 bytes.
    EXPECT_EQ("50" + CString(32, 'x'), BuildElemisHeaderLine(5, CString(40, 'x')));
    EXPECT_EQ("090507", BuildElemisClock(DateTime{1980, 1, 1, 9, 5, 7}));
    // From and to as DDMMYYYY, then 1 for the detailed report or 0 for the summary.
    EXPECT_EQ("01022026280220261", BuildElemisPeriodicReport({2026, 2, 1}, {2026, 2, 28}, true));
    EXPECT_EQ("01022026280220260", BuildElemisPeriodicReport({2026, 2, 1}, {2026, 2, 28}, false));
    // The name after the access code keeps its first 17 characters; the document number below is
    // also cut to 17, after its control byte became a space.
    EXPECT_EQ("7305Kasjer numer 1234", BuildElemisSignOn("7305", "Kasjer numer 12345678"));
    EXPECT_EQ("FV 12 345 678 901", BuildElemisDocumentNumber("FV 12\x01" "345 678 9012 345"));
}

TEST(ElemisCommands, VatTable)
{
    // A table is nine four-digit fields in hundredths for letters A to I, 9999 for an unused
    // letter, then the exempt letter; rates come back as whole percents and the exempt one as -1.
    struct Case {
        CString payload;
        std::vector<std::pair<char, int32_t>> rates;
    } const cases[] = {
        {"230008000500000000009999999999999999E", {{'A', 23}, {'B', 8}, {'C', 5}, {'D', 0}, {'E', -1}}},
        // 22.50% is no whole percent: A has no rate. The exempt letter wins over its field.
        {"225008000500000023009999999999999999D", {{'B', 8}, {'C', 5}, {'D', -1}, {'E', 23}}},
        // No letter A to I names the exempt rate; a field that is no number is unused.
        {"23000800 5x0" + CString(24, '0') + "Z",
         {{'A', 23}, {'B', 8}, {'D', 0}, {'E', 0}, {'F', 0}, {'G', 0}, {'H', 0}, {'I', 0}}},
    };
    for (const Case& c : cases) {
        std::vector<ElemisVatRate> rates;
        ASSERT_TRUE(ParseElemisVatTable(c.payload, &rates)) << c.payload;
        std::vector<std::pair<char, int32_t>> got;
        for (const ElemisVatRate& rate : rates)
            got.emplace_back(rate.letter, rate.rate);
        EXPECT_EQ(c.rates, got) << c.payload;
    }
    std::vector<ElemisVatRate> rates;
    // Only exactly 37 characters make a table.
    EXPECT_FALSE(ParseElemisVatTable(CString(36, '0'), &rates));
    EXPECT_FALSE(ParseElemisVatTable(CString(38, '0'), &rates));
}

TEST(ElemisCommands, ClockAndDocumentCounter)
{
    DateTime moment;
    int32_t number = 0;
    // Reply layout: DDMMYYYY, HHMMSS, then the six-digit document counter.
    ASSERT_TRUE(ParseElemisClock("13122026051701001043", &moment));
    EXPECT_EQ((DateTime{2026, 12, 13, 5, 17, 1}), moment);
    ASSERT_TRUE(ParseElemisDocumentCounter("13122026051701001043", &number));
    EXPECT_EQ(1043, number);
    // The whole six digits: no number is cut to 16 bits.
    ASSERT_TRUE(ParseElemisDocumentCounter("13122026051701070001", &number));
    EXPECT_EQ(70001, number);
    EXPECT_FALSE(ParseElemisClock("1312202605170", &moment));
    EXPECT_FALSE(ParseElemisClock("13122026O51701001043", &moment));
    // Found by fuzzing: fields out of their range rolled over into another time.
    for (const char* garbled : {"07064048206000002082", "31042026051701001043", "13132026051701001043",
                                "00122026051701001043", "13122026245959001043", "13122026235960001043"})
        EXPECT_FALSE(ParseElemisClock(garbled, &moment)) << garbled;
    // 29 February is accepted in the leap year 2024, so the day check follows leap years.
    EXPECT_TRUE(ParseElemisClock("29022024235959001043", &moment));
    EXPECT_FALSE(ParseElemisDocumentCounter("1312202605170100104", &number));
    EXPECT_FALSE(ParseElemisDocumentCounter("131220260517010010 3", &number));
}

TEST(ElemisCommands, DeviceErrorMessages)
{
    // The shown cases map a device number n to 57900 + n; empty, non-digit, signed, 95 and
    // eleven-digit payloads all fall back to 57900.
    struct Case {
        const char* payload;
        int32_t id;
    } const cases[] = {
        {"5", 57905}, {"05", 57905}, {"1", 57901}, {"90", 57990}, {"95", 57900},
        {"", 57900},  {"0", 57900},  {"5x", 57900}, {"-5", 57900}, {"99999999999", 57900},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.id, ElemisErrorMessageId(c.payload)) << c.payload;
}

}  // namespace
