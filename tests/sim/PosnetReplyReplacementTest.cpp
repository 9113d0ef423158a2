// The simulator's replaced reply: raw bytes instead of the answer of one chosen command.
#include "PosnetSimFixture.h"

namespace {

TEST_F(PosnetSimTest, AReplacedReplyGoesOutAsGivenForTheChosenCommandOnly)
{
    const std::string normal = Query();
    const std::string endless(10000, 'x');
    m_sim.ReplaceReply("#s", 2, endless);
    EXPECT_EQ(normal, Query());
    EXPECT_EQ(endless, Query());
    EXPECT_EQ(normal, Query()) << "once";
    EXPECT_EQ(endless, m_sim.LogEntries().at(m_sim.LogEntries().size() - 3).bytes) << "logged as sent";

    // The command is still carried out; one without a reply of its own gets one.
    m_sim.ReplaceReply("1$d", 1, "\x1BPzz\x1B\\");
    EXPECT_EQ(std::string("\x1BPzz\x1B\\") + kStatusOk, Run("1$d"));
    EXPECT_EQ(1, m_sim.State().drawerOpenings);

    // No bytes: no answer at all.
    m_sim.ReplaceReply("#c", 1, "");
    EXPECT_EQ("", Send(BuildPosnetFrame("1#c", true)));
    EXPECT_NE("", Send(BuildPosnetFrame("1#c", true)));
}

}  // namespace
