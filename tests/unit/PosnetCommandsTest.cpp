/*
 * Tests of the text builders for Posnet commands: quantity text, the cashier code, header and
 * footer lines, receipt and packaging payloads, the clock and the periodic report fields.
 */
#include <gtest/gtest.h>

#include "drivers/posnet/PosnetCommands.h"

namespace {

CDecimal Quantity(double q) { return CDecimal(q, 6, 4); }
CDecimal Amount(double a) { return CDecimal(a, 8, 2); }

TEST(PosnetCommands, QuantityTextDropsZerosAndAddsAUnitWithoutDigits)
{
    // Trailing zeros are dropped (3.0 gives "3"), and the unit is kept only without a digit and
    // within 16 characters: "123456.789 abcde" is 16 and "1 opakowanie zb." is 16, while "12.5
    // opakowanie zb." is 19 and loses its unit.
    struct Case {
        double quantity;
        const char* unit;
        const char* text;
    } const cases[] = {
        {2.5, "kg", "2.5 kg"},
        {2.5, "m2", "2.5"},  // a unit with a digit is left out
        {3.0, "", "3"},
        {3.0, "szt.", "3 szt."},
        {0.125, "l", "0.125 l"},
        {123456.789, "abcde", "123456.789 abcde"},  // 16 characters: still with the unit
        {123456.789, "abcdef", "123456.789"},       // 17: without
        {1.0, "opakowanie zb.", "1 opakowanie zb."},
        {12.5, "opakowanie zb.", "12.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, PosnetQuantityText(Quantity(c.quantity), c.unit)) << c.quantity << " " << c.unit;
}

// Three characters: the till's first character, then the cashier cut or space-padded to two, so
// "12" and "XYZ" give "1XY", and an empty till gives a leading space.
TEST(PosnetCommands, CashierCodeIsTillFirstCharacterAndCashierInThreeCharacters)
{
    struct Case {
        const char* till;
        const char* cashier;
        const char* code;
    } const cases[] = {
        {"7", "B", "7B "}, {"12", "XYZ", "1XY"}, {"", "AB", " AB"}, {"", "", "   "}, {"3", "", "3  "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.code, BuildPosnetCashierCode(c.till, c.cashier)) << c.till << "/" << c.cashier;
}

TEST(PosnetCommands, LinesSkipEmptyOnesAndAreCut)
{
    // Empty lines are neither sent nor counted, and each kept line ends with CR.
    const PosnetLines lines = BuildPosnetLines({"Sklep", "", "ul. Polna 1"}, 40);
    EXPECT_EQ(2, lines.count);
    EXPECT_EQ("Sklep\rul. Polna 1\r", lines.text);

    const CString fifty(50, 'x');
    // A 50-character line is cut to the width, 40.
    const PosnetLines cut = BuildPosnetLines({fifty}, 40);
    EXPECT_EQ(CString(40, 'x') + "\r", cut.text);
    EXPECT_EQ(0, BuildPosnetLines({"", "", ""}, 40).count);
}

// The "packaging line" cases show the number taken from the start of the name, "0012 butelka"
// giving 12, with 0 when there is none.
TEST(PosnetCommands, ReceiptPayloads)
{
    PosnetLines header;
    header.count = 2;
    header.text = "Sklep\rPolna 1\r";
    PosnetLines footer;
    footer.count = 1;
    footer.text = "Dzi\xEAkujemy\r";
    struct Case {
        const char* what;
        CString built;
        CString expected;
    } const cases[] = {
        {"begin", BuildPosnetBeginReceipt(3, header), "3;2$hSklep\rPolna 1\r"},
        {"begin, nothing announced", BuildPosnetBeginReceipt(0, PosnetLines()), "0;0$h"},
        {"sales line", BuildPosnetSalesLine(2, "Chleb", "2.5 kg", 'A', Amount(3.2), Amount(8)),
         "2$lChleb\r2.5 kg\rA/3.20/8.00/"},
        {"end", BuildPosnetEndReceipt("7B ", footer, Amount(12.5)), "1;0;1$e7B \rDzi\xEAkujemy\r0/12.50/"},
        {"end without footer", BuildPosnetEndReceipt("   ", PosnetLines(), Amount(0.1)), "1;0;0$e   \r0/0.10/"},
        {"begin packaging", BuildPosnetBeginPackaging(3), "3;0$h"},
        {"packaging line", BuildPosnetPackagingLine("0012 butelka", "2", Amount(0.5)), "6$l12\r2\rP/0.50/0/"},
        {"packaging line, no number in the name", BuildPosnetPackagingLine("Butelka", "1", Amount(0.5)),
         "6$l0\r1\rP/0.50/0/"},
        {"end packaging", BuildPosnetEndPackaging("7B "),
         "0;2;0;0;0;0;0;0;0;0;0$x7B \r\r\r\r\r\r\r\r\r0/0/0/0/0/0/0/0/0/"},
        {"display", BuildPosnetDisplayText("Suma 5.00"), "2$d\x0CSuma 5.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, c.built) << c.what;
}

TEST(PosnetCommands, ClockAndPeriodicReportFields)
{
    // The year goes out in two digits, so 1999 gives 99 and 2000 gives 00; every field is
    // zero-padded to two.
    EXPECT_EQ("04;03;07;09;05;00$c", BuildPosnetClock({2004, 3, 7, 9, 5, 0}));
    EXPECT_EQ("99;12;31;23;59;58$c", BuildPosnetClock({1999, 12, 31, 23, 59, 58}));
    EXPECT_EQ("00;01;01;00;00;00$c", BuildPosnetClock({2000, 1, 1, 0, 0, 0}));

    const DateTime from{2004, 3, 1, 1, 1, 1}, to{2010, 11, 27, 1, 1, 1};
    // The report fields are not padded, and passing true drops the trailing ";1".
    EXPECT_EQ("4;3;1;10;11;27;1#o", BuildPosnetPeriodicReport(from, to, false));
    EXPECT_EQ("4;3;1;10;11;27#o", BuildPosnetPeriodicReport(from, to, true));
}

}  // namespace
