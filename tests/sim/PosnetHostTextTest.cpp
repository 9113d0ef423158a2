// Host text that carries printer commands: every control byte arrives as a space, so the
// printer prints the text and does nothing else.
#include <gtest/gtest.h>

#include <algorithm>

#include "PosnetHarness.h"
#include "core/VariableMap.h"

namespace {

// Ends the sales line's frame, cancels the receipt, runs the daily report, each framed
// with a valid check.
const char kReportAttack[] = "A\x1B\\\x1BP0$e8E\x1B\\\x1BP0#r9E\x1B\\";
const char kReportAttackPrinted[] = "A \\ P0$e8E \\ P0#r9E \\";

TEST(PosnetHostText, ControlBytesInHostTextReachTheFrameAsSpaces)
{
    struct Case {
        const char* what;
        const char* name;
        const char* unit;
        const char* headerLine;  // configured
        const char* variable;    // the value of ##sklep##
        std::string expected;    // a piece of the frame the printer must get
    } const cases[] = {
        {"item name", kReportAttack, "", "", "", kReportAttackPrinted},
        {"unit", "Ser", "k\rg", "", "", "Ser\r0.25 k g\r"},
        {"header line", "Ser", "", "Sklep\x1B\\\x1BP1$d\x07", "", "Sklep \\ P1$d \r"},
        {"text variable", "Ser", "", "Sklep ##sklep##", kReportAttack, std::string("Sklep ") + kReportAttackPrinted},
    };
    for (const Case& c : cases) {
        PosnetHarness h;
        h.Set("Linia naglowka nr 1", c.headerLine);
        TheVariableMap().SetVariable("sklep", c.variable);
        h.Add(c.name, 0.25, 4.00, 23, c.unit);
        const PosnetOutcome outcome = h.PrintReceipt();
        TheVariableMap().ClearVariables();

        EXPECT_EQ(kResultOk, outcome.result) << c.what;
        EXPECT_EQ(PosnetHarness::kReceiptsBefore + 1, outcome.receiptNumber.value_or(0)) << c.what;
        const std::vector<std::string> got = h.Received();
        EXPECT_TRUE(std::any_of(got.begin(), got.end(),
                                [&](const std::string& unit) { return unit.find(c.expected) != std::string::npos; }))
            << c.what;
        const PosnetDeviceState state = h.Sim().State();
        EXPECT_TRUE(state.dailyReports.empty()) << c.what;
        EXPECT_EQ(0, state.dailyCancelled) << c.what;
        EXPECT_EQ(0, state.drawerOpenings) << c.what;
    }
}

}  // namespace
