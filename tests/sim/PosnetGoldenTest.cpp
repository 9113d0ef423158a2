// Whole operations of the Posnet family against the simulated printer, each compared with
// its checked transcript: the bytes both ways, the paper and what the host got.
#include <gtest/gtest.h>

#include "GoldenFile.h"
#include "PosnetHarness.h"
#include "core/VariableMap.h"

namespace {

// Sales positions on every rate, a unit, a folded discount; nothing Polish.
void AddEverydaySales(PosnetHarness& h)
{
    // The arguments are name, quantity, unit price and rate, with an optional unit and a discount
    // for the whole line.
    h.Add("Chleb razowy", 1, 3.50, 8);
    h.Add("Mleko 2%", 3, 10.00, 23, "", 1.00);  // 1.00 off the line: 9.67 each
    // A fractional quantity goes with the unit "kg".
    h.Add("Ser gouda", 0.255, 39.90, 5, "kg");
    // Rate 0 and kRateExempt are different rates, so this sale and the next one land on separate
    // rates.
    h.Add("Gazeta", 1, 4.00, 0);
    h.Add("Usluga pakowania", 1, 2.00, kRateExempt);
}

void AddPackaging(PosnetHarness& h)
{
    h.Add("Piwo jasne", 2, 3.20, 23);
    // Packaging positions carry a numeric prefix in their name and the kRatePackaging rate.
    h.Add("0012 Butelka zwrotna", 2, 0.50, kRatePackaging);
    h.Add("Sok jablkowy", 1, 4.99, 8);
    h.Add("0007 Skrzynka", 1, 15.00, kRatePackaging);
}

TEST(PosnetGolden, ReceiptWithHeaderFooterVariableAndFoldedDiscount)
{
    PosnetHarness h;
    h.Set("Linia naglowka nr 1", "Sklep ##sklep##");
    h.Set("Linia naglowka nr 3", "ul. Kwiatowa 5, Warszawa");  // line 2 empty: skipped
    h.Set("Linia stopki nr 1", "Dzi\xEAkujemy za zakupy");  // Dziękujemy
    h.Set("Linia stopki nr 2", "Zapraszamy ponownie");
    h.Set("Numer kasy", "7");
    h.Set("Symbol kasjera", "AB");
    TheVariableMap().SetVariable("sklep", "Pod Lip\xB9");  // Pod Lipą
    AddEverydaySales(h);
    // The transcript holds both wire directions, the paper roll and the outcome, and it must match
    // the checked file of that name.
    EXPECT_TRUE(MatchesGolden("posnet_receipt", h.Transcript(h.PrintReceipt())));
}

TEST(PosnetGolden, PolishLettersInNames)
{
    PosnetHarness h;
    h.Add("\xB9\xE6\xEA\xB3\xF1\xF3\x9C\xBF\x9F", 1, 1.00, 23);  // ąćęłńóśżź
    h.Add("\xA5\xC6\xCA\xA3\xD1\xD3\x8C\xAF\x8F", 1, 2.00, 23);  // ĄĆĘŁŃÓŚŻŹ
    h.Add("Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1", 1, 3.00, 8);  // Zażółć gęślą jaźń
    EXPECT_TRUE(MatchesGolden("posnet_receipt_polish_names", h.Transcript(h.PrintReceipt())));
}

TEST(PosnetGolden, PackagingOnPrintsItsOwnReceiptAfterTheSales)
{
    PosnetHarness h;
    // Setting "1" turns packaging on. PackagingOffLeavesThePackagingOut adds the same positions
    // without this key.
    h.Set("Opakowania zwrotne", "1");
    h.Set("Numer kasy", "3");
    h.Set("Symbol kasjera", "K");
    AddPackaging(h);
    EXPECT_TRUE(MatchesGolden("posnet_receipt_packaging_on", h.Transcript(h.PrintReceipt())));
}

TEST(PosnetGolden, PackagingOffLeavesThePackagingOut)
{
    PosnetHarness h;
    h.Set("Numer kasy", "3");
    h.Set("Symbol kasjera", "K");
    AddPackaging(h);
    EXPECT_TRUE(MatchesGolden("posnet_receipt_packaging_off", h.Transcript(h.PrintReceipt())));
}

TEST(PosnetGolden, MoreThan48PositionsAreNotAnnounced)
{
    PosnetHarness h;
    // 49 positions in total, one past the 48 that the test name speaks of.
    for (int i = 1; i <= 49; ++i)
        h.Add(("Towar " + std::to_string(i)).c_str(), 1, 1.00, 23);
    EXPECT_TRUE(MatchesGolden("posnet_receipt_49_positions", h.Transcript(h.PrintReceipt())));
}

TEST(PosnetGolden, Posnet2001ClosesWithTheDocumentNumber)
{
    PosnetHarness h(PosnetModel::Posnet2001);
    h.Set("Drukuj numer dokumentu", "1");
    h.Set("Numer kasy", "KASA-0012X");              // 10 characters: 8 are sent
    h.Set("Symbol kasjera", "Anna Kowalska-Nowak");  // 19 characters: 17 are sent
    h.Set("Linia stopki nr 1", "Dziekujemy");
    h.Set("Linia naglowka nr 1", "never sent: the model has no header lines");
    // The number_dokumentu variable supplies the document number that "Drukuj numer dokumentu"
    // asks the driver to print.
    TheVariableMap().SetVariable("numer_dokumentu", "FV-2024-0042");
    h.Add("Kawa ziarnista", 1, 42.99, 23);
    h.Add("Herbata", 2, 7.50, 8);
    EXPECT_TRUE(MatchesGolden("posnet2001_receipt_document_number", h.Transcript(h.PrintReceipt())));
}

TEST(PosnetGolden, WikingPrintsPackagingInOnePass)
{
    PosnetHarness h(PosnetModel::Wiking);
    h.Set("Opakowania zwrotne", "1");
    h.Set("Numer kasy", "2");
    h.Set("Symbol kasjera", "EW");
    h.Set("Linia stopki nr 1", "Sklep Wiking");  // 1 to 3 head the receipt
    h.Set("Linia stopki nr 3", "NIP 123-456-78-90");
    h.Set("Linia stopki nr 4", "Dziekujemy");  // 4 to 6 end it
    h.Set("Linia stopki nr 6", "Do zobaczenia");
    AddPackaging(h);
    EXPECT_TRUE(MatchesGolden("wiking_receipt_packaging", h.Transcript(h.PrintReceipt())));
}

TEST(PosnetGolden, InnovaSendsItsOwnCashierCode)
{
    PosnetHarness h(PosnetModel::Innova);
    h.Set("Numer kasy", "123");
    h.Set("Symbol kasjera", "XY");
    h.Add("Chleb", 1, 3.50, 8);
    EXPECT_TRUE(MatchesGolden("innova_receipt_cashier_code", h.Transcript(h.PrintReceipt())));
}

TEST(PosnetGolden, ClockCorrectionSetsTheChosenTime)
{
    PosnetHarness h;
    // The scripted user accepts and picks the time in clockAnswer.
    h.Answers().clockOk = true;
    h.Answers().clockAnswer = {1980, 1, 1, 10, 45, 20};
    const PosnetOutcome outcome = h.Run([](CPosnet& d) { return d.AdjustClock(); });
    // The dialog is shown once and starts from the harness moment. The shift limits the driver
    // passes to it are +30 and -30.
    ASSERT_EQ(1u, h.Answers().clockShown.size());
    EXPECT_EQ((DateTime{2024, 3, 7, 10, 30, 0}), h.Answers().clockShown[0]);
    EXPECT_EQ(30, h.Answers().maxShift);
    EXPECT_EQ(-30, h.Answers().minShift);
    // Only the time of day from the answer, 10:45:20, is used. The printer keeps the harness
    // moment's date, not the answer's date.
    EXPECT_EQ(ToTimeValue(DateTime{2024, 3, 7, 10, 45, 20}), h.Sim().PrinterTime());
    EXPECT_TRUE(MatchesGolden("posnet_clock_adjust", h.Transcript(outcome)));
}

TEST(PosnetGolden, ClockCorrectionCancelledSendsNothingAfterTheReading)
{
    PosnetHarness h;
    // With no scripted answer the dialog is cancelled, so the printer clock stays at the harness
    // moment.
    const PosnetOutcome outcome = h.Run([](CPosnet& d) { return d.AdjustClock(); });
    EXPECT_EQ(1u, h.Answers().clockShown.size());
    EXPECT_EQ(HarnessMoment(), h.Sim().PrinterTime());
    EXPECT_TRUE(MatchesGolden("posnet_clock_adjust_cancel", h.Transcript(outcome)));
}

// A day with a receipt closed by the daily report, so that the period holds something.
void CloseADay(PosnetHarness& h)
{
    // ASSERT in a void helper returns only from the helper on failure, and the calling test then
    // goes on.
    h.Add("Chleb", 2, 3.50, 8);
    ASSERT_EQ(kResultOk, h.PrintReceipt().result);
    ASSERT_EQ(kResultOk, h.Run([](CPosnet& d) { return d.PrintDailyReport(); }).result);
}

TEST(PosnetGolden, DailyReport)
{
    PosnetHarness h;
    h.Add("Chleb", 2, 3.50, 8);
    ASSERT_EQ(kResultOk, h.PrintReceipt().result);
    // Clearing the log makes the transcript hold the daily report alone, without the receipt
    // before it.
    h.Sim().ClearLog();
    EXPECT_TRUE(MatchesGolden("posnet_daily_report",
                              h.Transcript(h.Run([](CPosnet& d) { return d.PrintDailyReport(); }))));
}

TEST(PosnetGolden, PeriodicReportsForTheChosenDates)
{
    struct Case {
        const char* golden;
        // A pointer to member lets both periodic reports go through the same steps.
        int32_t (CPosnet::*print)();
    } const cases[] = {
        {"posnet_periodic_summary_report", &CPosnet::PrintPeriodicSummaryReport},
        {"posnet_periodic_detailed_report", &CPosnet::PrintPeriodicDetailedReport},
    };
    for (const Case& c : cases) {
        PosnetHarness h;
        CloseADay(h);
        h.Sim().ClearLog();
        h.Answers().periodOk = true;
        h.Answers().period.first = {2024, 3, 1, 1, 1, 1};
        h.Answers().period.last = {2024, 3, 31, 1, 1, 1};
        const PosnetOutcome outcome = h.Run([&c](CPosnet& d) { return (d.*c.print)(); });
        // The report asks for its period exactly once.
        EXPECT_EQ(1, h.Answers().periodAsked) << c.golden;
        EXPECT_TRUE(MatchesGolden(c.golden, h.Transcript(outcome)));
    }
}

TEST(PosnetGolden, PeriodicReportsCancelledSendNothing)
{
    // Without periodOk the period question is cancelled. The operation still returns kResultOk and
    // nothing at all reaches the wire.
    for (int32_t (CPosnet::*print)() : {&CPosnet::PrintPeriodicSummaryReport, &CPosnet::PrintPeriodicDetailedReport}) {
        PosnetHarness h;
        const PosnetOutcome outcome = h.Run([print](CPosnet& d) { return (d.*print)(); });
        EXPECT_EQ(kResultOk, outcome.result);
        EXPECT_EQ(1, h.Answers().periodAsked);
        EXPECT_EQ("", h.Sim().LogText()) << "not even the preamble";
    }
}

TEST(PosnetGolden, Drawer)
{
    PosnetHarness h;
    const PosnetOutcome outcome = h.Run([](CPosnet& d) { return d.OpenDrawer(1); });
    EXPECT_EQ(1, h.Sim().State().drawerOpenings);
    EXPECT_TRUE(MatchesGolden("posnet_drawer", h.Transcript(outcome)));
}

TEST(PosnetGolden, DisplayTextAndClear)
{
    PosnetHarness h;
    // The literal is split because 'a' is a hex digit: without the split, "\xB3aty" would read as
    // one longer escape.
    const char text[] = "Do zap\xB3" "aty: 12.50 z\xB3";  // Do zapłaty: 12.50 zł
    const PosnetOutcome shown = h.Run([&text](CPosnet& d) { return d.DisplayText(text); });
    EXPECT_EQ(text, h.Sim().State().displayText);
    const PosnetOutcome cleared = h.Run([](CPosnet& d) { return d.ClearDisplay(); });
    // The result of showing the text is checked only after the clear, once both operations have
    // run.
    EXPECT_EQ(kResultOk, shown.result);
    // The clearing byte awaits no answer: the driver may be back before the printer has it.
    EXPECT_TRUE(h.WaitFor([](const PosnetSimulator& sim) { return sim.State().displayText.empty(); }));
    EXPECT_TRUE(MatchesGolden("posnet_display", h.Transcript(cleared)));
}

}  // namespace
