// The printer's rate table reprogrammed while the driver stays loaded: each receipt and
// each rate listing uses the table read just before it, nothing kept from an older one.
#include <gtest/gtest.h>

#include <algorithm>

#include "PosnetHarness.h"

namespace {

// True when any unit the harness has received contains the line anywhere in it, so a prefix of a
// sales line is enough to match.
bool SentLine(const PosnetHarness& h, const std::string& line)
{
    const std::vector<std::string> got = h.Received();
    return std::any_of(got.begin(), got.end(), [&](const std::string& unit) { return unit.find(line) != std::string::npos; });
}

TEST(PosnetVatTable, EachReceiptUsesTheTableReadForIt)
{
    // The first receipt uses the table the simulator starts with, where rate 23 sits in the first
    // slot and so the sale goes out under letter A.
    PosnetHarness h;
    h.Add("Chleb", 1, 4.00, 23);
    ASSERT_EQ(kResultOk, h.PrintReceipt().result);
    EXPECT_TRUE(SentLine(h, "1$lChleb\r1\rA/4.00/4.00/"));

    // Each case puts six rates into the printer's slots A to F. From the listings, a slot holding
    // 99 is left out and "Z\tZW" is always listed. In "swapped", 23 moves from A to B, so the same
    // rate-23 sale must go out as B.
    struct Case {
        const char* what;
        std::array<int32_t, kPosnetRateCount> rates;
        int32_t rate;
        const char* line;  // the sales line sent; empty: refused before printing
        CStringList listed;
    } const cases[] = {
        {"swapped", {8, 23, 5, 0, 99, 99}, 23, "1$lChleb\r1\rB/4.00/4.00/",
         {"B\t23%", "A\t8%", "C\t5%", "D\t0%", "Z\tZW"}},
        {"group gone", {23, 99, 5, 0, 99, 99}, 8, "", {"A\t23%", "C\t5%", "D\t0%", "Z\tZW"}},
        {"group moved", {99, 99, 5, 0, 99, 23}, 23, "1$lChleb\r1\rF/4.00/4.00/",
         {"F\t23%", "C\t5%", "D\t0%", "Z\tZW"}},
    };
    for (const Case& c : cases) {
        // The steps run in this order for a reason. The rates are reprogrammed first. The log is
        // cleared so that SentLine sees only this case's traffic. The receipt number and roll
        // length are taken as the baseline. The driver's document is emptied so the earlier sale
        // does not carry over.
        h.Sim().ReprogramRates(c.rates);
        h.Sim().ClearLog();
        const int32_t printedBefore = h.Sim().State().lastReceiptNumber;
        const size_t rollBefore = h.Sim().RollLines().size();
        h.Driver().ClearDocument();
        h.Add("Chleb", 1, 4.00, c.rate);
        const PosnetOutcome outcome = h.PrintReceipt();
        // The branch is chosen by the first character of the expected line.
        if (*c.line) {
            EXPECT_EQ(kResultOk, outcome.result) << c.what;
            EXPECT_TRUE(SentLine(h, c.line)) << c.what;
            EXPECT_EQ(printedBefore + 1, h.Sim().State().lastReceiptNumber) << c.what;
        } else {
            EXPECT_EQ(kResultFailure, outcome.result) << c.what;
            EXPECT_EQ(57654, outcome.lastError) << c.what;
            EXPECT_EQ(rollBefore, h.Sim().RollLines().size()) << c.what << ": nothing printed";
            // No frame carrying "$h" reached the device, so the refusal came before anything was
            // sent to open a receipt.
            EXPECT_FALSE(SentLine(h, "$h")) << c.what;
        }
        CStringList* list = nullptr;
        // The rate listing is read after the receipt, so it too must follow the reprogrammed
        // table.
        ASSERT_EQ(kResultOk, h.Run([&](CPosnet& p) { return p.GetVatRates(&list); }).result) << c.what;
        EXPECT_EQ(c.listed, *list) << c.what;
    }
}

}  // namespace
