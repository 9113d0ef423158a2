/*
 * Tests of the Posnet model with the 2001 approval, on the scripted port. They cover the closing
 * frame, which carries the till, the cashier and the "numer_dokumentu" variable, the packaging
 * receipt that follows a sales receipt, and a closing write that fails. Table cases restart the
 * driver and the script but keep the store.
 */
#include "PosnetFixture.h"
#include "core/Texts.h"
#include "drivers/posnet/CPosnet2.h"

namespace {

class Posnet2 : public PosnetTest {
protected:
    // Choosing the model in the constructor, before SetUp, makes Printer() build a CPosnet2 and
    // makes Section use this model's name.
    Posnet2() { UseModel<CPosnet2>("Posnet (homologacja 2001)"); }
};

TEST_F(Posnet2, ClosingCarriesTillCashierAndDocumentNumber)
{
    // The cut case shows the limits: a till of 10 characters goes out as "12345678" (8) and a
    // cashier of 20 as "ABCDEFGHIJKLMNOPQ" (17).
    struct Case {
        const char* what;
        const char* printNumber;
        const char* documentNumber;  // null: the host never set it
        CString till, cashier;
        CString closing;
    } const cases[] = {
        {"number not printed", "0", "FV 12", "7", "B",
         "1;0;1;0;0;0;0;0;0;0;0;0$y7\rB\rFV 12\rDzi\xEAkujemy\r3.00/3.00/0/0/0/"},
        {"number printed", "1", "FV 12", "7", "B",
         "1;0;1;0;0;0;0;1;0;0;0;0$y7\rB\rFV 12\rDzi\xEAkujemy\r3.00/3.00/0/0/0/"},
        {"variable never set: an empty line", "1", nullptr, "7", "B",
         "1;0;1;0;0;0;0;1;0;0;0;0$y7\rB\r\rDzi\xEAkujemy\r3.00/3.00/0/0/0/"},
        {"long till and cashier are cut, nothing padded", "0", "1", "1234567890", "ABCDEFGHIJKLMNOPQRST",
         "1;0;1;0;0;0;0;0;0;0;0;0$y12345678\rABCDEFGHIJKLMNOPQ\r1\rDzi\xEAkujemy\r3.00/3.00/0/0/0/"},
        {"no till, no cashier", "0", "1", "", "", "1;0;1;0;0;0;0;0;0;0;0;0$y\r\r1\rDzi\xEAkujemy\r3.00/3.00/0/0/0/"},
    };
    for (const Case& c : cases) {
        Restart();
        // Restart does not clear variables, so without this a previous case's document number
        // would leak into the "never set" case.
        TheVariableMap().ClearVariables();
        if (c.documentNumber)
            TheVariableMap().SetVariable("numer_dokumentu", c.documentNumber);
        Set("Drukuj numer dokumentu", c.printNumber);
        Set("Numer kasy", c.till);
        Set("Symbol kasjera", c.cashier);
        Set("Linia naglowka nr 1", "Sklep");  // the model has no header lines to load
        Set("Linia stopki nr 1", "Dzi\xEAkujemy");
        Add("Piwo", 1, 3.00, 23);
        Play(Opening());
        Play(Good("1;0$h"));
        Play(Good("1$lPiwo\r1\rA/3.00/3.00/"));
        Play(Good(c.closing));
        // The status query after closing answers with receipt 12, which is the number Print
        // returns.
        Play(NumberQuery(12));
        int32_t number = 0;
        EXPECT_EQ(kResultOk, Print(&number)) << c.what;
        EXPECT_EQ(12, number) << c.what;
        ExpectPlayed();
    }
}

TEST_F(Posnet2, PackagingReceiptClosesWithTheSameCashierLines)
{
    Set("Opakowania zwrotne", "1");
    Set("Numer kasy", "KASA1");
    Set("Symbol kasjera", "Anna");
    Add("Piwo", 1, 3.00, 23);
    // The item at rate -2 goes into the separate packaging receipt; the number is taken from the
    // start of its name, so "0012 Butelka" is sent as 12.
    Add("0012 Butelka", 1, 0.50, -2);
    Play(Opening());
    Play(Good("1;0$h"));
    Play(Good("1$lPiwo\r1\rA/3.00/3.00/"));
    // The closing here carries the till and cashier but no footer; the packaging receipt opens
    // only after the sales receipt's number query.
    Play(Good("0;0;1;0;0;0;0;0;0;0;0;0$yKASA1\rAnna\r\r3.00/3.00/0/0/0/"));
    Play(NumberQuery(4));
    Play(Good("1;0$h"));
    Play(Good("6$l12\r1\rP/0.50/0/"));
    Play(Good("0;2;0;0;0;0;0;0;0;0;0$xKASA1\rAnna\r\r\r\r\r\r\r\r\r\r0/0/0/0/0/0/0/0/0/"));
    int32_t number = 0;
    EXPECT_EQ(kResultOk, Print(&number));
    ExpectPlayed();
}

TEST_F(Posnet2, ClosingNotSentAsksAsThePosnetDoes)
{
    Set("Tryb Pracy On-Line", "1");
    Add("Piwo", 1, 3.00, 23);
    Play(Opening());
    Play(Good("0;0$h"));
    Play(Good("1$lPiwo\r1\rA/3.00/3.00/"));
    // The closing frame fails to write, and the status query then gets no answer, so the driver
    // sends "0$e", fails with 57649 and asks one question.
    Play({{"\x1BP", "", true}});
    Play({{Unchecked("#s"), ""}});  // nor can the printer be asked
    Play(Good("0$e"));
    int32_t number = 0;
    EXPECT_EQ(kResultFailure, Print(&number));
    EXPECT_EQ(57649, GetLastPrinterError());
    ExpectPlayed();
    ASSERT_EQ(1u, ui.questions.size());
    EXPECT_EQ(kPosnetFooterQuestion, ui.questions[0].text);
}

}  // namespace
