// The printer's rate groups reprogrammed while the driver stays loaded: each receipt and
// each rate listing uses the table read just before it, nothing kept from an older one.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "TpLineHarness.h"

namespace {

TEST(TpLineVatTable, EachReceiptUsesTheTableReadForIt)
{
    constexpr int32_t kUnused = kTpLineSimUnused;
    TpLineHarness h;
    h.Add("Chleb", 1, 4.00, 23);
    ASSERT_EQ(kResultOk, h.PrintReceipt().result);
    ASSERT_NE(std::string::npos, h.Sim().RollText().find("4.00 A\n"));

    struct Case {
        const char* what;
        std::array<int32_t, kTpLineSimGroups> rates;  // percent, A to F
        int32_t rate;
        const char* printed;    // the line's end on the roll; null: refused before printing
        const char* listed;     // a line GetVatRates must show
        const char* notListed;  // one it must not
    } const cases[] = {
        {"swapped", {8, 23, 5, 0, kUnused, kUnused}, 23, "4.00 B\n", "B\t23%", "A\t23%"},
        {"rate gone", {23, 7, 5, 0, kUnused, kUnused}, 8, nullptr, "B\t7%", "B\t8%"},
    };
    for (const Case& c : cases) {
        h.Sim().ReprogramRates(c.rates);
        const std::string rollBefore = h.Sim().RollText();
        h.Driver().ClearDocument();
        h.Add("Chleb", 1, 4.00, c.rate);
        const TpLineOutcome outcome = h.PrintReceipt();
        const std::string printed = h.Sim().RollText().substr(rollBefore.size());
        if (c.printed) {
            EXPECT_EQ(kResultOk, outcome.result) << c.what;
            EXPECT_NE(std::string::npos, printed.find(c.printed)) << c.what << ":\n" << printed;
        } else {
            EXPECT_EQ(kResultFailure, outcome.result) << c.what;
            EXPECT_EQ(57654, outcome.lastError) << c.what;
            EXPECT_EQ(rollBefore, h.Sim().RollText()) << c.what << ": nothing printed";
            EXPECT_FALSE(h.Sim().State().receipt.open) << c.what << ": nothing opened";
        }
        CStringList* list = nullptr;
        ASSERT_EQ(kResultOk, h.Run([&](CTPLine& p) { return p.GetVatRates(&list); }).result) << c.what;
        EXPECT_NE(list->end(), std::find(list->begin(), list->end(), c.listed)) << c.what;
        EXPECT_EQ(list->end(), std::find(list->begin(), list->end(), c.notListed)) << c.what;
    }
}

}  // namespace
