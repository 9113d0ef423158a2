/*
 * Runs whole receipts through the Posnet driver: settings are given with Set, positions with Add,
 * then Print runs against a script built from helpers such as Opening, Good, Refused and
 * NumberQuery. The tests fix the order of frames for the header, sales lines, closing and an
 * optional second printout for returnable packaging, as well as the announced line count and how
 * rates map to letters. They also pin down what follows a failed exchange at each stage:
 * cancelling with 0$e, recovering a stale open receipt, and settling a lost closing either by the
 * receipt counter or by asking the user. Print's number output is checked both on success and on
 * failure.
 */
#include "PosnetFixture.h"
#include "core/Texts.h"

namespace {

// Settings key for the letter used by rate -3 positions.
const char kMarginKey[] = "Stawka VAT mar\xBF" "a";
// The cancel frame, sent whenever an open receipt is abandoned.
const CString kCancel = Framed("0$e");

class PosnetReceipt : public PosnetTest {};

TEST_F(PosnetReceipt, WholeReceiptWithPackagingAndDrawer)
{
    Set("Linia naglowka nr 1", "Sklep ABC");
    Set("Linia naglowka nr 3", "ul. Polna 1");
    Set("Linia stopki nr 1", "Dzi\xEAkujemy");
    Set("Numer kasy", "7");
    Set("Symbol kasjera", "B");
    Set("Opakowania zwrotne", "1");
    Set("Otwieranie szuflady", "1");
    // Rates 23 and 5 get letters A and C, -2 marks returnable packaging, and -1 goes out as Z.
    Add("Chleb \xBFytni", 2.5, 3.20, 23, "kg");
    Add("Mleko", 1, 2.49, 5, "szt.");
    Add("0012 Butelka", 2, 0.50, -2);
    Add("Ksi\xB9\xBFka", 1, 30.00, -1);

    Play(Opening());
    // The header announces 3 lines, leaving the packaging position out, and carries the two header
    // lines that are set, skipping the unset second one.
    Play(Good("3;2$hSklep ABC\rul. Polna 1\r"));
    // 2.5 × 3.20 gives the line total 8.00, and the unit follows the quantity.
    Play(Good("1$lChleb \xBFytni\r2.5 kg\rA/3.20/8.00/"));
    Play(Good("2$lMleko\r1 szt.\rC/2.49/2.49/"));
    Play(Good("3$lKsi\xB9\xBFka\r1\rZ/30.00/30.00/"));
    // The closing carries cashier 7 and symbol B, the footer, and the total 8.00 + 2.49 + 30.00 =
    // 40.49.
    Play(Good("1;0;1$e7B \rDzi\xEAkujemy\r0/40.49/"));
    // The receipt number, 123, is read back after the closing.
    Play(NumberQuery(123));
    Play(Good("1;0$h"));
    // The packaging printout follows, with the name's leading 0012 sent as 12, quantity 2 and
    // price 0.50.
    Play(Good("6$l12\r2\rP/0.50/0/"));
    Play(Good("0;2;0;0;0;0;0;0;0;0;0$x7B \r\r\r\r\r\r\r\r\r0/0/0/0/0/0/0/0/0/"));
    // The drawer opens last, behind its own preamble.
    Play({{Framed("1#e")}});
    Play(Good("1$d"));

    int32_t number = 0;
    ASSERT_EQ(kResultOk, Print(&number));
    ExpectPlayed();
    EXPECT_EQ(123, number);
    // Polish letters leave in the printer's code: ż as A6.
    EXPECT_NE(CString::npos, script.sent.at(5).find("Chleb \xA6ytni"));
    EXPECT_EQ(57648, busy.texts.at(0));
    for (int32_t timeout : script.readTimeouts)
        EXPECT_TRUE(timeout == kPosnetStatusTimeoutMs || timeout == kPosnetReplyTimeoutMs) << timeout;
}

TEST_F(PosnetReceipt, AnnouncedCountOfSalesPositions)
{
    // The header announces the number of sales lines only when it is 48 or fewer and on-line mode
    // is off; otherwise it announces 0, and packaging positions never count.
    struct Case {
        int sales;
        int packaging;
        const char* onLine;
        const char* announced;
    } const cases[] = {
        {48, 0, "0", "48;0$h"}, {49, 0, "0", "0;0$h"}, {48, 5, "0", "48;0$h"}, {3, 0, "1", "0;0$h"},
    };
    for (const Case& c : cases) {
        Restart();
        Set("Tryb Pracy On-Line", c.onLine);
        for (int i = 0; i < c.sales; ++i)
            Add("Towar", 1, 1.00, 23);
        for (int i = 0; i < c.packaging; ++i)
            Add("0001", 1, 0.50, -2);
        ASSERT_EQ(kResultOk, Printer().OpenPort());
        Play(Good(c.announced));
        EXPECT_EQ(kResultOk, Printer().BeginReceipt()) << c.announced;
        ExpectPlayed();
    }
}

TEST_F(PosnetReceipt, SalesLineFields)
{
    // Names are cut to 40 characters, the unit appears only in the kg row, whole quantities have
    // no decimals, and rates 23, 8, 5, -1 and -3 give A, B, C, Z and the configured D.
    struct Case {
        CString name;
        const char* unit;
        double quantity;
        int32_t rate;
        CString line;
    } const cases[] = {
        {CString(50, 'n'), "", 1, 23, "1$l" + CString(40, 'n') + "\r1\rA/1.00/1.00/"},
        {"Ser", "kg", 2.5, 23, "1$lSer\r2.5 kg\rA/1.00/2.50/"},
        {"Panel", "m2", 2.5, 8, "1$lPanel\r2.5\rB/1.00/2.50/"},
        {"Woda", "", 3.0, 5, "1$lWoda\r3\rC/1.00/3.00/"},
        {"Kabel", "metr\xF3w bie\xBF\xB9" "cych", 2.5, 23, "1$lKabel\r2.5\rA/1.00/2.50/"},
        {"Us\xB3uga", "", 1, -1, "1$lUs\xB3uga\r1\rZ/1.00/1.00/"},
        {"Antyk", "", 1, -3, "1$lAntyk\r1\rD/1.00/1.00/"},
    };
    Set(kMarginKey, "D");  // D carries 0%
    for (const Case& c : cases) {
        Restart();
        Add(c.name.c_str(), c.quantity, 1.00, c.rate, c.unit);
        // A fixed script that answers every exchange so Print reaches the first sales line, which
        // is unit 5 of script.sent; Print's result is not checked.
        script.steps = {{""}, {StatusReply(StatusInfo())}, {kStatusOk}, {""}, {kStatusOk}, {""}, {kStatusOk}};
        int32_t number = 0;
        Print(&number);
        ASSERT_GE(script.sent.size(), 6u);
        EXPECT_EQ(Visible(Framed(c.line)), Visible(script.sent[5])) << c.name;
    }
}

TEST_F(PosnetReceipt, PackagingQuantityMustBeWhole)
{
    // A fractional packaging quantity is refused before the port opens, and number is set to -1.
    Add("Piwo", 1, 3.00, 23);
    Add("0001 Butelka", 1.5, 0.50, -2);
    int32_t number = 0;
    EXPECT_EQ(kResultFailure, Print(&number));
    EXPECT_EQ(57841, GetLastPrinterError());
    EXPECT_EQ(0, script.opened);
    EXPECT_EQ(-1, number);
}

TEST_F(PosnetReceipt, MarginLetterRules)
{
    // A rate -3 position needs a usable letter: an empty or dash setting fails without touching
    // the printer, while a letter carrying 23% or one missing from the printer's table fails only
    // after the rate table is read.
    struct Case {
        const char* what;
        const char* letter;
        bool readsRates;
    } const cases[] = {
        {"no letter configured", "", false},
        {"a dash is no letter", "-", false},
        {"letter with 23%", "A", true},
        {"letter the printer does not use", "G", true},
    };
    for (const Case& c : cases) {
        Restart();
        Set(kMarginKey, c.letter);
        Add("Antyk", 1, 100.00, -3);
        // The letter is checked against the printer's table before the receipt opens.
        if (c.readsRates)
            Play(Opening());
        int32_t number = 0;
        EXPECT_EQ(kResultFailure, Print(&number)) << c.what;
        EXPECT_EQ(57654, GetLastPrinterError()) << c.what;
        EXPECT_EQ(c.readsRates ? 1 : 0, script.opened) << c.what;
        ExpectPlayed();
    }
}

// Failures once the receipt is open: it is cancelled, and the failure's message stays.
TEST_F(PosnetReceipt, FailuresAfterTheHeaderCancelTheReceipt)
{
    struct Case {
        const char* what;
        std::vector<Exchange> line;     // after the opening and the header
        std::vector<Exchange> cancel;
        int32_t message;
    } const cases[] = {
        {"device error on a line", Refused("1$lPiwo\r1\rA/3.00/3.00/", 21), Good("0$e"), 57754},
        {"device error, cancel unanswered", Refused("1$lPiwo\r1\rA/3.00/3.00/", 21),
         {{kCancel}, {kEnqSent, ""}}, 57754},
        {"silence after a line", {{Framed("1$lPiwo\r1\rA/3.00/3.00/")}, {kEnqSent, ""}}, Good("0$e"), 57649},
        {"line not written", {{"\x1BP", "", true}}, Good("0$e"), 57649},
        {"closing refused",
         [&] {
             // A sales line that is accepted, followed by a closing refused with code 27.
             std::vector<Exchange> v = Good("1$lPiwo\r1\rA/3.00/3.00/");
             for (const Exchange& e : Refused("1;0;0$e   \r0/3.00/", 27))
                 v.push_back(e);
             return v;
         }(),
         Good("0$e"), 57760},
    };
    for (const Case& c : cases) {
        Restart();
        Add("Piwo", 1, 3.00, 23);
        Play(Opening());
        Play(Good("1;0$h"));
        Play(c.line);
        // In the second row the cancel itself goes unanswered, and the line's message is still the
        // one reported.
        Play(c.cancel);
        int32_t number = 0;
        EXPECT_EQ(kResultFailure, Print(&number)) << c.what;
        EXPECT_EQ(c.message, GetLastPrinterError()) << c.what;
        ExpectPlayed();
    }
}

TEST_F(PosnetReceipt, DeviceErrorTextIsPolish)
{
    Add("Piwo", 1, 3.00, 23);
    Play(Opening());
    Play(Good("1;0$h"));
    Play(Refused("1$lPiwo\r1\rA/3.00/3.00/", 21));
    Play(Good("0$e"));
    int32_t number = 0;
    EXPECT_EQ(kResultFailure, Print(&number));
    ExpectPlayed();
    EXPECT_EQ("Sekwencja odebrana przez drukark\xEA przy wy\xB3\xB9" "czonym trybie transakcji. (21)", LastErrorText());
}

TEST_F(PosnetReceipt, RateWithoutLetterIsRefusedBeforeTheReceiptOpens)
{
    // Found in the table before the receipt opens: nothing is printed.
    Add("Chleb", 1, 3.00, 23);
    // Rate 7 has no letter in the table read by Opening, so Print fails even though the first
    // position is fine.
    Add("Piwo", 1, 3.00, 7);
    Play(Opening());
    int32_t number = 0;
    EXPECT_EQ(kResultFailure, Print(&number));
    EXPECT_EQ(57654, GetLastPrinterError());
    ExpectPlayed();
}

// Once the opening went out, a failure may have left a receipt open: it is cancelled. An
// opening refused because an earlier receipt is still open cancels that one and opens
// again, once.
TEST_F(PosnetReceipt, FailedOpeningIsCancelled)
{
    // The exchanges after a successful reopen: the sales line, the closing and a number query
    // answering 8.
    const std::vector<Exchange> rest = [] {
        std::vector<Exchange> v = Good("1$lPiwo\r1\rA/3.00/3.00/");
        for (const auto& part : {Good("1;0;0$e   \r0/3.00/"), NumberQuery(8)})
            v.insert(v.end(), part.begin(), part.end());
        return v;
    }();
    // A refusal with code 95 is cancelled and retried once, and a second 95 gives up; every other
    // failure cancels and fails, except a write that fails, which is followed by nothing further.
    struct Case {
        const char* what;
        std::vector<std::vector<Exchange>> exchanges;  // after the rate table
        int32_t result, message, number;
    } const cases[] = {
        {"stale receipt", {Refused("1;0$h", 95), Good("0$e"), Good("1;0$h"), rest}, kResultOk, 57861, 8},
        {"stale twice", {Refused("1;0$h", 95), Good("0$e"), Refused("1;0$h", 95), Good("0$e")}, kResultFailure,
         57861, 0},
        {"status lost", {{{Framed("1;0$h")}, {kEnqSent, ""}}, Good("0$e")}, kResultFailure, 57649, 0},
        {"refused otherwise", {Refused("1;0$h", 21), Good("0$e")}, kResultFailure, 57754, 0},
        {"not written", {{{"\x1BP", "", true}}}, kResultFailure, 57649, 0},
    };
    for (const Case& c : cases) {
        Restart();
        Add("Piwo", 1, 3.00, 23);
        Play(Opening());
        for (const auto& part : c.exchanges)
            Play(part);
        int32_t number = 0;
        EXPECT_EQ(c.result, Print(&number)) << c.what;
        EXPECT_EQ(c.message, GetLastPrinterError()) << c.what;
        EXPECT_EQ(c.result == kResultOk ? c.number : -1, number) << c.what << ": untouched on a failure";
        ExpectPlayed();
    }
}

// The closing frame or its status lost: the printer's receipt counter, read with the rate
// table (0 here), says whether the receipt closed. No question while the printer answers.
TEST_F(PosnetReceipt, LostClosingIsSettledByTheReceiptCounter)
{
    const CString closing = "1;0;0$e   \r0/3.00/";
    struct Case {
        const char* what;
        std::vector<Exchange> lost;
        int32_t counterAfter;
        bool closed;
    } const cases[] = {
        {"status lost, closed", {{Framed(closing)}, {kEnqSent, ""}}, 1, true},
        {"status lost, still open", {{Framed(closing)}, {kEnqSent, ""}}, 0, false},
        {"frame not written, closed", {{"\x1BP", "", true}}, 5, true},
        {"frame not written, still open", {{"\x1BP", "", true}}, 0, false},
    };
    for (const Case& c : cases) {
        Restart();
        Add("Piwo", 1, 3.00, 23);
        Play(Opening());
        Play(Good("1;0$h"));
        Play(Good("1$lPiwo\r1\rA/3.00/3.00/"));
        Play(c.lost);
        // The counter read with the rate table was 0, so a later 1 or 5 means the receipt closed
        // and becomes its number, while 0 means it is still open and gets cancelled.
        Play(NumberQuery(c.counterAfter));
        if (!c.closed)
            Play(Good("0$e"));
        int32_t number = -1;
        const int32_t result = Print(&number);
        ExpectPlayed();
        EXPECT_TRUE(ui.questions.empty()) << c.what;
        if (c.closed) {
            EXPECT_EQ(kResultOk, result) << c.what;
            EXPECT_EQ(c.counterAfter, number) << c.what;
        } else {
            EXPECT_EQ(kResultFailure, result) << c.what;
            EXPECT_EQ(57649, GetLastPrinterError()) << c.what;
        }
    }
}

TEST_F(PosnetReceipt, ClosingLostWithThePrinterAsksTheUser)
{
    struct Case {
        const char* onLine;
        bool answerYes;
        const char* question;
    } const cases[] = {
        {"0", false, kPosnetReceiptQuestion},
        {"1", false, kPosnetFooterQuestion},
        {"0", true, kPosnetReceiptQuestion},
    };
    for (const Case& c : cases) {
        Restart();
        ui.answerYes = c.answerYes;
        Set("Tryb Pracy On-Line", c.onLine);
        Add("Piwo", 1, 3.00, 23);
        Play(Opening());
        // In on-line mode the header announces 0 lines, and the question asks about the footer
        // rather than the receipt.
        Play(Good(c.onLine[0] == '1' ? "0;0$h" : "1;0$h"));
        Play(Good("1$lPiwo\r1\rA/3.00/3.00/"));
        // The closing write fails, and the #s counter query then gets no answer, so only the user
        // can tell.
        Play({{"\x1BP", "", true}});
        Play({{Unchecked("#s"), ""}});  // nor can the printer be asked
        if (c.answerYes) {
            // A yes counts the receipt as printed, and its number is queried again.
            Play(NumberQuery(77));
        } else {
            Play(Good("0$e"));
        }
        int32_t number = 0;
        const int32_t result = Print(&number);
        ExpectPlayed();
        ASSERT_EQ(1u, ui.questions.size());
        EXPECT_EQ(c.question, ui.questions[0].text);
        EXPECT_EQ("Drukarka fiskalna", ui.questions[0].caption);
        if (c.answerYes) {
            EXPECT_EQ(kResultOk, result);
            EXPECT_EQ(77, number);
        } else {
            EXPECT_EQ(kResultFailure, result);
            EXPECT_EQ(57649, GetLastPrinterError());
        }
    }
}

TEST_F(PosnetReceipt, QuestionTextsAreExact)
{
    // The two questions share this text and differ only in their last words.
    const CString common =
        "Z powodu nieoczekiwanego b\xB3\xEA" "du zwi\xB9zanego z brakiem komunikacji z drukark\xB9 program nie "
        "mo\xBF" "e stwierdzi\xE6 czy paragon zasta\xB3 poprawnie wydrukowany na drukarce fiskalnej.Czy drukarka "
        "zacz\xEA\xB3" "a drukowa\xE6 ";
    EXPECT_EQ(common + "stopk\xEA paragonu?", kPosnetFooterQuestion);
    EXPECT_EQ(common + "paragon?", kPosnetReceiptQuestion);
}

TEST_F(PosnetReceipt, ReceiptNumberWhenTheQueryFails)
{
    // A failed number query still leaves Print successful: 0xF000 when nothing came back, the
    // field after the first slash when five slashes follow, and 0 when there are fewer.
    struct Case {
        const char* what;
        std::vector<Exchange> query;
        int32_t number;
    } const cases[] = {
        {"query not written", {{"\x1BP", "", true}}, 0xF000},
        {"no answer", {{Unchecked("#s"), ""}}, 0xF000},
        {"five slashes: after the first", {{Unchecked("#s"), Unchecked("1#X0;0/4711/a/b/c/d")}}, 4711},
        {"too few slashes", {{Unchecked("#s"), Unchecked("1#X0;0/4711")}}, 0},
    };
    for (const Case& c : cases) {
        Restart();
        Add("Piwo", 1, 3.00, 23);
        Play(Opening());
        Play(Good("1;0$h"));
        Play(Good("1$lPiwo\r1\rA/3.00/3.00/"));
        Play(Good("1;0;0$e   \r0/3.00/"));
        Play(c.query);
        int32_t number = 0;
        EXPECT_EQ(kResultOk, Print(&number)) << c.what;
        EXPECT_EQ(c.number, number) << c.what;
        ExpectPlayed();
    }
}

TEST_F(PosnetReceipt, FailedPackagingLineCancelsThePackagingReceipt)
{
    Set("Opakowania zwrotne", "1");
    Add("Piwo", 1, 3.00, 23);
    Add("0007 Skrzynka", 1, 10.00, -2);
    Play(Opening());
    Play(Good("1;0$h"));
    Play(Good("1$lPiwo\r1\rA/3.00/3.00/"));
    Play(Good("1;0;0$e   \r0/3.00/"));
    Play(NumberQuery(5));
    Play(Good("1;0$h"));
    // The packaging line is refused with code 83 after the sales receipt closed, so only the
    // packaging printout is cancelled.
    Play(Refused("6$l7\r1\rP/10.00/0/", 83));
    Play(Good("0$e"));
    int32_t number = 0;
    EXPECT_EQ(kResultOk, Print(&number)) << "the sales receipt is printed";
    EXPECT_EQ(5, number);
    ExpectPlayed();
    EXPECT_EQ(57855, GetLastPrinterError());
}

// Returnable packaging alone is no sale: no fiscal receipt of 0.00, only the printout.
TEST_F(PosnetReceipt, PackagingOnlyDocumentPrintsNoFiscalReceipt)
{
    for (const char* packaging : {"1", "0"}) {
        Restart();
        Set("Opakowania zwrotne", packaging);
        Add("0012 Butelka", 2, 0.50, -2);
        Play(Opening());
        if (*packaging == '1') {
            Play(Good("1;0$h"));
            Play(Good("6$l12\r2\rP/0.50/0/"));
            Play(Good("0;2;0;0;0;0;0;0;0;0;0$x   \r\r\r\r\r\r\r\r\r0/0/0/0/0/0/0/0/0/"));
        }
        int32_t number = -1;
        const int32_t result = Print(&number);
        ExpectPlayed();
        // Neither run produces a fiscal receipt, so number is 0 in both.
        EXPECT_EQ(0, number) << packaging << ": no fiscal receipt, no number";
        if (*packaging == '1') {
            EXPECT_EQ(kResultOk, result);
        } else {
            EXPECT_EQ(kResultFailure, result);
            // With packaging printouts off, the document holds nothing to print, and Print fails.
            EXPECT_EQ(57703, GetLastPrinterError());
        }
    }
}

}  // namespace
