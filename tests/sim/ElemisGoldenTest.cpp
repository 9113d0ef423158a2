// Every Elemis GIGA operation against the simulated printer, each compared with its
// checked transcript: the bytes both ways, the paper and what the host got.
#include <gtest/gtest.h>

#include "ElemisHarness.h"
#include "GoldenFile.h"
#include "core/VariableMap.h"

namespace {

// Each test builds a fresh ElemisHarness, queues its configuration keys and items, runs one driver
// operation, and compares the transcript with a named checked file through MatchesGolden. Settings
// have to come before the first Add or Run, because the driver reads its configuration only once,
// when it is first made. The receipt mixes rates 8, 23, 0, the packaging and exempt groups, a
// fractional kilogram quantity, and names in a single-byte encoding. The table-driven test uses an
// optional prepare hook to script dialog answers or header and footer keys. A null hook leaves the
// defaults, which is how the cancelled clock dialog is produced. The last test prints stored
// header and footer lines on the next receipt and checks their order on the roll.
TEST(ElemisGolden, ReceiptWithPackagingDocumentNumberAndDrawer)
{
    ElemisHarness h;
    h.Set("Opakowania zwrotne", "1");
    h.Set("Drukuj numer dokumentu", "1");
    h.Set("Otwieranie szuflady", "1");
    // The document number is set in the variable map rather than in the harness configuration; the
    // setting above decides whether the receipt prints it.
    TheVariableMap().SetVariable("numer_dokumentu", "FV/0042/2024");
    h.Add("Chleb \xBFytni", 1.5, 3.49, 8, "kg");  // Chleb żytni
    h.Add("0012 Butelka zwrotna", 2, 0.50, kRatePackaging);
    h.Add("Woda mineralna", 6, 1.99, 23);
    h.Add("Ksi\xB9\xBFka", 1, 30.00, kRateExempt);  // Książka
    h.Add("Gazeta", 1, 4.00, 0);
    EXPECT_TRUE(MatchesGolden("elemis_receipt", h.Transcript(h.PrintReceipt())));
    // The drawer opening comes from the "Otwieranie szuflady" setting, so it is counted as part of
    // the receipt run.
    EXPECT_EQ(1, h.Sim().State().drawerOpenings);
}

TEST(ElemisGolden, Operations)
{
    struct Case {
        const char* golden;
        std::function<void(ElemisHarness&)> prepare;
        std::function<int32_t(CElemisPrinter&)> operation;
    } const cases[] = {
        {"elemis_daily_report", nullptr, [](CElemisPrinter& p) { return p.PrintDailyReport(); }},
        {"elemis_periodic_summary_report",
         [](ElemisHarness& h) {
             h.Answers().periodOk = true;
             h.Answers().period.first = {2024, 2, 1, 1, 1, 1};
             h.Answers().period.last = {2024, 2, 29, 1, 1, 1};
         },
         [](CElemisPrinter& p) { return p.PrintPeriodicSummaryReport(); }},
        {"elemis_periodic_detailed_report",
         [](ElemisHarness& h) {
             h.Answers().periodOk = true;
             h.Answers().period.first = {2024, 1, 1, 1, 1, 1};
             h.Answers().period.last = {2024, 3, 6, 1, 1, 1};
         },
         [](CElemisPrinter& p) { return p.PrintPeriodicDetailedReport(); }},
        {"elemis_clock_read", nullptr,
         [](CElemisPrinter& p) {
             int64_t when = 0;
             const int32_t result = p.GetClock(&when);
             // The simulator's host clock stands still at ElemisHarnessMoment, so the value that
             // is read back must equal it exactly.
             EXPECT_EQ(ElemisHarnessMoment(), when);
             return result;
         }},
        {"elemis_clock_set",
         [](ElemisHarness& h) {
             h.Answers().clockOk = true;
             h.Answers().clockAnswer = {1980, 1, 1, 11, 15, 0};
         },
         [](CElemisPrinter& p) { return p.AdjustClock(); }},
        // Cancel in the clock dialog: the clock was read for it, nothing is set.
        {"elemis_clock_set_cancelled", nullptr, [](CElemisPrinter& p) { return p.AdjustClock(); }},
        {"elemis_drawer", nullptr, [](CElemisPrinter& p) { return p.OpenDrawer(0); }},
        {"elemis_header_lines",
         [](ElemisHarness& h) {
             h.Set("Linia naglowka nr 1", "Sklep Pod Lip\xB9");  // Pod Lipą
             h.Set("Linia naglowka nr 3", "ul. Kwiatowa 5, Warszawa");
             h.Set("Linia naglowka nr 5", "NIP 123-456-78-90");
         },
         [](CElemisPrinter& p) { return p.SendHeaderLines(); }},
        {"elemis_footer_line",
         [](ElemisHarness& h) { h.Set("Linia stopki nr 1", "Dzi\xEAkujemy za zakupy"); },
         [](CElemisPrinter& p) { return p.SendFooterLines(); }},
    };
    for (const Case& c : cases) {
        // Each case gets its own harness, so the simulator state, the scripted answers and the
        // settings do not leak from one case into the next.
        ElemisHarness h;
        if (c.prepare)
            c.prepare(h);
        // The golden name is streamed into the failure message, so a mismatch names the case it
        // came from.
        EXPECT_TRUE(MatchesGolden(c.golden, h.Transcript(h.Run(c.operation)))) << c.golden;
    }
}

TEST(ElemisGolden, HeaderAndFooterReachTheNextReceipt)
{
    ElemisHarness h;
    h.Set("Linia naglowka nr 2", "Sklep ABC");
    h.Set("Linia stopki nr 1", "Zapraszamy ponownie");
    // Header and footer lines are sent as separate operations before the receipt; the receipt
    // itself is expected to carry them.
    EXPECT_EQ(kResultOk, h.Run([](CElemisPrinter& p) { return p.SendHeaderLines(); }).result);
    EXPECT_EQ(kResultOk, h.Run([](CElemisPrinter& p) { return p.SendFooterLines(); }).result);
    h.Add("Chleb", 1, 3.50, 8);
    EXPECT_EQ(kResultOk, h.PrintReceipt().result);
    const std::string roll = h.Sim().RollText();
    EXPECT_LT(roll.find("Sklep ABC"), roll.find("Chleb"));
    EXPECT_LT(roll.find("Chleb"), roll.find("Zapraszamy ponownie"));
}

}  // namespace
