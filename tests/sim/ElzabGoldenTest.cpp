// Every Elzab operation against the simulated printer, each compared with its checked
// transcript: the bytes both ways, the paper and what the host got.
#include <gtest/gtest.h>

#include "ElzabHarness.h"
#include "GoldenFile.h"
#include "core/VariableMap.h"

namespace {

// Five lines cover a unit, a weighed quantity whose value 0.255 × 39.90 = 10.1745 is not a whole
// hundredth, a rate of 0 and the exempt rate. The names are Windows-1250 bytes.
void AddEverydaySales(ElzabHarness& h)
{
    h.Add("Chleb \xBFytni", 1, 3.50, 8, "szt");  // Chleb żytni
    h.Add("Mleko", 3, 2.99, 23, "szt");
    h.Add("Ser gouda", 0.255, 39.90, 5, "kg");
    h.Add("Gazeta", 1, 4.00, 0);
    h.Add("Us\xB3uga", 1, 2.00, kRateExempt);  // Usługa
}

TEST(ElzabGolden, ReceiptOffLineWithFooter)
{
    ElzabHarness h;
    h.Set("Linia stopki nr 1", "4Zapraszamy ##dzien##");
    h.Set("Linia stopki nr 2", "/nie drukowana");
    h.Set("Linia stopki nr 3", "6Kasjer: Zo\x9C" "ka");  // Zośka
    // Set before PrintReceipt, so the golden file shows the footer as the driver builds it with
    // this value.
    TheVariableMap().SetVariable("dzien", "jutro");
    AddEverydaySales(h);
    EXPECT_TRUE(MatchesGolden("elzab_receipt_offline", h.Transcript(h.PrintReceipt())));
}

TEST(ElzabGolden, ReceiptOnLineWithPackagingAndDrawer)
{
    ElzabHarness h;
    h.Set("Tryb Pracy On-Line", "1");
    h.Set("Opakowania zwrotne", "1");
    h.Set("Otwieranie szuflady", "1");
    h.Add("Piwo jasne", 2, 3.20, 23);
    h.Add("0012 Butelka zwrotna", 2, 0.50, kRatePackaging);
    EXPECT_TRUE(MatchesGolden("elzab_receipt_online", h.Transcript(h.PrintReceipt())));
}

TEST(ElzabGolden, ReceiptWithBasicVatTable)
{
    // The options callback runs after the harness defaults, so basicTable is the only thing that
    // changes.
    ElzabHarness h([](ElzabSimOptions& o) { o.basicTable = true; });
    h.Add("Mleko", 1, 2.99, 23);
    h.Add("Chleb", 1, 3.50, 8);
    EXPECT_TRUE(MatchesGolden("elzab_receipt_basic_vat", h.Transcript(h.PrintReceipt())));
}

TEST(ElzabGolden, Operations)
{
    struct Case {
        const char* golden;
        std::function<int32_t(CElzab&)> run;
    };
    CString id;
    int64_t when = 0;
    // Each case gets a fresh harness, so every golden file holds the bytes of one operation. id
    // and when are filled by reference and checked after the loop.
    const Case cases[] = {
        {"elzab_daily_report", [](CElzab& p) { return p.PrintDailyReport(); }},
        {"elzab_goods_base_report", [](CElzab& p) { return p.PrintGoodsBaseReport(); }},
        {"elzab_drawer", [](CElzab& p) { return p.OpenDrawer(2); }},
        {"elzab_display", [](CElzab& p) { return p.DisplayText("Suma 12,50"); }},
        {"elzab_identification", [&id](CElzab& p) { return p.GetPrinterId(id); }},
        {"elzab_clock", [&when](CElzab& p) { return p.GetClock(&when); }},
        {"elzab_check_printer", [](CElzab& p) { return p.CheckPrinter(); }},
    };
    for (const Case& c : cases) {
        ElzabHarness h;
        EXPECT_TRUE(MatchesGolden(c.golden, h.Transcript(h.Run(c.run))));
    }
    // The simulator's clock follows Moment() and stands still, so the clock read must equal it
    // exactly.
    EXPECT_EQ("ELZAB SIM01", id);
    EXPECT_EQ(ElzabHarness::Moment(), when);
}

TEST(ElzabGolden, PeriodicReports)
{
    // Each report type runs on its own harness, so periodicReports counts exactly the one report
    // that was run.
    for (bool detailed : {false, true}) {
        ElzabHarness h;
        h.Answers().periodOk = true;
        // The scripted dialog supplies the period's first and last day.
        h.Answers().period.first = {2024, 2, 1, 1, 1, 1};
        h.Answers().period.last = {2024, 2, 29, 1, 1, 1};
        const ElzabOutcome outcome = h.Run([detailed](CElzab& p) {
            return detailed ? p.PrintPeriodicDetailedReport() : p.PrintPeriodicSummaryReport();
        });
        EXPECT_EQ(1, h.Sim().State().periodicReports);
        EXPECT_TRUE(MatchesGolden(detailed ? "elzab_periodic_detailed_report" : "elzab_periodic_summary_report",
                                  h.Transcript(outcome)));
    }
}

TEST(ElzabGolden, ClockMove)
{
    struct Case {
        const char* golden;
        DateTime answer;
        int64_t offset;  // the printer's clock afterwards, against the computer's
    } const cases[] = {
        {"elzab_clock_move_back", {1980, 1, 1, 10, 23}, -7 * 60},
        {"elzab_clock_move_forward", {1980, 1, 1, 11, 15}, 45 * 60},
        {"elzab_clock_move_too_far", {1980, 1, 1, 11, 31}, 0},
    };
    // With the computer at 10:30, answers of 10:23 and 11:15 move the printer by -7 and +45
    // minutes. 11:31 is 61 minutes away, so nothing moves and the driver shows exactly one
    // message.
    for (const Case& c : cases) {
        ElzabHarness h;
        h.Answers().clockOk = true;
        h.Answers().clockAnswer = c.answer;
        const ElzabOutcome outcome = h.Run([](CElzab& p) { return p.AdjustClock(); });
        EXPECT_EQ(c.offset, h.Sim().State().clockOffset) << c.golden;
        EXPECT_EQ(c.offset == 0 ? 1u : 0u, h.Answers().messages.size()) << c.golden;
        EXPECT_TRUE(MatchesGolden(c.golden, h.Transcript(outcome)));
    }
}

// Cancel in the clock dialog: the printer's time was read for it, nothing is moved and
// the host gets success.
TEST(ElzabGolden, ClockMoveCancelled)
{
    ElzabHarness h;
    // clockOk is not set here as it is in ClockMove, yet the dialog is still shown once.
    const ElzabOutcome outcome = h.Run([](CElzab& p) { return p.AdjustClock(); });
    EXPECT_EQ(1u, h.Answers().clockShown.size());
    EXPECT_EQ(0, h.Sim().State().clockOffset);
    EXPECT_TRUE(MatchesGolden("elzab_clock_move_cancelled", h.Transcript(outcome)));
}

}  // namespace
