/*
 * Tests the CVega driver against the fixture's scripted serial conversation. Play queues the
 * expected writes with their replies, Printer() gives the driver and its initialization result,
 * and ExpectPlayed checks that the whole script was used. The cases cover connecting during
 * initialization, ignoring the packaging option, how the error query after a failed status is
 * written and read, the failures of WaitForStatus, and the features this model refuses.
 */
#include "PosnetFixture.h"
#include "core/Clock.h"
#include "drivers/posnet/CVega.h"

namespace {

// A clock that stands still while it is installed: time-outs come out whole, not a
// millisecond short because one passed on a busy machine.
class StillClock : public IClock {
public:
    StillClock() { SetClock(this); }
    ~StillClock() override { SetClock(nullptr); }
    // The tick count never advances, so each read's recorded time-out is exactly the one
    // requested.
    uint32_t TickCount() override { return 1000; }
    void Sleep(uint32_t) override {}
    int64_t Now() override { return 1765600000; }
};

class Vega : public PosnetTest {
protected:
    Vega() { UseModel<CVega>("Optimus Vega"); }
};

TEST_F(Vega, InitializeConnectsAtOnce)
{
    struct Case {
        const char* what;
        bool failOpen;
        std::vector<Exchange> conversation;
        int32_t message;  // 0: success
    } const cases[] = {
        {"printer answers", false, Opening(), 0},
        {"no printer attached", false, {{Framed("1#e")}, {Unchecked("#s"), ""}}, 57649},
        {"preamble not written", false, {{"\x1BP", "", true}}, 57649},
        {"port cannot be opened", true, {}, 57004},
    };
    for (const Case& c : cases) {
        Restart();
        script.failOpen = c.failOpen;
        Play(c.conversation);
        Printer();
        ExpectPlayed();
        // Each case starts from a fresh fixture; even a failed initialization leaves parameters,
        // and the VAT letter lookup gives the same result as the initialization.
        EXPECT_EQ(c.message == 0 ? kResultOk : kResultFailure, InitResult()) << c.what;
        EXPECT_EQ(c.message, GetLastPrinterError()) << c.what;
        EXPECT_NE(nullptr, Printer().GetParams()) << c.what;
        // The busy text is shown once, even when the port cannot be opened.
        EXPECT_EQ(std::vector<int32_t>{57647}, busy.texts) << c.what;
        char letter = 0;
        EXPECT_EQ(c.message == 0 ? kResultOk : kResultFailure, Printer().LookupVatLetter(23, &letter)) << c.what;
    }
}

TEST_F(Vega, PackagingPositionIsLeftOut)
{
    // The model offers no packaging, so a setting left in the file changes nothing.
    Set("Opakowania zwrotne", "1");
    Set("Numer kasy", "3");
    // Two openings are scripted: one for the initialization the first Add triggers, and one that
    // precedes the receipt's commands.
    Play(Opening());  // Initialize, when the first position is added
    Add("Piwo", 1, 3.00, 23);
    Add("0012 Butelka", 2, 0.50, -2);
    Play(Opening());
    // One position is announced, so the packaging position is not counted.
    Play(Good("1;0$h"));
    Play(Good("1$lPiwo\r1\rA/3.00/3.00/"));
    // The closing carries register number 3 padded to three characters and only the 3.00 sale.
    Play(Good("1;0;0$e3  \r0/3.00/"));
    Play(NumberQuery(8));
    int32_t number = 0;
    EXPECT_EQ(kResultOk, Print(&number));
    ExpectPlayed();
    EXPECT_EQ(8, number);
}

TEST_F(Vega, ErrorQueryIsOneWriteAndTheReplyIsReadByteByByte)
{
    Set("Odczyt transmisji blokowo", "1");  // not a Vega option
    Play(Opening());
    Printer();
    ASSERT_EQ(kResultOk, InitResult());
    // The logs are cleared after initialization, so only WaitForStatus's traffic is checked.
    script.writes.clear();
    script.readSizes.clear();
    script.readTimeouts.clear();
    Play({{kEnqSent, kStatusFailed}, {Unchecked("#s"), ErrorReply(21)}});
    uint8_t status = 0;
    // Installed before the call, so the first read's time-out is exactly the 1234 passed in.
    StillClock still;
    EXPECT_EQ(kResultFailure, Printer().WaitForStatus(&status, 1234));
    EXPECT_EQ(57754, GetLastPrinterError());
    EXPECT_EQ(21, status);
    ExpectPlayed();
    // The query goes out as a single write, with #s between ESC P and ESC backslash.
    EXPECT_EQ(Visible(std::vector<CString>{kEnqSent, "\x1BP#s\x1B\\"}), Visible(script.writes));
    // One read for the status byte and one per reply byte, so an n-byte reply means n + 1 reads of
    // one byte each. The status read uses the caller's time-out, and the last read uses the reply
    // time-out.
    ASSERT_EQ(ErrorReply(21).size() + 1, script.readSizes.size());
    for (uint16_t size : script.readSizes)
        EXPECT_EQ(1, size);
    EXPECT_EQ(1234, script.readTimeouts.front());
    EXPECT_EQ(kPosnetReplyTimeoutMs, script.readTimeouts.back());
}

TEST_F(Vega, WaitForStatusFailures)
{
    struct Case {
        const char* what;
        std::vector<Exchange> conversation;
        int32_t message;
    } const cases[] = {
        {"no status byte", {{kEnqSent, ""}}, 57649},
        {"ENQ not written", {{kEnqSent, "", true}}, 57649},
        {"query not written", {{kEnqSent, kStatusFailed}, {Unchecked("#s"), "", true}}, 57649},
        {"reply without frame end", {{kEnqSent, kStatusFailed}, {Unchecked("#s"), "1#X5;0/"}}, 57649},
        {"device code outside the table", {{kEnqSent, kStatusFailed}, {Unchecked("#s"), ErrorReply(52)}}, 57686},
    };
    for (const Case& c : cases) {
        Restart();
        Play(Opening());
        Printer();
        Play(c.conversation);
        uint8_t status = 0;
        EXPECT_EQ(kResultFailure, Printer().WaitForStatus(&status, kPosnetStatusTimeoutMs)) << c.what;
        EXPECT_EQ(c.message, GetLastPrinterError()) << c.what;
        ExpectPlayed();
    }

    // Without a port nothing is tried.
    Restart();
    // With a port that will not open, WaitForStatus reports the same id as a lost reply and writes
    // nothing.
    script.failOpen = true;
    uint8_t status = 0;
    EXPECT_EQ(kResultFailure, Printer().WaitForStatus(&status, kPosnetStatusTimeoutMs));
    EXPECT_EQ(57649, GetLastPrinterError());
    EXPECT_TRUE(script.writes.empty());
}

TEST_F(Vega, LimitsAndMissingSummaryReport)
{
    Play(Opening());
    int32_t percent = -1, amount = -1;
    EXPECT_EQ(kResultOk, Printer().GetDiscountSupport(&percent, &amount));
    EXPECT_EQ(0, percent);
    EXPECT_EQ(0, amount);
    // Counted first, so the test can show that the refused report sends nothing.
    const size_t sent = script.sent.size();
    // The period dialog would accept, so the refusal comes from the driver; periodAsked shows the
    // dialog is never shown.
    ui.periodOk = true;
    EXPECT_EQ(kResultNotImplemented, Printer().PrintPeriodicSummaryReport());
    EXPECT_EQ(57003, GetLastPrinterError());
    EXPECT_EQ(0, ui.periodAsked);
    EXPECT_EQ(sent, script.sent.size());
}

}  // namespace
