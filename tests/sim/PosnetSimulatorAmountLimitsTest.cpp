// Amounts at the edge of the device's digits: the largest accepted, and totals that stay
// within their range however many lines or receipts a client sends.
#include "PosnetSimFixture.h"
#include "sim/posnet/PosnetErrors.h"

namespace {

const std::string kEndSales = "1;0;0$e1AB\r0/";
// The largest price and quantity: a value no receipt can hold.
const std::string kMaximalLine = "1$lX\r999999.9999\rA/99999999.99/99999999980000.00/";
// The most one line may add to an empty receipt.
const std::string kLargestLine = "1$lX\r10000\rA/99999999.99/999999999900.00/";
const int64_t kLargestValue = 99999999990000;

TEST_F(PosnetSimTest, ManyMaximalLinesLeaveTheTotalInRange)
{
    RunAll({"0;0$h", "1$lQ\r999999.9999\rB/0.01/10000.00/", "0$e"});  // the largest quantity
    RunAll({"0;0$h", kLargestLine});
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(kStatusFailed, Run(kMaximalLine)) << i;
        ASSERT_EQ(kPosnetSaleLimitExceeded, ErrorCode()) << i;
        ASSERT_EQ(kStatusFailed, Run(kLargestLine)) << i;
        ASSERT_EQ(kPosnetSaleLimitExceeded, ErrorCode()) << i;
    }
    EXPECT_EQ(kLargestValue, m_sim.State().receipt.total);
    EXPECT_EQ(1, m_sim.State().receipt.linesReceived);

    // Up to the last grosz, and closed with that total.
    RunAll({"2$lY\r9900\rB/0.01/99.00/", "3$lZ\r1\rZ/0.99/0.99/"});
    EXPECT_EQ(kStatusFailed, Run("4$lZ\r1\rZ/0.01/0.01/"));
    EXPECT_EQ(kPosnetSaleLimitExceeded, ErrorCode());
    RunAll({kEndSales + "999999999999.99/"});
    EXPECT_EQ(99999999999999, m_sim.State().cashTotal);
    EXPECT_TRUE(RollHasLine("SUMA PLN                 999999999999.99"));
}

TEST_F(PosnetSimTest, ClosingThatWouldOverflowTheCashTotalizerIsRefused)
{
    // The totalizer holds 16 digits: a hundred of the largest receipts, not one more.
    const std::string close = kEndSales + "999999999900.00/";
    for (int receipt = 1; receipt <= 100; ++receipt)
        RunAll({"0;0$h", kLargestLine, close});
    const PosnetDeviceState full = m_sim.State();
    EXPECT_EQ(100 * kLargestValue, full.cashTotal);
    EXPECT_EQ(100, full.lastReceiptNumber);

    RunAll({"0;0$h", kLargestLine});
    EXPECT_EQ(kStatusFailed, Run(close));
    EXPECT_EQ(kPosnetTotalizerOverflow, ErrorCode());
    const PosnetDeviceState refused = m_sim.State();
    EXPECT_TRUE(refused.receipt.open) << "the receipt stays open to be cancelled";
    EXPECT_EQ(full.cashTotal, refused.cashTotal);
    EXPECT_EQ(full.dailyTotals, refused.dailyTotals);
    EXPECT_EQ(100, refused.lastReceiptNumber);
    RunAll({"0$e", "0#r"});
    EXPECT_TRUE(RollHasLine("NALE\xC5\xBBNO\xC5\x9A\xC4\x86              99999999990000.00"));
}

}  // namespace
