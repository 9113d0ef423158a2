// A printer that stops answering: the driver gives up after the device's time-outs, which
// pass on the fast process clock, and reports the lost communication.
#include <gtest/gtest.h>

#include <algorithm>

#include "PosnetHarness.h"

namespace {

constexpr uint32_t kStatusWaitMs = 20000;
constexpr uint32_t kReplyWaitMs = 10000;
constexpr double kRealSecondsBound = 5;  // a sanity bound, not a measurement

int32_t CountOf(const std::vector<std::string>& units, const std::string& unit)
{
    return static_cast<int32_t>(std::count(units.begin(), units.end(), unit));
}

TEST(PosnetSilence, APrinterFallingSilentGivesNoCommunicationAfterItsTimeOuts)
{
    struct Case {
        const char* what;
        int32_t lastFrameHeard;  // frames from the start: 1#e, #s, $h, $l, $l, $e
        uint32_t waitedMs;       // the time-outs the driver is to sit through
        bool cancelSent;
        int32_t receiptsPrinted;
    } const cases[] = {
        {"before the rate table", 1, kReplyWaitMs, false, 0},
        {"after the second sales line", 5, 2 * kStatusWaitMs, true, 0},  // its status, then the cancel's
        // its status, the receipt counter's reply, then the cancel's status
        {"after the closing", 6, 2 * kStatusWaitMs + kReplyWaitMs, true, 1},
    };
    for (const Case& c : cases) {
        PosnetHarness h;
        h.Add("Chleb", 1, 3.50, 8);
        h.Add("Mleko", 2, 2.80, 5);
        h.Sim().DisconnectAfterFrames(c.lastFrameHeard);
        PosnetOutcome outcome;
        const Elapsed elapsed = h.Measure([&] { outcome = h.PrintReceipt(); });

        EXPECT_EQ(kResultFailure, outcome.result) << c.what;
        EXPECT_EQ(57649, outcome.lastError) << c.what;
        EXPECT_GE(elapsed.testMs, c.waitedMs) << c.what;
        EXPECT_LT(elapsed.testMs, c.waitedMs + kReplyWaitMs / 2) << c.what << ": no other wait";
        EXPECT_LT(elapsed.realSeconds, kRealSecondsBound) << c.what;
        EXPECT_EQ(c.cancelSent ? 1 : 0, CountOf(h.Received(), BuildPosnetFrame("0$e", true))) << c.what;
        // The printer printed what it heard before the cable went.
        EXPECT_EQ(PosnetHarness::kReceiptsBefore + c.receiptsPrinted, h.Sim().State().lastReceiptNumber) << c.what;
    }
}

TEST(PosnetSilence, TheDetailedPeriodicReportWaitsTwiceAsLongForItsStatus)
{
    struct Case {
        const char* what;
        int32_t (CPosnet::*print)();
        uint32_t waitedMs;
    } const cases[] = {
        {"daily", &CPosnet::PrintDailyReport, kStatusWaitMs},
        {"periodic summary", &CPosnet::PrintPeriodicSummaryReport, kStatusWaitMs},
        {"periodic detailed", &CPosnet::PrintPeriodicDetailedReport, 2 * kStatusWaitMs},
    };
    for (const Case& c : cases) {
        PosnetHarness h;
        h.Answers().periodOk = true;
        h.Answers().period.first = {2024, 3, 1, 1, 1, 1};
        h.Answers().period.last = {2024, 3, 7, 1, 1, 1};
        h.Sim().DisconnectAfterFrames(2);  // the preamble and the report
        PosnetOutcome outcome;
        const Elapsed elapsed = h.Measure([&] { outcome = h.Run([&c](CPosnet& d) { return (d.*c.print)(); }); });
        EXPECT_EQ(57649, outcome.lastError) << c.what;
        EXPECT_GE(elapsed.testMs, c.waitedMs) << c.what;
        EXPECT_LT(elapsed.testMs, c.waitedMs + kReplyWaitMs / 2) << c.what;
        EXPECT_LT(elapsed.realSeconds, kRealSecondsBound) << c.what;
    }
}

}  // namespace
