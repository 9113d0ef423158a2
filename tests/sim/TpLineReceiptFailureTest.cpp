// A TP Line receipt that fails at each of its steps, in each way a line fails: silence,
// garbage, a refusal, a pulled cable. The host gets the right message and never success;
// a receipt opened on the printer is cancelled; nobody waits beyond the time-outs.
#include <gtest/gtest.h>

#include <algorithm>

#include "TpLineHarness.h"
#include "core/MessageIds.h"
#include "core/PrinterError.h"
#include "core/Texts.h"
#include "drivers/tpline/TpLineCodec.h"
#include "platform/ModuleStrings.h"

namespace {

enum class Fault { Silence, Garbage, Refusal, Disconnect };

struct Step {
    const char* what;
    uint8_t code;
    int32_t occurrence;  // of frames with that code
    int32_t frame;       // of all frames of the receipt, from 1
    bool opened;         // a receipt is open on the printer when the step fails
    bool mayHaveOpened;  // an unknown answer to it leaves the receipt perhaps open
};

// Rates (record number, record), the footer line, opening, two items, the discount on
// the second, closing.
const Step kSteps[] = {
    {"rate record number", 0x58, 1, 1, false, false},
    {"footer line", 0x12, 1, 3, false, false},
    {"opening", 0x30, 1, 4, false, true},
    {"second item", 0x09, 2, 6, true, true},
    {"discount", 0x33, 1, 7, true, true},
    {"closing", 0x36, 1, 8, true, true},
};

constexpr uint8_t kPaperOut = 32;

void Prepare(TpLineHarness& h)
{
    h.Set("Linia stopki nr 1", "Dzi\xEAkujemy");
    h.Add("Chleb", 1, 3.50, 8);
    h.Add("Kawa", 1, 10.00, 23, 1.00);
}

void Inject(TpLineHarness& h, const Step& step, Fault fault)
{
    h.Sim().WithFaults([&](TpLineFaults& f) {
        switch (fault) {
            case Fault::Silence:
                f.MuteCommand(step.code, step.occurrence);
                break;
            case Fault::Garbage:
                // Carried out, answered with noise before the proper answer.
                f.ReplaceReply(step.code, step.occurrence, std::string("\x80\x81\x82\x02\x00\x03", 6));
                break;
            case Fault::Refusal:
                f.FailCommand(step.code, step.occurrence, kPaperOut);
                break;
            case Fault::Disconnect:
                f.DisconnectAfterFrames(step.frame);
                break;
        }
    });
}

int32_t ExpectedMessage(Fault fault)
{
    switch (fault) {
        case Fault::Garbage:
            return kMsgUnknownError;  // the noise stood where the status belongs
        case Fault::Refusal:
            return 57725;  // "Brak papieru w drukarce (32). ..."
        default:
            return kMsgNoCommunication;
    }
}

// The fault matrix (TpLineFaultMatrixTest.cpp) holds the same noise, refusal and pulled
// cable at the opening, an item and the closing.
bool InFaultMatrix(const Step& step, Fault fault)
{
    const bool matrixStep = step.code == 0x30 || step.code == 0x09 || step.code == 0x36;
    return fault != Fault::Silence && matrixStep;
}

void RunEveryStep(Fault fault)
{
    for (const Step& step : kSteps) {
        if (InFaultMatrix(step, fault))
            continue;
        TpLineHarness h;
        Prepare(h);
        Inject(h, step, fault);
        TpLineOutcome outcome;
        const uint32_t waitedMs = h.Measure([&] { outcome = h.PrintReceipt(); });
        // A closing carried out and answered with noise printed the receipt; the cancel's
        // answer tells so.
        const bool printed = fault == Fault::Garbage && step.code == 0x36;
        EXPECT_EQ(printed ? kResultOk : kResultFailure, outcome.result) << step.what;
        EXPECT_EQ(printed ? 0 : ExpectedMessage(fault), outcome.lastError) << step.what;
        EXPECT_EQ(printed ? 1 : 0, h.Sim().State().receipts) << step.what;
        EXPECT_EQ(30000, outcome.receiptNumber.value_or(-1)) << step.what;

        const std::vector<std::string> frames = h.Received();
        const bool cancelSent = std::find(frames.begin(), frames.end(), BuildTpLineFrame(0x38)) != frames.end();
        EXPECT_EQ(fault == Fault::Refusal ? step.opened : step.mayHaveOpened, cancelSent) << step.what;
        // Nothing is sent after the failing step but the cancel.
        EXPECT_EQ(static_cast<size_t>(step.frame) + (cancelSent ? 1 : 0), frames.size()) << step.what;
        if (fault != Fault::Disconnect)
            EXPECT_FALSE(h.Sim().State().receipt.open) << step.what;
        // Two replies at most go unanswered: the step's and the cancel's. Half a time-out
        // of slack, as the test clock runs 50 times fast and a loaded machine wakes late;
        // a third wait would add a whole one.
        EXPECT_LT(waitedMs, 2u * kTpLineTimeoutMs + kTpLineTimeoutMs / 2) << step.what;
    }
}

TEST(TpLineReceiptFailure, SilenceAtEachStep) { RunEveryStep(Fault::Silence); }
TEST(TpLineReceiptFailure, GarbageAtEachStep) { RunEveryStep(Fault::Garbage); }
TEST(TpLineReceiptFailure, RefusalAtEachStep) { RunEveryStep(Fault::Refusal); }
TEST(TpLineReceiptFailure, DisconnectAtEachStep) { RunEveryStep(Fault::Disconnect); }

TEST(TpLineReceiptFailure, AClosingWhoseAnswerIsLostIsSettledByTheCancel)
{
    struct Case {
        const char* what;
        void (*inject)(TpLineFaults&);
        int32_t result, lastError;
        bool printed;
    } const cases[] = {
        {"answer cut", [](TpLineFaults& f) { f.ReplaceReply(0x36, 1, std::string("\x02\x00", 2)); }, kResultOk, 0,
         true},
        {"answer garbled", [](TpLineFaults& f) { f.ReplaceReply(0x36, 1, "\x80\x81\x82"); }, kResultOk, 0, true},
        {"closing never arrived", [](TpLineFaults& f) { f.MuteCommand(0x36, 1); }, kResultFailure, kMsgNoCommunication,
         false},
    };
    for (const Case& c : cases) {
        TpLineHarness h;
        Prepare(h);
        h.Sim().WithFaults(c.inject);
        const TpLineOutcome outcome = h.PrintReceipt();
        EXPECT_EQ(c.result, outcome.result) << c.what;
        EXPECT_EQ(c.lastError, outcome.lastError) << c.what;
        EXPECT_EQ(c.printed ? 1 : 0, h.Sim().State().receipts) << c.what;
        EXPECT_EQ(c.printed ? 0 : 1, h.Sim().State().cancelled) << c.what;
    }
}

// The closing's answer and the cancel's both lost: the printer cannot tell, the user is
// asked, and what the paper shows decides.
TEST(TpLineReceiptFailure, AClosingThePrinterCannotTellOfIsSettledByTheUser)
{
    struct Case {
        const char* what;
        void (*inject)(TpLineFaults&);
        bool printed;
    } const cases[] = {
        {"cable pulled after the closing", [](TpLineFaults& f) { f.DisconnectAfterFrames(8); }, true},
        {"closing and cancel unheard",
         [](TpLineFaults& f) {
             f.MuteCommand(0x36, 1);
             f.MuteCommand(0x38, 1);
         },
         false},
    };
    for (const Case& c : cases) {
        TpLineHarness h;
        Prepare(h);
        h.Sim().WithFaults(c.inject);
        h.Answers().answerYes = c.printed;
        const TpLineOutcome outcome = h.PrintReceipt();
        EXPECT_EQ(c.printed ? kResultOk : kResultFailure, outcome.result) << c.what;
        EXPECT_EQ(c.printed ? 0 : kMsgNoCommunication, outcome.lastError) << c.what;
        EXPECT_EQ(c.printed ? 1 : 0, h.Sim().State().receipts) << c.what;
        ASSERT_EQ(1u, h.Answers().questions.size()) << c.what;
        EXPECT_EQ(CString(kPosnetReceiptQuestion), h.Answers().questions[0].text) << c.what;
    }
}

// A fault leaves nothing behind that fails the next receipt: the rest of a garbled answer
// is not taken for the next command's, a receipt left open is cancelled first.
TEST(TpLineReceiptFailure, TheReceiptAfterAFaultPrints)
{
    using ReplyFault = LineFaults::ReplyFault;
    struct Case {
        const char* what;
        int32_t reply;  // replies: rate record number, rate record, footer line, opening
        ReplyFault fault;
    } const cases[] = {
        {"noise before the rate record number", 1, ReplyFault::Garbage},
        {"noise before the rate record", 2, ReplyFault::Garbage},
        {"cable pulled at the opening's answer", 4, ReplyFault::Disconnect},
    };
    for (const Case& c : cases) {
        TpLineHarness h;
        Prepare(h);
        h.Sim().WithFaults([&](TpLineFaults& f) { f.AtReply(c.reply, c.fault); });
        EXPECT_EQ(kResultFailure, h.PrintReceipt().result) << c.what;
        h.Sim().WithFaults([](TpLineFaults& f) { f.Clear(); });
        const TpLineOutcome next = h.PrintReceipt();
        EXPECT_EQ(kResultOk, next.result) << c.what << ", then message " << next.lastError;
        EXPECT_EQ(1, h.Sim().State().receipts) << c.what;
        EXPECT_FALSE(h.Sim().State().receipt.open) << c.what;
    }
}

TEST(TpLineReceiptFailure, PaperOutAndReadOnlyRefuseTheReceiptWithTheirMessages)
{
    struct Case {
        bool paperOut;
        int32_t message;
    } const cases[] = {{true, 57725}, {false, 57716}};
    for (const Case& c : cases) {
        TpLineHarness h;
        h.Add("Chleb", 1, 3.50, 8);
        h.Sim().WithState([&](TpLineDeviceState& s) { (c.paperOut ? s.paperOut : s.readOnly) = true; });
        const TpLineOutcome outcome = h.PrintReceipt();
        EXPECT_EQ(kResultFailure, outcome.result);
        EXPECT_EQ(c.message, outcome.lastError);
        CString text;
        GetLastPrinterErrorText(text);
        EXPECT_EQ(ModuleString(c.message), text);
        EXPECT_EQ(0, h.Sim().State().receipts);
    }
}

}  // namespace
