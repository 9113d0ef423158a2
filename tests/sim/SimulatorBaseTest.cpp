// What every simulator shares: faults placed at the n-th reply, and the memory it keeps.
#include <gtest/gtest.h>

#include "drivers/posnet/PosnetCodec.h"
#include "sim/posnet/PosnetSimulator.h"

namespace {

using ReplyFault = LineFaults::ReplyFault;

// A lone ENQ, to which the simulator answers with the status byte "d".
const std::string kEnq = "\x05";

TEST(SimulatorBase, AFaultAtTheSecondReplyLeavesTheFirstAlone)
{
    // AtReply(2, fault) affects only the second reply. The third reply shows recovery, except
    // after a disconnect, which leaves the line silent.
    struct Case {
        const char* what;
        ReplyFault fault;
        std::string second, third;  // the answers to the 2nd and 3rd ENQ
    } const cases[] = {
        {"lost", ReplyFault::Lost, "", "d"},
        {"garbage", ReplyFault::Garbage, std::string(kDefaultGarbage) + "d", "d"},
        {"last byte", ReplyFault::LastByte, "", "d"},
        {"disconnect", ReplyFault::Disconnect, "", ""},
        {"xoff", ReplyFault::Xoff, "d\x13", "d"},
    };
    for (const Case& c : cases) {
        // Each case uses a fresh simulator, so its reply count starts again at one.
        PosnetSimulator sim;
        sim.WithFaults([&](PosnetFaults& f) { f.AtReply(2, c.fault); });
        EXPECT_EQ("d", sim.Receive(kEnq)) << c.what;
        EXPECT_EQ(c.second, sim.Receive(kEnq)) << c.what;
        EXPECT_EQ(c.third, sim.Receive(kEnq)) << c.what;
    }
}

TEST(SimulatorBase, KeepLatestCapsTheRollAndTheLogButTheWatcherSeesAll)
{
    PosnetSimulator sim;
    int32_t watched = 0;
    sim.SetRollWatcher([&](const std::string&) { ++watched; });
    // The roll keeps 4 lines and the log 6 entries. The checks allow the log to overshoot by up to
    // a quarter of its cap and the roll by one line, while the watcher is still called for every
    // roll line printed.
    sim.KeepLatest(4, 6);
    for (int i = 0; i < 20; ++i)
        sim.Receive(kEnq);
    const size_t entries = sim.LogEntries().size();
    EXPECT_GE(entries, 6u);
    EXPECT_LE(entries, 6u + 6u / 4);
    // A receipt prints more lines than the roll keeps.
    for (const char* payload : {"0;0$h", "1$lChleb\r1\rA/3.50/3.50/", "1;0;0$e1AB\r0/3.50/"})
        sim.Receive(BuildPosnetFrame(payload, true));
    const std::vector<std::string> lines = sim.RollLines();
    EXPECT_GE(watched, 8);
    EXPECT_GE(lines.size(), 4u);
    EXPECT_LE(lines.size(), 5u);
    EXPECT_LT(lines.size(), static_cast<size_t>(watched));
}

}  // namespace
