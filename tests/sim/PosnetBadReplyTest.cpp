// Replies no sound printer gives, end to end through the terminal: cut short, endless,
// garbled. The driver reports them and never reads without bound.
#include <gtest/gtest.h>

#include "PosnetHarness.h"

namespace {

// The time-out for a whole reply, which modes 0 and 1 wait out on a reply cut short.
constexpr uint32_t kReplyWaitMs = 10000;
constexpr uint32_t kBlockWaitMs = 5000;  // the default of "Odczyt transmisji blokowo timeout"
constexpr double kRealSecondsBound = 5;
// The most bytes the driver may read of one reply; the overlong test accepts 999 or 1000.
constexpr size_t kLongestReply = 1000;

// The reading modes of "Odczyt transmisji blokowo".
const char* const kReadModes[] = {"0", "1", "2"};

TEST(PosnetBadReply, AReplyWithoutItsEndIsNoCommunication)
{
    // The expected wait is the reply time-out for modes 0 and 1 and the block time-out for mode 2.
    // Elapsed must reach it yet stay under it plus one reply time-out, so a second wait would fail
    // the check.
    const uint32_t waitedMs[] = {kReplyWaitMs, kReplyWaitMs, kBlockWaitMs};
    for (int mode = 0; mode < 3; ++mode) {
        PosnetHarness h;
        h.Set("Odczyt transmisji blokowo", kReadModes[mode]);
        h.Sim().LoseLastByteOfNextReply();
        PosnetOutcome outcome;
        // A preset value shows that the driver writes nothing from a reply that never ended.
        CString id = "untouched";
        const Elapsed elapsed = h.Measure([&] { outcome = h.Run([&id](CPosnet& d) { return d.GetPrinterId(id); }); });
        EXPECT_EQ(57649, outcome.lastError) << "mode " << mode;
        EXPECT_EQ(CString("untouched"), id) << "mode " << mode;
        EXPECT_GE(elapsed.testMs, waitedMs[mode]) << "mode " << mode;
        EXPECT_LT(elapsed.testMs, waitedMs[mode] + kReplyWaitMs) << "mode " << mode;
        EXPECT_LT(elapsed.realSeconds, kRealSecondsBound) << "mode " << mode;
    }
}

TEST(PosnetBadReply, AnOverlongReplyIsReadOnlyUpToTheLongestAReplyCanBe)
{
    // A start and an end with 9996 bytes between, ten times kLongestReply, so only the length is
    // wrong.
    const std::string endless = "\x1BP" + std::string(9996, 'x') + "\x1B\\";  // 10,000 bytes
    for (int mode = 0; mode < 3; ++mode) {
        PosnetHarness h;
        PortTap tap;
        h.TapPort(&tap);
        h.Set("Odczyt transmisji blokowo", kReadModes[mode]);
        h.Sim().ReplaceReply("#s", 1, endless);
        PosnetOutcome outcome;
        CString id;
        const Elapsed elapsed = h.Measure([&] { outcome = h.Run([&id](CPosnet& d) { return d.GetPrinterId(id); }); });
        EXPECT_EQ(57649, outcome.lastError) << "mode " << mode;
        // bytesRead counts what the driver took from the port, so the bounds show reading stopped
        // at the cap rather than at the reply's end.
        EXPECT_LE(tap.bytesRead, kLongestReply) << "mode " << mode;
        EXPECT_GE(tap.bytesRead, kLongestReply - 1) << "mode " << mode;
        EXPECT_LT(elapsed.testMs, kBlockWaitMs) << "mode " << mode << ": the bytes were there, no time-out";
        EXPECT_LT(elapsed.realSeconds, kRealSecondsBound) << "mode " << mode;
    }
}

// "#s" replies in the fixed form except for one fault.
CString WithoutErrorMarker() { return Unchecked("0;0/23.00/08.00/05.00/00.00/99.00/99.00/1042/0.00/0/0/0/0/0/0/0/X"); }
// An error code before ";" and nothing after it.
CString WithoutSlashes() { return Unchecked("1#X4;0"); }
// The fixed form with letters where the code and the numbers belong.
CString WithLetters() { return Unchecked("1#Xab;0/ab.00/cd.00/05.00/00.00/99.00/99.00/abc/0.00/0/0/0/0/0/0/0/X"); }

TEST(PosnetBadReply, AGarbledErrorQueryReply)
{
    struct Case {
        const char* what;
        CString reply;
        int32_t messageId;
    } const cases[] = {
        {"no 1#X", WithoutErrorMarker(), 57686},  // names no device error: "Nieznany błąd."
        {"no /", WithoutSlashes(), 57737},        // the code before ";" is all it needs
        {"letters for the code", WithLetters(), 57686},
    };
    for (const Case& c : cases) {
        PosnetHarness h;
        // The drawer command fails once, so the driver asks for the error with "#s", whose reply
        // is the garbled one.
        h.Sim().FailCommand("1$d", 1, 4);
        h.Sim().ReplaceReply("#s", 1, c.reply);
        const PosnetOutcome outcome = h.Run([](CPosnet& d) { return d.OpenDrawer(1); });
        EXPECT_EQ(kResultFailure, outcome.result) << c.what;
        EXPECT_EQ(c.messageId, outcome.lastError) << c.what;
    }
}

TEST(PosnetBadReply, AGarbledReceiptNumberLeavesTheReceiptPrinted)
{
    struct Case {
        const char* what;
        CString reply;
        int32_t number;
    } const cases[] = {
        {"no 1#X", WithoutErrorMarker(), 1042},  // the number does not need it
        {"no /", WithoutSlashes(), 0},
        {"letters for the number", WithLetters(), 0},
    };
    // The receipt prints in every case; only the number read back differs, 1042 when the marker is
    // missing and 0 when the number cannot be read.
    for (const Case& c : cases) {
        PosnetHarness h;
        h.Add("Chleb", 1, 3.50, 8);
        h.Sim().ReplaceReply("#s", 2, c.reply);  // the first one is the rate table
        const PosnetOutcome outcome = h.PrintReceipt();
        EXPECT_EQ(kResultOk, outcome.result) << c.what;
        EXPECT_EQ(c.number, outcome.receiptNumber.value_or(-1)) << c.what;
        // The simulator counts the receipt whether or not the driver could read its number.
        EXPECT_EQ(PosnetHarness::kReceiptsBefore + 1, h.Sim().State().lastReceiptNumber) << c.what;
    }
}

TEST(PosnetBadReply, AGarbledRateTableLeavesTheRatesUnknown)
{
    // Either garbled form leaves the rate table unreadable, so the receipt is refused before
    // anything is sent to open it.
    for (const CString& reply : {WithoutSlashes(), WithLetters()}) {
        PosnetHarness h;
        h.Add("Chleb", 1, 3.50, 8);
        h.Sim().ReplaceReply("#s", 1, reply);
        const PosnetOutcome outcome = h.PrintReceipt();
        EXPECT_EQ(57654, outcome.lastError) << Visible(reply);  // "Zła stawka VAT."
        EXPECT_EQ(PosnetHarness::kReceiptsBefore, h.Sim().State().lastReceiptNumber) << Visible(reply);
        EXPECT_EQ(0, h.Sim().State().dailyCancelled) << Visible(reply) << ": refused before opening";
        EXPECT_TRUE(h.Sim().RollLines().empty()) << Visible(reply) << ": nothing printed";
    }
}

TEST(PosnetBadReply, AClockReplyWithTooFewNumbersIsNoCommunication)
{
    // Fewer fields than a clock reply carries; both GetClock and AdjustClock are checked against
    // it.
    const CString shortReply = ClockReply("24;03;07");
    {
        PosnetHarness h;
        h.Sim().ReplaceReply("#c", 1, shortReply);
        int64_t when = 12345;
        const PosnetOutcome outcome = h.Run([&when](CPosnet& d) { return d.GetClock(&when); });
        EXPECT_EQ(57649, outcome.lastError);
        EXPECT_EQ(12345, when) << "the caller's time stays";
    }
    {
        PosnetHarness h;
        // The cashier would accept a clock change, so only the bad reply can stop it.
        h.Answers().clockOk = true;
        h.Sim().ReplaceReply("#c", 1, shortReply);
        const PosnetOutcome outcome = h.Run([](CPosnet& d) { return d.AdjustClock(); });
        EXPECT_EQ(57649, outcome.lastError);
        EXPECT_TRUE(h.Answers().clockShown.empty()) << "no time to show";
        EXPECT_EQ(std::string("\x05"), h.Received().back()) << "the status of the reading ends the exchange";
        // The printer still holds the harness moment it started with, so nothing was set.
        EXPECT_EQ(HarnessMoment(), h.Sim().PrinterTime());
    }
}

}  // namespace
