// The printer's rate groups reprogrammed while the driver stays loaded: each receipt and
// each rate listing uses the table read just before it, nothing kept from an older one.
#include <gtest/gtest.h>

#include <algorithm>

#include "OrhmetHarness.h"

namespace {

// The item record: the name padded to 18 characters, then the group letter.
bool SentItem(const OrhmetHarness& h, char group)
{
    const std::string item = std::string("CHLEB") + std::string(13, ' ') + group;
    const std::vector<std::string> got = h.Received();
    return std::any_of(got.begin(), got.end(), [&](const std::string& unit) { return unit.find(item) == 0; });
}

TEST(OrhmetVatTable, EachReceiptUsesTheTableReadForIt)
{
    constexpr int32_t kUnused = kOrhmetUnusedRate;
    OrhmetHarness h;
    h.Add("Chleb", 1, 4.00, 23);
    ASSERT_EQ(kResultOk, h.PrintReceipt().result);
    EXPECT_TRUE(SentItem(h, 'A'));

    struct Case {
        const char* what;
        std::array<int32_t, kOrhmetRateGroups> rates;
        int32_t rate;
        char group;  // 0: refused before printing
        const char* listed;    // a line GetVatRates must show
        const char* notListed; // one it must not
    } const cases[] = {
        {"swapped", {800, 2300, 500, 0, kUnused, kUnused, kUnused}, 23, 'B', "B\t23%", "A\t23%"},
        {"rate gone", {2300, 700, 500, 0, kUnused, kUnused, kUnused}, 8, 0, "B\t7%", "A\t8%"},
    };
    for (const Case& c : cases) {
        h.Sim().ReprogramRates(c.rates);
        h.Sim().ClearLog();
        const int32_t printedBefore = h.Sim().State().receipts;
        h.Driver().ClearDocument();
        h.Add("Chleb", 1, 4.00, c.rate);
        const PosnetOutcome outcome = h.PrintReceipt();
        if (c.group) {
            EXPECT_EQ(kResultOk, outcome.result) << c.what;
            EXPECT_TRUE(SentItem(h, c.group)) << c.what;
            EXPECT_EQ(printedBefore + 1, h.Sim().State().receipts) << c.what;
        } else {
            EXPECT_EQ(kResultFailure, outcome.result) << c.what;
            EXPECT_EQ(57654, outcome.lastError) << c.what;
            EXPECT_EQ(printedBefore, h.Sim().State().receipts) << c.what;
            EXPECT_EQ(0, h.Sim().State().cancelled) << c.what << ": nothing opened";
        }
        CStringList* list = nullptr;
        ASSERT_EQ(kResultOk, h.Run([&](COrhmet& p) { return p.GetVatRates(&list); }).result) << c.what;
        EXPECT_NE(list->end(), std::find(list->begin(), list->end(), c.listed)) << c.what;
        EXPECT_EQ(list->end(), std::find(list->begin(), list->end(), c.notListed)) << c.what;
    }
}

}  // namespace
