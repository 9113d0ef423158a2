// The number the printer printed on the receipt is the number the host is given.
#include <gtest/gtest.h>

#include "PosnetHarness.h"

namespace {

TEST(PosnetReceiptNumber, TheHostGetsTheNumberOnThePaper)
{
    // Each model gets its own harness, so its receipt numbers count up from kReceiptsBefore.
    const PosnetModel models[] = {PosnetModel::Posnet, PosnetModel::Posnet2001, PosnetModel::Wiking,
                                  PosnetModel::Vega, PosnetModel::Innova};
    for (const PosnetModel model : models) {
        PosnetHarness h(model);
        ASSERT_EQ(kResultOk, h.InitResult()) << PosnetModelName(model);
        h.Add("Chleb", 1, 3.50, 8);
        for (int32_t receipt = 1; receipt <= 3; ++receipt) {
            const PosnetOutcome outcome = h.PrintReceipt();
            ASSERT_EQ(kResultOk, outcome.result) << PosnetModelName(model) << " receipt " << receipt;
            // Receipt n must be number kReceiptsBefore + n on the roll, and the outcome must carry
            // that same number; value_or(-1) makes a missing number fail the check.
            EXPECT_EQ(PosnetHarness::kReceiptsBefore + receipt, h.LastNumberOnRoll()) << PosnetModelName(model);
            EXPECT_EQ(h.LastNumberOnRoll(), outcome.receiptNumber.value_or(-1)) << PosnetModelName(model);
        }
    }
}

}  // namespace
