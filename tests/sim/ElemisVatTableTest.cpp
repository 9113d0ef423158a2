// The printer's rate groups reprogrammed while the driver stays loaded: each receipt and
// each rate listing uses the table read just before it, nothing kept from an older one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ElemisHarness.h"

namespace {

TEST(ElemisVatTable, EachReceiptUsesTheTableReadForIt)
{
    ElemisHarness h;
    h.Add("Chleb", 1, 4.00, 23);
    ASSERT_EQ(kResultOk, h.PrintReceipt().result);
    ASSERT_NE(std::string::npos, h.Sim().RollText().find("4.00 A\n"));

    struct Case {
        const char* what;
        std::string table;  // A to I, 4 digits x100 each (9999: unused), the exempt letter
        int32_t rate;
        const char* printed;    // the line's end on the roll; null: refused before printing
        const char* listed;     // a line GetVatRates must show
        const char* notListed;  // one it must not
    } const cases[] = {
        {"swapped", "0800" "2300" "0500" "0000" "0000" "9999" "9999" "9999" "9999" "E", 23, "4.00 B\n", "B\t23%", "A\t23%"},
        {"rate gone", "2300" "0700" "0500" "0000" "0000" "9999" "9999" "9999" "9999" "E", 8, nullptr, "B\t7%", "B\t8%"},
    };
    for (const Case& c : cases) {
        h.Sim().ReprogramRates(c.table);
        const std::string rollBefore = h.Sim().RollText();
        h.Driver().ClearDocument();
        h.Add("Chleb", 1, 4.00, c.rate);
        const ElemisOutcome outcome = h.PrintReceipt();
        const std::string printed = h.Sim().RollText().substr(rollBefore.size());
        if (c.printed) {
            EXPECT_EQ(kResultOk, outcome.result) << c.what;
            EXPECT_NE(std::string::npos, printed.find(c.printed)) << c.what << ":\n" << printed;
        } else {
            EXPECT_EQ(kResultFailure, outcome.result) << c.what;
            EXPECT_EQ(57654, outcome.lastError) << c.what;
            EXPECT_EQ(rollBefore, h.Sim().RollText()) << c.what << ": nothing printed";
            EXPECT_FALSE(h.Sim().State().receiptOpen) << c.what << ": nothing opened";
        }
        CStringList* list = nullptr;
        ASSERT_EQ(kResultOk, h.Run([&](CElemisPrinter& p) { return p.GetVatRates(&list); }).result) << c.what;
        EXPECT_NE(list->end(), std::find(list->begin(), list->end(), c.listed)) << c.what;
        EXPECT_EQ(list->end(), std::find(list->begin(), list->end(), c.notListed)) << c.what;
    }
}

}  // namespace
