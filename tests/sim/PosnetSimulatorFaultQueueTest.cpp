// Several faults meant for the same command, and fault counts at their limit.
#include <cstdint>
#include <limits>

#include "PosnetSimFixture.h"
#include "sim/posnet/PosnetErrors.h"

namespace {

TEST_F(PosnetSimTest, FaultsDueOnTheSameCommandFireOneAfterTheOther)
{
    m_sim.FailCommand("$l", 2, kPosnetBadPrice);
    m_sim.FailCommand("$l", 2, kPosnetBadValue);
    m_sim.FailCommand("$l", 1, kPosnetBadName);
    RunAll({"0;0$h"});
    // The fault set for the first "$l" fires first. The two set for the second fire on the second
    // and third lines, in the order they were set.
    const int32_t expected[] = {kPosnetBadName, kPosnetBadPrice, kPosnetBadValue};
    for (const int32_t code : expected) {
        EXPECT_EQ(kStatusFailed, Run("1$lA\r1\rA/1.00/1.00/"));
        EXPECT_EQ(code, ErrorCode());
    }
    EXPECT_EQ(kStatusOk, Run("1$lA\r1\rA/1.00/1.00/")) << "every fault fired once";
    // Only the fourth line was taken; refused lines are not counted.
    EXPECT_EQ(1, m_sim.State().receipt.linesReceived);

    m_sim.ReplaceReply("#s", 1, "first");
    m_sim.ReplaceReply("#s", 1, "second");
    EXPECT_EQ("first", Query());
    EXPECT_EQ("second", Query());
    // Once both replacements are used up, the real status reply is back, starting at position 0.
    EXPECT_EQ(0, Query().find("\x1BP1#X"));
}

TEST_F(PosnetSimTest, SilenceCountSaturatesInsteadOfWrapping)
{
    const int32_t most = std::numeric_limits<int32_t>::max();
    m_sim.SilenceNext(most);
    m_sim.SilenceNext(most);  // wrapping would be undefined: the sanitizer build tells
    m_sim.SilenceNext(1);
    // The count stays at its maximum, so the three ENQs and the drawer command all go unanswered
    // and the drawer stays shut.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ("", Send("\x05"));
    EXPECT_EQ("", Run("1$d"));
    EXPECT_EQ(0, m_sim.State().drawerOpenings);
}

}  // namespace
