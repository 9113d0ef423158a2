// Whole Orhmet operations against the simulated printer, each compared with its checked
// transcript: the bytes both ways, the paper and what the host got.
#include <gtest/gtest.h>

#include "GoldenFile.h"
#include "OrhmetHarness.h"
#include "core/VariableMap.h"

namespace {

void AddShopping(OrhmetHarness& h)
{
    h.Add("Chleb \xBFytni", 1, 3.50, 8, "szt");                    // Chleb żytni
    h.Add("Mleko 2%", 3, 10.00, 23, "", 1.00);                     // 1.00 off the line: 9.67 each
    h.Add("Ser \xBF\xF3\xB3ty gouda", 0.255, 39.90, 5, "kg");      // Ser żółty gouda
    h.Add("Gazeta", 1, 4.00, 0);
    h.Add("Us\xB3uga pakowania wielka", 1, 2.00, kRateExempt);  // cut to the name length
}

struct ReceiptCase {
    const char* golden;
    OrhmetSetup setup;
};

TEST(OrhmetGolden, ReceiptOnEachModelInEachCodePage)
{
    // The first setup flag picks df2 or df3, the second mazovia or latin2, as the golden names
    // pair them.
    const ReceiptCase cases[] = {
        {"orhmet_df2_mazovia_receipt", {false, false}},
        {"orhmet_df2_latin2_receipt", {false, true}},
        {"orhmet_df3_mazovia_receipt", {true, false}},
        {"orhmet_df3_latin2_receipt", {true, true}},
    };
    for (const ReceiptCase& c : cases) {
        // A fresh harness per case, so no printer state from one model reaches the next file.
        OrhmetHarness h(c.setup);
        // The header names the variable sklep between ##; it is put in the variable map below,
        // before the receipt prints, and the golden file holds what came of it.
        h.Set("Linia naglowka nr 1", "Sklep ##sklep##");
        h.Set("Linia naglowka nr 3", "ul. Kwiatowa 5");
        h.Set("Numer kasy", "3");
        h.Set("Symbol kasjera", "AB");
        TheVariableMap().SetVariable("sklep", "Pod Lip\xB9");  // Pod Lipą
        AddShopping(h);
        EXPECT_TRUE(MatchesGolden(c.golden, h.Transcript(h.PrintReceipt()))) << c.golden;
    }
}

TEST(OrhmetGolden, PercentageDiscountPrintsTheHostsTotal)
{
    OrhmetHarness h;
    h.Driver().SetDiscountMode(1);
    h.Add("Kawa", 2, 24.99, 23, "szt", 10);  // 49.98 less 10%: 44.98
    h.Add("Herbata", 1, 8.00, 8, "szt", 25);  // 6.00
    const PosnetOutcome outcome = h.PrintReceipt();
    EXPECT_EQ(kResultOk, outcome.result);
    // The roll's total line must carry 50.98, the sum of the two discounted lines as computed
    // above.
    EXPECT_NE(std::string::npos, h.Sim().RollText().find("SUMA PLN" + std::string(27, ' ') + "50.98"));
    EXPECT_TRUE(MatchesGolden("orhmet_receipt_percent_discount", h.Transcript(outcome)));
}

TEST(OrhmetGolden, SeventyOnePositionsPrintOnLine)
{
    OrhmetHarness h;
    // Seventy-one lines; afterwards the printer must still be on line, and frames 5 and 6 must be
    // K4 and T.
    for (int i = 1; i <= 71; ++i)
        h.Add(("Towar " + std::to_string(i)).c_str(), 1, 1.00, 23);
    EXPECT_EQ(kResultOk, h.PrintReceipt().result);
    EXPECT_TRUE(h.Sim().State().onLine);
    const std::vector<std::string> frames = h.Received();
    // More than eight frames are asserted first, so indexing 5 and 6 stays in range.
    ASSERT_GT(frames.size(), 8u);
    EXPECT_EQ("K4", frames[5]);
    EXPECT_EQ("T", frames[6]);
}

struct OperationCase {
    const char* golden;
    std::function<int32_t(COrhmet&)> operation;
};

TEST(OrhmetGolden, ReportsClockIdentification)
{
    const OperationCase cases[] = {
        {"orhmet_check_printer", [](COrhmet& d) { return d.CheckPrinter(); }},
        {"orhmet_identification",
         [](COrhmet& d) {
             CString id, number;
             const int32_t result = d.GetPrinterId(id);
             // The number is read only after the id succeeds; the first failure is what the case
             // returns.
             return result != kResultOk ? result : d.GetPrinterNumber(number);
         }},
        {"orhmet_vat_rates", [](COrhmet& d) { return d.ReadVatRates(); }},
        {"orhmet_periodic_report_without_daily_reports",
         [](COrhmet& d) { return d.PeriodicReportByDates({2024, 3, 1}, {2024, 3, 7}); }},
    };
    for (const OperationCase& c : cases) {
        OrhmetHarness h;
        EXPECT_TRUE(MatchesGolden(c.golden, h.Transcript(h.Run(c.operation)))) << c.golden;
    }
}

TEST(OrhmetGolden, DailyThenPeriodicReport)
{
    OrhmetHarness h;
    h.Add("Chleb", 1, 3.50, 8);
    ASSERT_EQ(kResultOk, h.PrintReceipt().result);
    // Clearing the log keeps the receipt, which gives the daily report something to total, out of
    // the transcript.
    h.Sim().ClearLog();
    EXPECT_EQ(kResultOk, h.Run([](COrhmet& d) { return d.PrintDailyReport(); }).result);
    // The scripted answers accept the period dialog with a span of days for the detailed periodic
    // report.
    h.Answers().periodOk = true;
    h.Answers().period.first = {2024, 3, 1, 1, 1, 1};
    h.Answers().period.last = {2024, 3, 7, 1, 1, 1};
    const PosnetOutcome outcome = h.Run([](COrhmet& d) { return d.PrintPeriodicDetailedReport(); });
    EXPECT_TRUE(MatchesGolden("orhmet_daily_and_periodic_report", h.Transcript(outcome)));
}

TEST(OrhmetGolden, ClockReadAndTheOneHourShift)
{
    OrhmetHarness h;
    int64_t before = 0, after = 0;
    ASSERT_EQ(kResultOk, h.Run([&](COrhmet& d) { return d.GetClock(&before); }).result);
    EXPECT_EQ((DateTime{2024, 3, 7, 10, 30, 0}), FromTimeValue(before));
    h.Answers().oneHourOk = true;
    h.Answers().oneHourChoice = kOneHourForward;
    ASSERT_EQ(kResultOk, h.Run([](COrhmet& d) { return d.AdjustClock(); }).result);
    const PosnetOutcome outcome = h.Run([&](COrhmet& d) { return d.GetClock(&after); });
    // The forward shift must move the printer's clock by exactly 3600 seconds between the two
    // reads.
    EXPECT_EQ(3600, after - before);
    EXPECT_TRUE(MatchesGolden("orhmet_clock_and_one_hour_shift", h.Transcript(outcome)));
}

struct RefusalCase {
    const char* golden;
    OrhmetSetup setup;
    int32_t rate;
};

TEST(OrhmetGolden, RefusedReceipts)
{
    // Third setup flag: daily report due; fourth: paper out; the last case keeps the default setup
    // and gives the second line rate 7, absent from the printer's table.
    const RefusalCase cases[] = {
        {"orhmet_receipt_daily_report_due", {false, false, true, false}, 23},
        {"orhmet_receipt_paper_out", {false, false, false, true}, 23},
        {"orhmet_receipt_rate_not_in_table", {}, 7},
    };
    for (const RefusalCase& c : cases) {
        OrhmetHarness h(c.setup);
        h.Add("Chleb", 1, 3.50, 8);
        h.Add("Bilet", 1, 2.00, c.rate);
        const PosnetOutcome outcome = h.PrintReceipt();
        EXPECT_NE(kResultOk, outcome.result) << c.golden;
        // A refusal must leave no receipt open on the printer, as well as a failed result.
        EXPECT_FALSE(h.Sim().State().receiptOpen) << c.golden;
        EXPECT_TRUE(MatchesGolden(c.golden, h.Transcript(outcome))) << c.golden;
    }
}

}  // namespace
