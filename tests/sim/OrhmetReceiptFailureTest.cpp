// Every step of a receipt meeting each failure on the real serial line: the message the
// host gets, the cancel once the receipt is open, no success on a failure and no wait
// beyond the time-outs (on the harness clock).
#include <gtest/gtest.h>

#include <algorithm>

#include "HarnessParts.h"
#include "OrhmetHarness.h"
#include "core/MessageIds.h"
#include "core/Texts.h"

namespace {

struct Step {
    const char* command;
    int32_t framesBefore;  // frames the driver sends before this command's frame
    const char* deviceError;
    int32_t errorMessage;
    bool receiptOpen;  // a failure here cancels the receipt
};

// One position: I1+data, D4, P5+data, K4+data, K3, P1, P2+data, PA, P3+data.
const Step kSteps[] = {
    {"I1", 0, "D2", 57796, false}, {"D4", 2, "D6", 57792, false}, {"P5", 3, "D5", 57791, false},
    {"K4", 5, "D2", 57799, false}, {"K3", 7, "D9", 57794, false}, {"P1", 8, "DA", 57802, false},
    {"P2", 9, "DF", 57808, true},  {"PA", 11, "D2", 57836, true}, {"P3", 12, "D7", 57814, true},
};

enum class Fault { Silence, Garbage, DeviceError, Disconnect };

void Inject(OrhmetHarness& h, const Step& step, Fault fault)
{
    h.Sim().WithFaults([&](OrhmetFaults& f) {
        switch (fault) {
        case Fault::Silence:
            f.ReplaceReply(step.command, 1, "");
            break;
        case Fault::Garbage:
            f.ReplaceReply(step.command, 1, "\x80\x81\x82\x83\x84");
            break;
        case Fault::DeviceError:
            f.FailCommand(step.command, 1, step.deviceError);
            break;
        case Fault::Disconnect:
            f.DisconnectAfterFrames(step.framesBefore + 1);
            break;
        }
    });
}

bool SentCancel(const OrhmetHarness& h)
{
    const std::vector<std::string> frames = h.Received();
    return std::find(frames.begin(), frames.end(), "L4") != frames.end();
}

// The fault matrix (OrhmetFaultMatrixTest.cpp) holds the same pulled cable at the opening,
// an item and the payment.
bool InFaultMatrix(const Step& step, Fault fault)
{
    const std::string command = step.command;
    return fault == Fault::Disconnect && (command == "P1" || command == "P2" || command == "P3");
}

void RunMatrix(Fault fault)
{
    for (const Step& step : kSteps) {
        if (InFaultMatrix(step, fault))
            continue;
        OrhmetHarness h;
        h.Add("Chleb", 1, 3.50, 8);
        Inject(h, step, fault);
        PosnetOutcome outcome;
        const Elapsed elapsed = h.Measure([&] { outcome = h.PrintReceipt(); });
        // A cancel whose answer timed out on a loaded machine may still be on its way.
        SettleLog([&h] { return h.Sim().LogEntries().size(); });
        // The payment's lost answer is settled by the cancel: the printer had closed it.
        const bool printed = step.command == std::string("P3") && (fault == Fault::Silence || fault == Fault::Garbage);
        const int32_t message = fault == Fault::DeviceError ? step.errorMessage : kMsgNoCommunication;
        if (printed) {
            EXPECT_EQ(kResultOk, outcome.result) << step.command;
            EXPECT_EQ(1, h.Sim().State().receipts) << step.command;
        } else {
            EXPECT_EQ(kResultFailure, outcome.result) << step.command;
            EXPECT_EQ(message, outcome.lastError) << step.command;
            EXPECT_EQ(-1, *outcome.receiptNumber) << step.command;
            EXPECT_EQ(0, h.Sim().State().receipts) << step.command;
        }
        // A lost answer to the opening may hide an open receipt: that is cancelled too.
        const bool lostOpening = step.command == std::string("P1") && fault != Fault::DeviceError;
        EXPECT_EQ(step.receiptOpen || lostOpening, SentCancel(h)) << step.command;
        if (fault != Fault::Disconnect) {
            EXPECT_FALSE(h.Sim().State().receiptOpen) << step.command;
        }
        // One lost reply and, once open, one lost answer to the cancel. The slack, short of
        // a time-out, covers the exchanges that went well (the clock runs 50 times faster
        // than a loaded machine answers) and still shows a time-out waited once too often.
        const uint32_t completion = step.command == std::string("P3") ? 12000 : 10000;
        const uint32_t bound = completion + (step.receiptOpen || lostOpening ? 10000 : 0) + 9000;
        EXPECT_LE(elapsed.testMs, bound) << step.command;
    }
}

TEST(OrhmetReceiptFailure, SilenceAtEachStep) { RunMatrix(Fault::Silence); }
TEST(OrhmetReceiptFailure, GarbageAtEachStep) { RunMatrix(Fault::Garbage); }
TEST(OrhmetReceiptFailure, DeviceErrorAtEachStep) { RunMatrix(Fault::DeviceError); }
TEST(OrhmetReceiptFailure, DisconnectAtEachStep) { RunMatrix(Fault::Disconnect); }

TEST(OrhmetReceiptFailure, BusyPrinterStopsBeforeTheDataFrame)
{
    OrhmetHarness h;
    h.Add("Chleb", 1, 3.50, 8);
    h.Sim().WithFaults([](OrhmetFaults& f) { f.FailCommand("P5", 1, "I8"); });
    const PosnetOutcome outcome = h.PrintReceipt();
    EXPECT_EQ(57781, outcome.lastError);
    EXPECT_EQ((std::vector<std::string>{"I1", "00  T", "D4", "P5"}), h.Received());
}

TEST(OrhmetReceiptFailure, TransactionTimedOutOnThePrinter)
{
    OrhmetHarness h;
    h.Add("Chleb", 1, 3.50, 8);
    h.Add("Mleko", 1, 2.50, 5);
    h.Sim().ExpireTransaction();
    const PosnetOutcome outcome = h.PrintReceipt();
    EXPECT_EQ(57805, outcome.lastError);
    EXPECT_EQ(0, h.Sim().State().receipts);
    EXPECT_TRUE(SentCancel(h));
}

// The frames of a one-position receipt: I1 and data (1, 2), D4, P5 and data, K4 and data,
// K3, P1 (9), P2 (10) and data (11), PA, P3 (13) and data (14).

// A pulled cable leaves the receipt open on the printer (its cancel never arrived), once
// with the printer awaiting an item's data: the next receipt, on a line that works again,
// cancels it and prints.
TEST(OrhmetReceiptFailure, AReceiptLeftOpenDoesNotStopTheNext)
{
    struct Case {
        const char* what;
        int32_t frames;
    } const cases[] = {{"after the opening", 9}, {"awaiting an item's data", 10}, {"after an item", 11}};
    for (const Case& c : cases) {
        OrhmetHarness h;
        h.Add("Chleb", 1, 3.50, 8);
        h.Sim().WithFaults([&](OrhmetFaults& f) { f.DisconnectAfterFrames(c.frames); });
        ASSERT_EQ(kResultFailure, h.PrintReceipt().result) << c.what;
        ASSERT_TRUE(h.Sim().State().receiptOpen) << c.what;
        h.Sim().WithFaults([](OrhmetFaults& f) { f.Clear(); });
        const PosnetOutcome outcome = h.PrintReceipt();
        EXPECT_EQ(kResultOk, outcome.result) << c.what << ": " << outcome.lastError;
        EXPECT_EQ(1, h.Sim().State().receipts) << c.what;
        EXPECT_EQ(1, h.Sim().State().cancelled) << c.what;
        EXPECT_FALSE(h.Sim().State().receiptOpen) << c.what;
    }
}

// The cable pulled once the payment's data went out (frame 14) or once only its command
// did (13): the printer cannot be asked; the cashier is, only about a payment whose data
// went out, and the receipt stands only on a Yes.
TEST(OrhmetReceiptFailure, APaymentOnADeadLineIsSettledByTheCashier)
{
    struct Case {
        const char* what;
        int32_t frames;
        bool yes;
        int32_t printed;
        size_t questions;
    } const cases[] = {
        {"printed, Yes", 14, true, 1, 1},
        {"printed, No", 14, false, 1, 1},
        {"data not sent", 13, true, 0, 0},
    };
    for (const Case& c : cases) {
        OrhmetHarness h;
        h.Add("Chleb", 1, 3.50, 8);
        h.Answers().answerYes = c.yes;
        h.Sim().WithFaults([&](OrhmetFaults& f) { f.DisconnectAfterFrames(c.frames); });
        const PosnetOutcome outcome = h.PrintReceipt();
        EXPECT_EQ(c.printed, h.Sim().State().receipts) << c.what;
        ASSERT_EQ(c.questions, h.Answers().questions.size()) << c.what;
        if (c.questions > 0) {
            EXPECT_EQ(CString(kPosnetReceiptQuestion), h.Answers().questions[0].text) << c.what;
        }
        if (c.printed == 1 && c.yes) {
            EXPECT_EQ(kResultOk, outcome.result) << c.what;
        } else {
            EXPECT_EQ(kResultFailure, outcome.result) << c.what;
            EXPECT_EQ(57649, outcome.lastError) << c.what;
        }
    }
}

}  // namespace
