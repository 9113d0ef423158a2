// An Orhmet driver on the real serial port against the simulator, natively and under Wine
// (tests/com/with-sim with FISCAL_SIM_ARGS naming the family, the model and the code
// page). The port is FISCAL_TEST_COM, the paper FISCAL_TEST_ROLL, the model
// FISCAL_TEST_MODEL; the simulator refuses the first item ("P2" or "P8") with "DF". One printer day, in
// order: queries, refusals, a cancelled and a printed receipt, the reports.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "OrhmetFixture.h"
#include "core/MessageIds.h"
#include "printer/PrinterRegistry.h"

namespace {

const char* Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

std::string Roll()
{
    std::ifstream in(Environment("FISCAL_TEST_ROLL"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class OrhmetLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!Environment("FISCAL_TEST_COM") || !Environment("FISCAL_TEST_ROLL") || !Environment("FISCAL_TEST_MODEL"))
            GTEST_SKIP() << "needs the Orhmet simulator: run under tests/com/with-sim";
        const CString model = Environment("FISCAL_TEST_MODEL");
        store.Set("kasa:" + model + " Parametry", "Port", Environment("FISCAL_TEST_COM"));
        store.Set("kasa:" + model + " Parametry", "Numer kasy", "4");
        IAbstractPrinter* created = nullptr;
        ThePrinterRegistry().CreatePrinterByName(model, &created);
        printer.reset(dynamic_cast<COrhmet*>(created));
        ASSERT_NE(nullptr, printer) << model;
        printer->Initialize(&store, "kasa", nullptr);
        SetUserInteraction(&answers);
        ResetLastPrinterError();
    }
    void TearDown() override { SetUserInteraction(nullptr); }

    // The result, and the message of a failure.
    std::pair<int32_t, int32_t> Outcome(int32_t result) { return {result, result ? GetLastPrinterError() : 0}; }
    std::pair<int32_t, int32_t> Failed(int32_t message) { return {kResultFailure, message}; }
    std::pair<int32_t, int32_t> Receipt()
    {
        int32_t number = -1;
        return Outcome(printer->PrintReceipt(&number));
    }

    void QueriesAndTheClockShift();
    void RefusedReceipts();
    void PrintedReceiptAndReports();

    FakeStore store;
    OrhmetInteraction answers;
    std::unique_ptr<COrhmet> printer;
    DateTime today;
};

void OrhmetLine::QueriesAndTheClockShift()
{
    CString id, number;
    ASSERT_EQ(kResultOk, printer->GetPrinterId(id));
    ASSERT_EQ(kResultOk, printer->GetPrinterNumber(number));
    EXPECT_EQ("ORHMET SIM", id);
    EXPECT_EQ("ABC1234567", number);
    EXPECT_EQ(kResultOk, printer->CheckPrinter());
    int64_t before = 0, after = 0;
    ASSERT_EQ(kResultOk, printer->GetClock(&before));
    today = FromTimeValue(before);
    // The printer refuses a shift across midnight: the hour goes the way that stays today.
    answers.oneHourOk = true;
    answers.oneHourChoice = today.hour < 23 ? kOneHourForward : kOneHourBack;
    ASSERT_EQ(kResultOk, printer->AdjustClock());
    ASSERT_EQ(kResultOk, printer->GetClock(&after));
    const int64_t shift = (today.hour < 23 ? 3600 : -3600) - (after - before);
    EXPECT_LE(shift < 0 ? -shift : shift, 120) << after - before;
}

void OrhmetLine::RefusedReceipts()
{
    const bool df3 = CString(Environment("FISCAL_TEST_MODEL")) == "Orhmet DF-3";
    EXPECT_EQ(Failed(57839), Outcome(printer->PeriodicReportByDates(today, today)));
    EXPECT_EQ(Failed(57784), Outcome(printer->PrintDailyReport()));
    struct Case {
        double quantity;
        int32_t rate;
        std::pair<int32_t, int32_t> outcome;
    } const cases[] = {
        {1, 7, Failed(kMsgBadVatRate)},               // no letter: refused before "P1"
        {1, kRateMargin, Failed(kMsgBadVatRate)},     // no margin letter configured
        {123456.125, 23, Failed(kMsgDiscountTooLarge)},  // 10 characters of quantity
        {1, 23, Failed(df3 ? 57835 : 57808)},        // the printer refuses the item: cancelled
    };
    for (const Case& c : cases) {
        printer->ClearDocument();
        ASSERT_EQ(kResultOk, printer->AddItem("Chleb", "szt", 1, 3.50, 8, 0));
        ASSERT_EQ(kResultOk, printer->AddItem("Inne", "", c.quantity, 1.00, c.rate, 0));
        EXPECT_EQ(c.outcome, Receipt()) << c.rate;
    }
    EXPECT_NE(std::string::npos, Roll().find("PARAGON ANULOWANY"));
}

void OrhmetLine::PrintedReceiptAndReports()
{
    printer->ClearDocument();
    printer->SetDiscountMode(1);
    ASSERT_EQ(kResultOk, printer->AddItem("\xBF\xF3\xB3w z\xB3oty", "szt", 1, 10.00, 8, 10));  // żółw złoty
    ASSERT_EQ(kResultOk, printer->AddItem("Kawa", "kg", 0.5, 40.00, 23, 0));
    EXPECT_EQ(Outcome(kResultOk), Receipt());
    const std::string roll = Roll();
    EXPECT_NE(std::string::npos, roll.find("ŻÓŁW ZŁOTY")) << roll;
    EXPECT_NE(std::string::npos, roll.find("SUMA PLN" + std::string(27, ' ') + "29.00")) << roll;
    EXPECT_NE(std::string::npos, roll.find("KASA 04")) << roll;
    EXPECT_EQ(Outcome(kResultOk), Outcome(printer->PrintDailyReport()));
    EXPECT_EQ(Outcome(kResultOk), Outcome(printer->PeriodicReportByDates(today, today)));
    EXPECT_NE(std::string::npos, Roll().find("RAPORT OKRESOWY"));
}

TEST_F(OrhmetLine, OnePrinterDay)
{
    QueriesAndTheClockShift();
    RefusedReceipts();
    PrintedReceiptAndReports();
}

}  // namespace
