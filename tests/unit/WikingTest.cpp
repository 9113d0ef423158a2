/*
 * Tests the CWiking driver on receipts with packaging, which are positions added at rate -2. With
 * the option on, these go onto the sales receipt as $d lines and the receipt closes with $x; with
 * it off, they are left out and the receipt closes with $e. Other cases check the count announced
 * in the $h header, the 32-position limit and whole quantities, cancellation after a refused
 * packaging line, the footer question and the features this model refuses.
 */
#include "PosnetFixture.h"
#include "core/Texts.h"
#include "drivers/posnet/CWiking.h"

namespace {

// The "$x" closing of a receipt with packaging: F, cashier code, footer, five CR, total.
CString PackagingClosing(int footerCount, const CString& code, const CString& footer, const CString& total)
{
    // Example: PackagingClosing(2, "7B ", F, "5.49") gives 2;2;0;0;0;0;0;0;0;0;0$x7B, CR, F, five
    // CRs and 5.49/0/0/0/0/0/0/0/0/.
    return std::to_string(footerCount) + ";2;0;0;0;0;0;0;0;0;0$x" + code + "\r" + footer + "\r\r\r\r\r" + total +
           "/0/0/0/0/0/0/0/0/";
}

class Wiking : public PosnetTest {
protected:
    Wiking() { UseModel<CWiking>("Optimus Wiking"); }

    void AddMany(int count, const char* name, int32_t rate)
    {
        // Always one unit, at 0.50 for packaging (rate -2) and 1.00 otherwise.
        for (int i = 0; i < count; ++i)
            Add(name, 1, rate == -2 ? 0.50 : 1.00, rate);
    }
};

TEST_F(Wiking, PackagingIsSoldOnTheSalesReceipt)
{
    Set("Opakowania zwrotne", "1");
    Set("Numer kasy", "7");
    Set("Symbol kasjera", "B");
    Set("Linia stopki nr 1", "Sklep ABC");
    Set("Linia stopki nr 3", "ul. Polna 1");
    Set("Linia stopki nr 4", "Dzi\xEAkujemy");
    // 45 characters, of which the closing keeps 40.
    Set("Linia stopki nr 6", CString(45, 'x'));
    Add("Piwo", 1, 3.00, 23);
    Add("0012 Butelka", 2, 0.50, -2);
    Add("Mleko", 1, 2.49, 5);

    Play(Opening());
    Play(Good("3;2$hSklep ABC\rul. Polna 1\r"));
    Play(Good("1$lPiwo\r1\rA/3.00/3.00/"));
    // All the quantity's decimals; the value stays out of the total and the line count.
    Play(Good("6$d1.00/0012\r2.0000\r"));
    Play(Good("2$lMleko\r1\rC/2.49/2.49/"));
    // The total 5.49 is 3.00 plus 2.49, and 7B is register 7 and cashier B padded to three
    // characters.
    Play(Good(PackagingClosing(2, "7B ", "Dzi\xEAkujemy\r" + CString(40, 'x') + "\r", "5.49")));
    Play(NumberQuery(9));  // and no packaging receipt after it

    int32_t number = 0;
    ASSERT_EQ(kResultOk, Print(&number));
    ExpectPlayed();
    EXPECT_EQ(9, number);
}

TEST_F(Wiking, PackagingOffOmitsItAndClosesWithTheUsualCommand)
{
    Set("Linia stopki nr 1", "Sklep");
    Add("Piwo", 1, 3.00, 23);
    Add("0012 Butelka", 2, 0.50, -2);
    Play(Opening());
    Play(Good("2;1$hSklep\r"));  // P still counts the packaging position
    Play(Good("1$lPiwo\r1\rA/3.00/3.00/"));
    // With no register number or cashier set, the code is three spaces, and the total holds only
    // the 3.00 sale.
    Play(Good("1;0;0$e   \r0/3.00/"));
    Play(NumberQuery(10));
    int32_t number = 0;
    ASSERT_EQ(kResultOk, Print(&number));
    ExpectPlayed();
    EXPECT_EQ(10, number);
}

TEST_F(Wiking, AnnouncedCountIncludesPackaging)
{
    struct Case {
        int sales, packaging;
        const char* onLine;
        const char* announced;
    } const cases[] = {
        {40, 9, "0", "0;0$h"}, {40, 8, "0", "48;0$h"}, {0, 3, "0", "3;0$h"}, {2, 0, "1", "0;0$h"},
    };
    for (const Case& c : cases) {
        Restart();
        Set("Tryb Pracy On-Line", c.onLine);
        AddMany(c.sales, "Towar", 23);
        AddMany(c.packaging, "0001", -2);
        // The port is opened directly, so only BeginReceipt's header is in the script.
        ASSERT_EQ(kResultOk, Printer().OpenPort());
        // 49 positions are announced as 0, 48 as 48, 3 packaging positions alone as 3, and on-line
        // mode announces 0 for 2 sales.
        Play(Good(c.announced));
        EXPECT_EQ(kResultOk, Printer().BeginReceipt()) << c.announced;
        ExpectPlayed();
    }
}

TEST_F(Wiking, PackagingPositionLimitAndWholeQuantities)
{
    struct Case {
        int whole;
        double fractional;  // 0: none
        int32_t message;
    } const cases[] = {{33, 0, 57842}, {1, 1.5, 57841}, {33, 1.5, 57841}};
    for (const Case& c : cases) {
        Restart();
        Set("Opakowania zwrotne", "1");
        AddMany(c.whole, "0001", -2);
        if (c.fractional != 0)
            Add("0002", c.fractional, 0.50, -2);
        int32_t number = 0;
        EXPECT_EQ(kResultFailure, Print(&number)) << c.whole;
        EXPECT_EQ(c.message, GetLastPrinterError()) << c.whole;
        // Refused before the port is opened, leaving the receipt number at -1.
        EXPECT_EQ(0, script.opened) << c.whole;
        EXPECT_EQ(-1, number);
    }

    Restart();
    Set("Opakowania zwrotne", "1");
    // 32 whole positions are accepted: each goes out as a line, and the closing has no footer, a
    // blank code and a total of 0.00.
    AddMany(32, "0001", -2);
    Play(Opening());
    Play(Good("32;0$h"));
    for (int i = 0; i < 32; ++i)
        Play(Good("6$d0.50/0001\r1.0000\r"));
    Play(Good(PackagingClosing(0, "   ", "", "0.00")));
    Play(NumberQuery(3));
    int32_t number = 0;
    EXPECT_EQ(kResultOk, Print(&number));
    ExpectPlayed();
    EXPECT_EQ(3, number);
}

TEST_F(Wiking, RefusedPackagingLineCancelsTheReceipt)
{
    Set("Opakowania zwrotne", "1");
    Add("Piwo", 1, 3.00, 23);
    Add("0012", 1, 0.50, -2);
    Play(Opening());
    Play(Good("2;0$h"));
    Play(Good("1$lPiwo\r1\rA/3.00/3.00/"));
    // The refused line is followed by a cancelling 0$e, and the receipt fails with 57856.
    Play(Refused("6$d0.50/0012\r1.0000\r", 90));
    Play(Good("0$e"));
    int32_t number = 0;
    EXPECT_EQ(kResultFailure, Print(&number));
    EXPECT_EQ(57856, GetLastPrinterError());
    ExpectPlayed();
}

// 40 sales and 9 packaging positions were not announced, so the footer question is asked.
TEST_F(Wiking, ClosingQuestionCountsPackagingPositions)
{
    Set("Opakowania zwrotne", "1");
    AddMany(40, "Towar", 23);
    AddMany(9, "0001", -2);
    Play(Opening());
    Play(Good("0;0$h"));
    for (int line = 1; line <= 40; ++line)
        Play(Good(std::to_string(line) + "$lTowar\r1\rA/1.00/1.00/"));
    for (int i = 0; i < 9; ++i)
        Play(Good("6$d0.50/0001\r1.0000\r"));
    // The next frame's preamble cannot be written, the error query gets no reply, and the receipt
    // is cancelled.
    Play({{"\x1BP", "", true}});
    Play({{Unchecked("#s"), ""}});  // nor can the printer be asked
    Play(Good("0$e"));
    int32_t number = 0;
    EXPECT_EQ(kResultFailure, Print(&number));
    EXPECT_EQ(57649, GetLastPrinterError());
    ExpectPlayed();
    // The footer question is asked exactly once.
    ASSERT_EQ(1u, ui.questions.size());
    EXPECT_EQ(kPosnetFooterQuestion, ui.questions[0].text);
}

TEST_F(Wiking, LimitsAndMissingSummaryReport)
{
    int32_t count = 0;
    Printer().GetMaxPositions(&count);
    // The position limit is reported without any scripted conversation.
    EXPECT_EQ(250, count);
    ui.periodOk = true;
    EXPECT_EQ(kResultNotImplemented, Printer().PrintPeriodicSummaryReport());
    EXPECT_EQ(57003, GetLastPrinterError());
    EXPECT_EQ(0, ui.periodAsked);
    // None of these calls opened the port.
    EXPECT_EQ(0, script.opened);
}

}  // namespace
