/*
 * Tests for the simulator's injected faults and for the command-line texts that set them up. The
 * faults are silence, either from now on or for a count of incoming units, a refused command with
 * a chosen code, garbage before a reply, a disconnect after some frames and a lost last byte. The
 * fixture's Send, Run and Query helpers drive m_sim. ClearFaults brings back normal answers. The
 * last two tests parse fault texts and VAT rate texts, accepting good ones and rejecting bad ones
 * with an error message.
 */
#include "PosnetSimFixture.h"
#include "sim/posnet/PosnetErrors.h"
#include "sim/posnet/PosnetCommandLine.h"

namespace {

const std::string kLine = "1$lChleb\r1\rA/1.00/1.00/";
const std::string kInfo = "\x1BP1#X0;0/23.00/08.00/05.00/00.00/99.00/99.00/0/0.00/0/0/0/0/0/0/0/POSNET SIM 1.0\x1B\\";

TEST_F(PosnetSimTest, SilenceFromNowIgnoresEverythingUntilPluggedBackIn)
{
    m_sim.SilenceFromNow();
    EXPECT_EQ("", Send("\x05"));
    EXPECT_EQ("", Run("1$d"));
    EXPECT_EQ("", Query());
    EXPECT_EQ(0, m_sim.State().drawerOpenings) << "a silent printer does not act either";
    EXPECT_EQ(std::string::npos, m_sim.LogText().find("< ")) << "only received bytes in the log";
    // Silence drops replies but not reception, so the ENQ still shows in the log as a received
    // unit.
    EXPECT_NE(std::string::npos, m_sim.LogText().find("> <05>"));

    // The drawer count goes to 1, not 2, after this one command, so the silenced command was
    // dropped rather than kept for later.
    m_sim.ClearFaults();
    EXPECT_EQ(kStatusOk, Run("1$d"));
    EXPECT_EQ(1, m_sim.State().drawerOpenings);
}

TEST_F(PosnetSimTest, SilenceForTheNextRequestsCountsFramesAndEnquiries)
{
    m_sim.SilenceNext(3);
    EXPECT_EQ("", Send("\x05"));
    EXPECT_EQ("", Run("1$d"));  // the frame and its ENQ
    EXPECT_EQ(0, m_sim.State().drawerOpenings);
    EXPECT_EQ(kStatusOk, Send("\x05"));
    EXPECT_EQ(kInfo, Query());
}

TEST_F(PosnetSimTest, ChosenCommandFailsWithTheChosenCode)
{
    m_sim.FailCommand("$l", 3, kPosnetBadValue);
    m_sim.FailCommand("0$e", 1, 93);  // an Innova code, for the cancel only
    RunAll({"0;0$h", "1$lA\r1\rA/1.00/1.00/", "2$lB\r1\rA/1.00/1.00/"});
    EXPECT_EQ(kStatusFailed, Run("3$lC\r1\rA/1.00/1.00/"));
    EXPECT_EQ(kPosnetBadValue, ErrorCode());
    EXPECT_EQ(2, m_sim.State().receipt.linesReceived) << "the refused line is not taken";
    RunAll({"3$lC\r1\rA/1.00/1.00/", "4$lD\r1\rA/1.00/1.00/"});
    EXPECT_EQ(kStatusOk, Run("1;0;0$e1AB\r0/4.00/")) << "\"0$e\" names the cancel, not the closing";
    // After the receipt closes, a new one is opened, and its cancel is the first frame that "0$e"
    // matches. It fails with 93 and the receipt stays open.
    RunAll({"0;0$h"});
    EXPECT_EQ(kStatusFailed, Run("0$e"));
    EXPECT_EQ(93, ErrorCode());
    EXPECT_TRUE(m_sim.State().receipt.open);
}

TEST_F(PosnetSimTest, GarbageComesBeforeTheNextReplyOnly)
{
    m_sim.GarbageBeforeNextReply();
    EXPECT_EQ(std::string(kPosnetDefaultGarbage) + kStatusOk, Run("1$d"));
    EXPECT_EQ(kStatusOk, Send("\x05"));

    // The string is built with its length because the first byte is NUL and a plain C string would
    // end there.
    const std::string garbage("\x00\x7F", 2);
    m_sim.GarbageBeforeNextReply(garbage);
    // A frame with no ENQ draws no reply, so the garbage stays pending and comes out ahead of the
    // Query reply.
    EXPECT_EQ("", Send(BuildPosnetFrame("1$d", true))) << "it waits for a reply to precede";
    EXPECT_EQ(garbage + kInfo, Query());
    const std::vector<WireEntry> entries = m_sim.LogEntries();
    // The garbage is the second-last log entry and the reply is the last.
    EXPECT_EQ(garbage, entries[entries.size() - 2].bytes) << "logged apart from the reply";
}

TEST_F(PosnetSimTest, DisconnectInTheMiddleOfAReceipt)
{
    // Frames one and two are answered. The third is still processed, so line B is printed, but
    // from then on nothing is heard, not even ENQs or the cancel.
    m_sim.DisconnectAfterFrames(3);
    EXPECT_EQ(kStatusOk, Run("0;0$h"));
    EXPECT_EQ(kStatusOk, Run("1$lA\r1\rA/1.00/1.00/"));
    EXPECT_EQ("", Run("2$lB\r1\rA/2.00/2.00/")) << "the third frame is the last one heard";
    EXPECT_EQ("", Query());
    EXPECT_EQ("", Run("0$e"));
    const PosnetDeviceState state = m_sim.State();
    EXPECT_TRUE(state.receipt.open) << "the printer still holds the receipt it was printing";
    EXPECT_EQ(2, state.receipt.linesReceived);
    EXPECT_TRUE(RollHasLine("B"));
    EXPECT_EQ(std::string::npos, m_sim.RollText().find("ANULOWANY"));

    // Once the link is back, the cancel that was sent earlier and lost is sent again, and it
    // prints the cancellation line.
    m_sim.ClearFaults();
    EXPECT_EQ(kStatusOk, Run("0$e"));
    EXPECT_TRUE(RollHasLine("               ANULOWANY"));
}

TEST_F(PosnetSimTest, LostByteCutsTheNextReplyOnly)
{
    m_sim.LoseLastByteOfNextReply();
    EXPECT_EQ(kInfo.substr(0, kInfo.size() - 1), Query()) << "the closing ESC \\ never completes";
    EXPECT_EQ(kInfo, Query());
    m_sim.LoseLastByteOfNextReply();
    EXPECT_EQ("", Run("1$d")) << "a one-byte status is lost whole";
    EXPECT_EQ(kStatusOk, Send("\x05"));
}

TEST(PosnetCommandLine, FaultTextsOnTheCommandLine)
{
    const struct {
        const char* text;
        std::string payload;  // sent with check and ENQ after the fault
        std::string answer;
    } cases[] = {
        {"silence", "1#e", ""},
        {"silence:1", "1#e", kStatusOk},  // the frame is swallowed, its ENQ answered
        {"error:#e:1:52", "1#e", kStatusFailed},
        {"error:1#e:2:52", "1#e", kStatusOk},
        {"garbage", "1#e", std::string(kPosnetDefaultGarbage) + kStatusOk},
        {"garbage:00ff1B", "1#e", std::string("\x00\xFF\x1B", 3) + kStatusOk},
        {"disconnect:1", "1#e", ""},
        {"disconnect:2", "1#e", kStatusOk},
        {"lose-byte", "1#e", ""},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh simulator, so faults never carry over from one text to the next.
        // For example, "error:1#e:2:52" refuses only the second occurrence, so the single frame
        // sent here passes.
        PosnetSimulator sim;
        std::string error;
        bool applied = false;
        // ApplyPosnetFault edits the faults in place through WithFaults and reports failure in its
        // return value and in error.
        sim.WithFaults([&](PosnetFaults& faults) { applied = ApplyPosnetFault(c.text, faults, &error); });
        ASSERT_TRUE(applied) << c.text << ": " << error;
        // The frame with its check and a trailing ENQ go in as one Receive call. The answer is
        // whatever the ENQ drew after the fault acted.
        EXPECT_EQ(c.answer, sim.Receive(BuildPosnetFrame(c.payload, true) + "\x05")) << c.text;
    }
    // The rejected texts cover an empty text, a missing or non-numeric count, occurrence 0, code
    // 256, an empty command name, a missing code, odd-length or non-hex garbage, disconnect
    // without a count, lose-byte with an argument and an unknown fault name.
    for (const char* bad : {"", "silence:", "silence:x", "error:$l:0:20", "error:$l:1:256", "error::1:20", "error:$l:1",
                            "garbage:1", "garbage:zz", "disconnect", "lose-byte:1", "noise"}) {
        PosnetFaults faults;
        std::string error;
        EXPECT_FALSE(ApplyPosnetFault(bad, faults, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(PosnetCommandLine, RateTexts)
{
    // The test starts from the default rates. The text never names C or D, so they keep their
    // defaults (5 and 0). E is set to 0 explicitly, and "-" marks F as unused.
    std::array<int32_t, kPosnetRateCount> rates = PosnetSimOptions().vatRates;
    std::string error;
    ASSERT_TRUE(ParsePosnetRates("A=22,B=7,E=0,F=-", &rates, &error)) << error;
    EXPECT_EQ((std::array<int32_t, kPosnetRateCount> {{22, 7, 5, 0, 0, kPosnetUnusedRate}}), rates);
    for (const char* bad : {"", "G=5", "a=5", "A=", "A=100", "A=-1", "A5", "A=5,,B=3"}) {
        const auto before = rates;
        EXPECT_FALSE(ParsePosnetRates(bad, &rates, &error)) << bad;
        EXPECT_EQ(before, rates) << bad << ": nothing changes on a bad text";
    }
}

}  // namespace
