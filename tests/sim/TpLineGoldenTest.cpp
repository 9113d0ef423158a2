// Whole TP Line operations against the simulated printer, each compared with its checked
// transcript: the bytes both ways, the paper and what the host got.
#include <gtest/gtest.h>

#include "GoldenFile.h"
#include "TpLineHarness.h"
#include "core/VariableMap.h"

namespace {

// Text is in Windows-1250 bytes, as the trailing comments spell. The second footer names
// ##klient##, and the variable of that name is set below.
void SetShop(TpLineHarness& h)
{
    h.Set("Linia stopki nr 1", "Dzi\xEAkujemy, zapraszamy");  // Dziękujemy
    h.Set("Linia stopki nr 2", "Paragon dla ##klient##");
    TheVariableMap().SetVariable("klient", "Pani \xA3ucji");  // Łucji
}

// Covers a fractional quantity of 0.755, an exempt rate, and an amount discount given as the fifth
// Add argument.
TEST(TpLineGolden, ReceiptWithAmountDiscountsAndPolishNames)
{
    TpLineHarness h;
    SetShop(h);
    h.Add("Chleb \xBFytni", 1, 4.50, 8);          // żytni
    h.Add("Mas\xB3o ekstra", 2, 7.99, 23, 1.60);  // Masło, 1.60 off the line
    h.Add("Pomidory malinowe", 0.755, 12.90, 5);
    h.Add("Gazeta", 1, 3.80, kRateExempt);
    EXPECT_TRUE(MatchesGolden("tpline_receipt_amount_discount", h.Transcript(h.PrintReceipt())));
}

TEST(TpLineGolden, ReceiptWithPercentDiscountsAndTheDrawer)
{
    TpLineHarness h;
    h.Set("Otwieranie szuflady", "1");
    // In this mode the fifth Add argument is the percentage from the test's name, e.g. 12.5 on
    // 32.00.
    h.Driver().SetDiscountMode(1);
    h.Add("Kawa ziarnista", 1, 32.00, 23, 12.5);
    h.Add("Herbata", 2, 6.40, 23, 10);
    h.Add("Cukier", 1, 3.20, 5);
    EXPECT_TRUE(MatchesGolden("tpline_receipt_percent_discount", h.Transcript(h.PrintReceipt())));
    // The drawer setting of "1" must open the drawer exactly once for the receipt.
    EXPECT_EQ(1, h.Sim().State().drawerOpenings);
}

TEST(TpLineGolden, ReceiptOnTheBuiltInRates)
{
    // Starts from the harness options so the printer clock keeps the harness moment, and only
    // switches the rate table.
    TpLineSimOptions options = TpLineHarnessOptions();
    options.builtIn = true;
    TpLineHarness h(options);
    // Rates 7 and 22 are not among the 23, 8, 5 and 0 of the default table shown in the VAT-rates
    // case.
    h.Add("Bu\xB3ka", 3, 0.60, 7);  // Bułka
    h.Add("Sok", 1, 4.20, 22);
    EXPECT_TRUE(MatchesGolden("tpline_receipt_builtin_rates", h.Transcript(h.PrintReceipt())));
}

TEST(TpLineGolden, Reports)
{
    struct Case {
        const char* golden;
        std::function<int32_t(CTPLine&)> run;
        bool byDates;
    } const cases[] = {
        {"tpline_daily_report", [](CTPLine& d) { return d.PrintDailyReport(); }, true},
        {"tpline_periodic_report_dates", [](CTPLine& d) { return d.PrintPeriodicDetailedReport(); }, true},
        {"tpline_periodic_report_numbers", [](CTPLine& d) { return d.PrintPeriodicDetailedReport(); }, false},
    };
    // A fresh harness for each case keeps each transcript to its own report. The scripted period
    // holds both dates and numbers, and byDates picks which is used.
    for (const Case& c : cases) {
        TpLineHarness h;
        h.Answers().periodOk = true;
        h.Answers().period.byDates = c.byDates;
        h.Answers().period.first = DateTime{2024, 2, 1, 1, 1, 1};
        h.Answers().period.last = DateTime{2024, 2, 29, 1, 1, 1};
        h.Answers().period.firstNumber = 120;
        h.Answers().period.lastNumber = 2345;
        EXPECT_TRUE(MatchesGolden(c.golden, h.Transcript(h.Run(c.run)))) << c.golden;
    }
}

TEST(TpLineGolden, PrinterFunctions)
{
    struct Case {
        const char* golden;
        std::function<int32_t(CTPLine&)> run;
    } const cases[] = {
        {"tpline_drawer", [](CTPLine& d) { return d.OpenDrawer(1); }},
        {"tpline_display",
         [](CTPLine& d) {
             return d.DisplayText(
                 "Razem do zap\xB3"
                 "aty: 25,00 PLN");
         }},
        {"tpline_clear_display", [](CTPLine& d) { return d.ClearDisplay(); }},
        {"tpline_check", [](CTPLine& d) { return d.CheckPrinter(); }},
        {"tpline_clock",
         [](CTPLine& d) {
             // A clock other than the harness moment becomes -1, so the transcript records a
             // failure.
             int64_t when = 0;
             const int32_t result = d.GetClock(&when);
             return result == kResultOk && when == ToTimeValue(DateTime{2024, 3, 7, 10, 30, 0}) ? result : -1;
         }},
        {"tpline_identification",
         [](CTPLine& d) {
             CString id, number;
             const int32_t result = d.GetPrinterId(id);
             // The number is read only after the identification matched.
             return result == kResultOk && id == "TP MINI S1" ? d.GetPrinterNumber(number) : -1;
         }},
        {"tpline_vat_rates",
         [](CTPLine& d) {
             CStringList* list = nullptr;
             const int32_t result = d.GetVatRates(&list);
             // Each entry is a rate letter, a tab and the rate; a match gives 0.
             return result == kResultOk && *list == CStringList{"A\t23%", "B\t8%", "C\t5%", "D\t0%", "@\tZW"} ? 0 : -1;
         }},
    };
    for (const Case& c : cases) {
        TpLineHarness h;
        EXPECT_TRUE(MatchesGolden(c.golden, h.Transcript(h.Run(c.run)))) << c.golden;
    }
}

TEST(TpLineGolden, ClockCorrectionWithinAndBeyondThePrintersHalfHour)
{
    struct Case {
        const char* golden;
        int32_t hour, minute;
    } const cases[] = {{"tpline_clock_adjust", 10, 55}, {"tpline_clock_adjust_refused", 11, 15}};
    for (const Case& c : cases) {
        TpLineHarness h;
        h.Answers().clockOk = true;
        h.Answers().clockAnswer = DateTime{1980, 1, 1, c.hour, c.minute, 0};
        EXPECT_TRUE(MatchesGolden(c.golden, h.Transcript(h.Run([](CTPLine& d) { return d.AdjustClock(); }))));
    }
}

TEST(TpLineGolden, SettingsUpload)
{
    TpLineHarness h;
    h.Set("Numer kasy", "0102");
    h.Set("Symbol kasjera", "7");
    h.Set("Linia naglowka nr 1", "Sklep Pod Lip\xB9");  // Lipą
    h.Set("Linia naglowka nr 3", "ul. Kwiatowa 5, Warszawa");
    // A yes to the programming question, after which the till and cashier must reach the printer's
    // state.
    h.Answers().answerYes = true;
    EXPECT_TRUE(
        MatchesGolden("tpline_settings", h.Transcript(h.Run([](CTPLine& d) { return d.SendSettingsToPrinter(); }))));
    EXPECT_EQ("0102", h.Sim().State().till);
    EXPECT_EQ(7, h.Sim().State().cashier);
}

// "No" to the programming question: nothing reaches the printer, and that is no failure.
TEST(TpLineGolden, SettingsUploadDeclined)
{
    TpLineHarness h;
    h.Set("Numer kasy", "0102");
    h.Set("Linia naglowka nr 1", "Sklep Pod Lip\xB9");  // Lipą
    EXPECT_TRUE(MatchesGolden("tpline_settings_declined",
                              h.Transcript(h.Run([](CTPLine& d) { return d.SendSettingsToPrinter(); }))));
    // Without answerYes the single question asked is declined.
    EXPECT_EQ(1u, h.Answers().questions.size());
}

}  // namespace

