/*
 * Exercises CPosnet's wire layer directly: frames with a two-hex-digit check, letter recoding, the
 * status byte read after ENQ, the error query that byte can trigger, and the three reply-reading
 * modes chosen by a setting. Most tests open the port themselves with OpenPort, load script.steps,
 * which the scripted port hands out in order, and inspect script.sent, readSizes and readTimeouts.
 * The trickle test swaps in its own clock and port through SetClock and SetPortCreator to show
 * that a slowly trickled reply stops at an overall deadline.
 */
#include "PosnetFixture.h"
#include "core/Clock.h"
#include "port/ReplyDeadline.h"

namespace {

class PosnetProtocol : public PosnetTest {};

TEST_F(PosnetProtocol, FrameBytesWithCheckAndPolishLetters)
{
    ASSERT_EQ(kResultOk, Printer().OpenPort());
    // "abc" checks to 9F; SendFrame appends the check only when its flag is true, as the unchecked
    // #s frame shows.
    EXPECT_EQ("9F", Printer().ComputeCheck("abc"));
    EXPECT_TRUE(Printer().SendFrame("abc", true));
    EXPECT_TRUE(Printer().SendFrame("\xAF\x8F", true));  // Ż Ź
    EXPECT_TRUE(Printer().SendFrame("#s", false));
    EXPECT_TRUE(Printer().SendPreamble());
    // Every frame opens with ESC P and closes with ESC backslash, and the two letters leave as
    // other byte values.
    const std::vector<CString> expected = {
        CString("\x1BP" "abc" "9F" "\x1B\\"),
        CString("\x1BP\xA0\xA1" "FE" "\x1B\\"),
        CString("\x1BP#s\x1B\\"),
        CString("\x1BP" "1#e" "88" "\x1B\\"),
    };
    EXPECT_EQ(Visible(expected), Visible(script.sent));
    // With no settings changed, the port opens as COM2 with these parameters.
    EXPECT_EQ("COM2", script.portName);
    EXPECT_EQ(":9600,n,8,1,x", script.settings);
}

TEST_F(PosnetProtocol, WithoutAPortNothingIsSent)
{
    char byte = 0;
    CString reply;
    // Before OpenPort every send and receive fails and the port is never opened.
    EXPECT_FALSE(Printer().SendFrame("1#e", true));
    EXPECT_FALSE(Printer().SendControlByte('\x05'));
    EXPECT_FALSE(Printer().ReceiveByte(&byte, 10));
    EXPECT_FALSE(Printer().ReceiveReply(reply, 80));
    EXPECT_EQ(0, script.opened);
}

TEST_F(PosnetProtocol, StatusByteDecidesWhetherTheErrorIsQueried)
{
    // From the rows, bit 0x04 decides: 0x64 and 0x24 have it and pass, while 0x60, 0x40 and 0x20
    // lack it and trigger the #s error query.
    struct Case {
        char status;
        bool queried;
    } const cases[] = {
        {'\x64', false}, {'\x24', false}, {'\x60', true}, {'\x40', true}, {'\x20', true},
    };
    ASSERT_EQ(kResultOk, Printer().OpenPort());
    for (const Case& c : cases) {
        script.sent.clear();
        script.steps.clear();
        script.steps.push_back({CString(1, c.status)});
        script.steps.push_back({ErrorReply(21)});
        // 0xEE is a sentinel, so both branches prove the output was written.
        uint8_t status = 0xEE;
        const int32_t result = Printer().WaitForStatus(&status, kPosnetStatusTimeoutMs);
        if (!c.queried) {
            EXPECT_EQ(kResultOk, result) << int(c.status);
            EXPECT_EQ(static_cast<uint8_t>(c.status), status);
            EXPECT_EQ(Visible(std::vector<CString>{kEnqSent}), Visible(script.sent));
        } else {
            EXPECT_EQ(kResultFailure, result) << int(c.status);
            EXPECT_EQ(57754, GetLastPrinterError()) << int(c.status);  // device code 21
            // On failure the output holds the device code from the error reply, not the status
            // byte.
            EXPECT_EQ(21, status);
            EXPECT_EQ(Visible(std::vector<CString>{kEnqSent, Unchecked("#s")}), Visible(script.sent));
        }
        // The first read, the one for the status byte, always waits the full status time-out.
        EXPECT_EQ(kPosnetStatusTimeoutMs, script.readTimeouts.at(0));
    }
}

// A byte with neither 0x20 nor 0x40 is no status: noise before the status is passed over.
TEST_F(PosnetProtocol, NoiseBeforeTheStatusByteIsNoRefusal)
{
    ASSERT_EQ(kResultOk, Printer().OpenPort());
    for (const char* noise : {"\x80", "\x04", "\x00"}) {
        script.sent.clear();
        script.steps.clear();
        // Noise and status arrive in one step; only 0x64 is returned, and no error query is sent.
        script.steps.push_back({CString(noise, 1) + "\x64"});
        uint8_t status = 0;
        EXPECT_EQ(kResultOk, Printer().WaitForStatus(&status, kPosnetStatusTimeoutMs)) << int(*noise);
        EXPECT_EQ(0x64, status) << int(*noise);
        EXPECT_EQ(Visible(std::vector<CString>{kEnqSent}), Visible(script.sent)) << int(*noise);
    }
}

TEST_F(PosnetProtocol, ErrorQueryOutcomes)
{
    // Every conversation fails: a code outside the table and a reply without 1#X share one
    // message, while a missing frame end, a missing status byte and a failed write all give 57649.
    struct Case {
        const char* what;
        std::vector<Exchange> conversation;
        int32_t message;
    } const cases[] = {
        {"code outside the table", {{kEnqSent, kStatusFailed}, {Unchecked("#s"), ErrorReply(52)}}, 57686},
        {"code 98", {{kEnqSent, kStatusFailed}, {Unchecked("#s"), ErrorReply(98)}}, 57864},
        {"reply without 1#X", {{kEnqSent, kStatusFailed}, {Unchecked("#s"), Unchecked("0;0/1/2")}}, 57686},
        {"reply without frame end", {{kEnqSent, kStatusFailed}, {Unchecked("#s"), "1#X5;0/"}}, 57649},
        {"no status byte", {{kEnqSent, ""}}, 57649},
        {"ENQ not written", {{kEnqSent, "", true}}, 57649},
        {"query not written", {{kEnqSent, kStatusFailed}, {"\x1BP", "", true}}, 57649},
    };
    for (const Case& c : cases) {
        Restart();
        // Each row opens the port itself after Restart.
        ASSERT_EQ(kResultOk, Printer().OpenPort());
        Play(c.conversation);
        uint8_t status = 0;
        EXPECT_EQ(kResultFailure, Printer().WaitForStatus(&status, kPosnetStatusTimeoutMs)) << c.what;
        EXPECT_EQ(c.message, GetLastPrinterError()) << c.what;
        ExpectPlayed();
    }
}

TEST_F(PosnetProtocol, UnknownDeviceCodeReadsAsPolishText)
{
    Play({{Framed("1#e")}, {kEnqSent, kStatusFailed}, {Unchecked("#s"), ErrorReply(52)}});
    EXPECT_EQ(kResultFailure, Printer().CheckPrinter());
    ExpectPlayed();
    EXPECT_EQ("Nieznany b\xB3\xB9" "d.", LastErrorText());
}

// The "#s" reply through GetPrinterId, in each reading mode.
class PosnetReadingMode : public PosnetTest {
protected:
    // A reply longer than the 80 bytes read as the first block.
    static StatusInfo LongReply()
    {
        StatusInfo info;
        info.id = "A LONG IDENTIFICATION OF THE PRINTER SO THAT THE REPLY PASSES 80";
        return info;
    }

    int32_t ReadId(const CString& mode, const CString& reply, CString* id)
    {
        // The mode setting picks the strategy: 0 reads byte by byte, 1 reads an 80-byte block and
        // then single bytes, 2 reads one block with the configured time-out.
        Set("Odczyt transmisji blokowo", mode);
        Set("Odczyt transmisji blokowo timeout", "3000");
        // Steps answer, in order, the preamble with nothing, the #s query with the reply and the
        // ENQ with kStatusOk.
        script.steps = {{""}, {reply}, {kStatusOk}};
        return Printer().GetPrinterId(*id);
    }
};

TEST_F(PosnetReadingMode, ByteByByteWaitsTenSecondsPerByte)
{
    const StatusInfo info = LongReply();
    const CString reply = StatusReply(info);
    ASSERT_GT(reply.size(), 80u);
    CString id;
    ASSERT_EQ(kResultOk, ReadId("0", reply, &id));
    EXPECT_EQ(info.id, id);
    // One read per reply byte, then the status byte.
    ASSERT_EQ(reply.size() + 1, script.readSizes.size());
    EXPECT_EQ(1, script.readSizes.front());
    // Each single-byte read waits kPosnetReplyTimeoutMs; only the final status read uses the
    // status time-out.
    EXPECT_EQ(kPosnetReplyTimeoutMs, script.readTimeouts.front());
    EXPECT_EQ(kPosnetStatusTimeoutMs, script.readTimeouts.back());
}

TEST_F(PosnetReadingMode, BlockThenBytesReadsTheExpectedLengthFirst)
{
    const StatusInfo info = LongReply();
    const CString reply = StatusReply(info);
    CString id;
    ASSERT_EQ(kResultOk, ReadId("1", reply, &id));
    EXPECT_EQ(info.id, id);
    // One 80-byte read, one read per remaining byte and one for the status, which makes
    // reply.size() - 80 + 2 reads.
    ASSERT_EQ(reply.size() - 80 + 2, script.readSizes.size());
    EXPECT_EQ(80, script.readSizes.front());
    EXPECT_EQ(1, script.readSizes.at(1));
    EXPECT_EQ(kPosnetReplyTimeoutMs, script.readTimeouts.front());
}

TEST_F(PosnetReadingMode, OneBlockUsesTheConfiguredTimeout)
{
    CString id;
    ASSERT_EQ(kResultOk, ReadId("2", StatusReply(StatusInfo()), &id));
    EXPECT_EQ("POSNET SIM 1.0", id);
    ASSERT_EQ(2u, script.readSizes.size());
    // Mode 2 asks for up to 999 bytes at once and waits the 3000 ms set in ReadId.
    EXPECT_EQ(999, script.readSizes.front());
    EXPECT_EQ(3000, script.readTimeouts.front());
}

TEST_F(PosnetReadingMode, EndlessOrUnendedRepliesAreNoCommunication)
{
    // Reading stops at 1,000 bytes, and at the first byte that does not come.
    const CString endless(10000, 'x');
    // Endless reply: mode 0 makes 1000 one-byte reads, mode 1 reads 80 and then 920 single bytes,
    // and mode 2 stops at 999 in its single block. Unended reply: mode 0's extra read finds no
    // byte, mode 1's second read does, and mode 2's single block comes back short.
    const CString unended = "1#X0;0/no end";
    struct Case {
        const char* mode;
        CString reply;
        size_t bytesRead;
        size_t reads;
    } const cases[] = {
        {"0", endless, 1000, 1000},
        {"1", endless, 1000, 1 + 920},
        {"2", endless, 999, 1},
        {"0", unended, unended.size(), unended.size() + 1},
        {"1", unended, unended.size(), 2},
        {"2", unended, unended.size(), 1},
    };
    for (const Case& c : cases) {
        Restart();
        CString id = "before";
        EXPECT_EQ(kResultFailure, ReadId(c.mode, c.reply, &id)) << c.mode;
        EXPECT_EQ(57649, GetLastPrinterError()) << c.mode;
        EXPECT_EQ("before", id);
        // Bytes consumed are the reply's size less what is left in script.input.
        EXPECT_EQ(c.bytesRead, c.reply.size() - script.input.size()) << c.mode;
        EXPECT_EQ(c.reads, script.readSizes.size()) << c.mode;
        EXPECT_EQ(2u, script.sent.size()) << c.mode << ": no status enquiry after a broken reply";
    }
}

// A reply trickled a byte at a time, each just inside the per-byte time-out: the call
// ends at the reply's deadline instead of after a thousand waits.
class TrickleClock : public IClock {
public:
    // Elapsed time is taken as an unsigned difference, which stays right across the 0x80000000
    // boundary this start sits 256 below.
    uint32_t now = 0x7FFFFF00u;
    uint32_t TickCount() override { return now; }
    // Sleep only moves the fake tick count forward, so waits cost no real time.
    void Sleep(uint32_t milliseconds) override { now += milliseconds; }
    int64_t Now() override { return 0; }
};

// One shared instance, so TricklePort advances the same clock the driver reads.
TrickleClock& TheTrickleClock()
{
    static TrickleClock clock;
    return clock;
}

class TricklePort : public ScriptedPort {
public:
    using ScriptedPort::ScriptedPort;
    YesNo Read(void* buffer, uint16_t* count, int32_t timeoutMs) override
    {
        // Reads with no time-out or no bytes asked for pass straight through.
        if (timeoutMs <= 0 || *count == 0)
            return ScriptedPort::Read(buffer, count, 0);
        // Each timed read advances the clock by the time-out less 100 ms, just inside it, or by
        // the whole time-out when that is 100 ms or less.
        TheTrickleClock().now += static_cast<uint32_t>(timeoutMs > 100 ? timeoutMs - 100 : timeoutMs);
        // Only one byte is delivered per read, and success is reported only if one byte was all
        // that was asked for, so any block read comes back short.
        uint16_t one = 1;
        const int32_t got = ScriptedPort::Read(buffer, &one, timeoutMs);
        const bool all = *count == one;
        *count = one;
        return got && all ? 1 : 0;
    }
};

IAbstractPort* CreateTricklePort(const char* name, const char* settings, int32_t* ok)
{
    // The scripted creator still runs with ok, but its port is dropped in favour of a TricklePort
    // on the current script.
    std::unique_ptr<IAbstractPort> counted(CreateScriptedPort(name, settings, ok));
    return new TricklePort(PortScript::Current(), name);
}

TEST_F(PosnetReadingMode, TrickledReplyEndsAtItsDeadline)
{
    SetClock(&TheTrickleClock());
    SetPortCreator(CreateTricklePort);
    for (const char* mode : {"0", "1"}) {
        Restart();
        CString id = "before";
        const uint32_t start = TheTrickleClock().now;
        EXPECT_EQ(kResultFailure, ReadId(mode, CString(10000, 'x'), &id)) << mode;
        const uint32_t elapsed = TheTrickleClock().now - start;
        EXPECT_EQ(57649, GetLastPrinterError()) << mode;
        // The overall deadline is the reply time-out plus a per-byte allowance for the expected
        // status-reply length.
        const uint32_t deadline = kPosnetReplyTimeoutMs + kPosnetStatusReplyLength * kReplyMsPerByte;
        EXPECT_LE(elapsed, deadline) << mode;
        // Fewer than 10 reads shows the call stopped long before one wait per byte.
        EXPECT_LT(script.readSizes.size(), 10u) << mode;
    }
    // Clears the fake clock before the test ends.
    SetClock(nullptr);
}

}  // namespace
