// Every step of an Elemis GIGA receipt meeting each failure of the line or the printer:
// the right message, the cancel where a receipt may be open, no success unless the
// receipt stands, no wait beyond the time-outs, and a printer left without an open
// receipt whenever it can still be reached.
#include <gtest/gtest.h>

#include <algorithm>

#include "ElemisHarness.h"
#include "core/Texts.h"
#include "core/VariableMap.h"
#include "sim/elemis/ElemisCommandLine.h"

namespace {

enum class Fault { Silence, Garbage, DeviceError, Disconnect };

const char* FaultName(Fault fault)
{
    switch (fault) {
    case Fault::Silence:
        return "silence";
    case Fault::Garbage:
        return "garbage";
    case Fault::DeviceError:
        return "device error";
    case Fault::Disconnect:
        break;
    }
    return "disconnect";
}

// A step: the occurrence-th command with this code in the receipt below.
struct Step {
    const char* code;
    int32_t occurrence;
    bool mayBeOpen;  // a sales line may have been taken by then
};

const Step kSteps[] = {
    {"98", 1, false}, {"91", 1, false}, {"30", 1, false}, {"30", 2, true},
    {"41", 1, true},  {"86", 1, true},  {"33", 1, true},  {"84", 1, true},
};

void Prepare(ElemisHarness& h)
{
    h.Set("Opakowania zwrotne", "1");
    h.Set("Drukuj numer dokumentu", "1");
    TheVariableMap().SetVariable("numer_dokumentu", "FV/7");
    h.Add("Chleb", 1, 3.50, 8);
    h.Add("Butelka", 2, 0.50, kRatePackaging);
    h.Add("Mleko", 2, 2.80, 5);
}

// The index among the frames the printer receives of the step's command, in a receipt
// that goes well.
size_t FrameIndexOf(const Step& step)
{
    ElemisHarness h;
    Prepare(h);
    EXPECT_EQ(kResultOk, h.PrintReceipt().result);
    int32_t seen = 0;
    const std::vector<WireEntry> log = h.Sim().LogEntries();
    size_t frames = 0;
    for (const WireEntry& entry : log) {
        if (entry.direction != WireDirection::ToDevice)
            continue;
        ++frames;
        if (entry.bytes.compare(4, 2, step.code) == 0 && ++seen == step.occurrence)
            return frames;
    }
    ADD_FAILURE() << step.code << " not sent";
    return 0;
}

// frame: the step's index among the frames, for a disconnect.
void Inject(ElemisHarness& h, const Step& step, Fault fault, size_t frame)
{
    const std::string code = step.code;
    switch (fault) {
    case Fault::Silence:  // carried out, its answer lost
        h.Sim().WithFaults([&](ElemisFaults& f) { f.ReplaceReply(code, step.occurrence, std::string()); });
        break;
    case Fault::Garbage:  // carried out, noise before its answer
        h.Sim().WithFaults(
            [&](ElemisFaults& f) { f.ReplaceReply(code, step.occurrence, "\x80\x81\xC0\x01\xAA\x55O0\x80\xC0"); });
        break;
    case Fault::DeviceError:
        h.Sim().WithFaults([&](ElemisFaults& f) { f.FailCommand(code, step.occurrence, 17); });
        break;
    case Fault::Disconnect:
        h.Sim().WithFaults([frame](ElemisFaults& f) { f.DisconnectAfterFrames(static_cast<int32_t>(frame)); });
        break;
    }
}

void CheckOutcome(const Step& step, Fault fault, const ElemisOutcome& outcome, ElemisHarness& h)
{
    const std::string code = step.code;
    const std::string what = code + "#" + std::to_string(step.occurrence) + " " + FaultName(fault);
    const ElemisDeviceState state = h.Sim().State();
    const std::vector<std::string> commands = h.Commands();
    const bool cancelSent = std::count(commands.begin(), commands.end(), "37") > 0;
    // Success only when the receipt stands on the printer, with its number.
    if (outcome.result == kResultOk) {
        EXPECT_EQ(1, state.receiptsClosed) << what;
        EXPECT_EQ(1042, outcome.receiptNumber.value_or(0)) << what;
    } else {
        EXPECT_EQ(kResultFailure, outcome.result) << what;
        EXPECT_TRUE(state.receiptsClosed == 0 || code == "33") << what;
        const int32_t expected = fault == Fault::DeviceError ? 57917 : fault == Fault::Garbage ? 57870 : 57649;
        EXPECT_EQ(expected, outcome.lastError) << what;
    }
    // The packaging after the payment never fails the receipt; a lost answer to the
    // payment is settled by the printer's answer to the cancel.
    const bool packaging = code == "84";
    const bool lostPayment = code == "33" && fault != Fault::DeviceError;
    if (packaging || (lostPayment && fault != Fault::Disconnect)) {
        EXPECT_EQ(kResultOk, outcome.result) << what;
    }
    const bool firstLineRefused = code == "30" && step.occurrence == 1 && fault == Fault::DeviceError;
    const bool expectCancel = (step.mayBeOpen || code == "30") && !firstLineRefused && !packaging &&
                              (outcome.result != kResultOk || lostPayment);
    // A reachable printer: the cancel wherever a receipt may be open, never before a line
    // could open one, and nothing left open.
    if (fault != Fault::Disconnect) {
        EXPECT_EQ(expectCancel, cancelSent) << what;
        EXPECT_FALSE(state.receiptOpen) << what;
        EXPECT_FALSE(state.packagingOpen) << what;
    }
    // One lost answer costs one time-out (two when the cancel meets the pulled cable too);
    // the rest of the receipt goes at the line's pace.
    const uint32_t waits = fault == Fault::Disconnect ? 2 : fault == Fault::Silence ? 1 : 0;
    EXPECT_LT(outcome.testMs, (waits + 3) * 10000u) << what;
}

// The fault matrix (ElemisFaultMatrixTest.cpp) holds the same faults at the sales lines,
// the number, the packaging line and the payment, but for the cable pulled at the payment.
bool InFaultMatrix(const Step& step, Fault fault)
{
    const std::string code = step.code;
    return code == "30" || code == "41" || code == "84" || (code == "33" && fault != Fault::Disconnect);
}

TEST(ElemisReceiptFailure, EveryStepMeetsEveryFault)
{
    for (const Step& step : kSteps) {
        for (Fault fault : {Fault::Silence, Fault::Garbage, Fault::DeviceError, Fault::Disconnect}) {
            if (InFaultMatrix(step, fault))
                continue;
            // Counted on a harness of its own, before this one takes the clock.
            const size_t frame = fault == Fault::Disconnect ? FrameIndexOf(step) : 0;
            ElemisHarness h;
            Prepare(h);
            Inject(h, step, fault, frame);
            CheckOutcome(step, fault, h.PrintReceipt(), h);
        }
    }
}

TEST(ElemisReceiptFailure, PrinterConditionsStopTheReceiptBeforeItOpens)
{
    struct Case {
        const char* fault;
        int32_t error;
    } const cases[] = {{"paper-out", 57908}, {"busy:2", 57909}};
    for (const Case& c : cases) {
        ElemisHarness h;
        h.Add("Chleb", 1, 3.50, 8);
        std::string error;
        ASSERT_TRUE(ApplyElemisFault(c.fault, h.Sim(), &error)) << error;
        const ElemisOutcome outcome = h.PrintReceipt();
        EXPECT_EQ(kResultFailure, outcome.result) << c.fault;
        EXPECT_EQ(c.error, outcome.lastError) << c.fault;
        EXPECT_TRUE(h.Commands().empty()) << c.fault;
        EXPECT_TRUE(h.Sim().RollText().empty()) << c.fault;
    }
}

TEST(ElemisReceiptFailure, LostByteAndDeadLineWaitNoLongerThanTheirTimeOuts)
{
    ElemisHarness h;
    h.Add("Chleb", 1, 3.50, 8);
    h.Sim().WithFaults([](ElemisFaults& f) { f.LoseLastByteOfNextReply(); });
    ElemisOutcome outcome = h.PrintReceipt();
    EXPECT_EQ(kResultFailure, outcome.result);
    EXPECT_EQ(57649, outcome.lastError);
    EXPECT_TRUE(h.Commands().empty());
    EXPECT_LT(outcome.testMs, 3 * 10000u);

    h.Sim().WithFaults([](ElemisFaults& f) { f.SilenceFromNow(); });
    outcome = h.Run([](CElemisPrinter& p) { return p.PrintDailyReport(); });
    EXPECT_EQ(57649, outcome.lastError);
    EXPECT_GE(outcome.testMs, 10000u);
    EXPECT_LT(outcome.testMs, 3 * 10000u);
}

// The cable pulled once the payment went out (frame 0) or just before (-1): the printer
// cannot be asked; the cashier is, only about a payment that went out, and the receipt
// stands only on a Yes.
TEST(ElemisReceiptFailure, APaymentOnADeadLineIsSettledByTheCashier)
{
    const Step payment = {"33", 1, true};
    struct Case {
        const char* what;
        int32_t shift;
        bool yes;
        int32_t printed;
        size_t questions;
    } const cases[] = {
        {"printed, Yes", 0, true, 1, 1},
        {"printed, No", 0, false, 1, 1},
        {"not sent", -1, true, 0, 0},
    };
    for (const Case& c : cases) {
        const size_t frame = FrameIndexOf(payment) + c.shift;
        ElemisHarness h;
        Prepare(h);
        h.Answers().answerYes = c.yes;
        Inject(h, payment, Fault::Disconnect, frame);
        const ElemisOutcome outcome = h.PrintReceipt();
        EXPECT_EQ(c.printed, h.Sim().State().receiptsClosed) << c.what;
        ASSERT_EQ(c.questions, h.Answers().questions.size()) << c.what;
        if (c.questions > 0) {
            EXPECT_EQ(CString(kPosnetReceiptQuestion), h.Answers().questions[0].text) << c.what;
        }
        if (c.printed == 1 && c.yes) {
            EXPECT_EQ(kResultOk, outcome.result) << c.what;
            EXPECT_EQ(1042, outcome.receiptNumber.value_or(0)) << c.what;
        } else {
            EXPECT_EQ(kResultFailure, outcome.result) << c.what;
            EXPECT_EQ(57649, outcome.lastError) << c.what;
        }
    }
}

// "85" refused for good leaves the packaging printout open, and the printer refuses every
// sale after it: the next receipt ends the printout first.
TEST(ElemisReceiptFailure, APackagingPrintoutLeftOpenIsEndedByTheNextReceipt)
{
    ElemisHarness h;
    Prepare(h);
    h.Sim().WithFaults([](ElemisFaults& f) {
        f.FailCommand("85", 1, 17);
        f.FailCommand("85", 1, 17);
    });
    ASSERT_EQ(kResultOk, h.PrintReceipt().result);
    ASSERT_TRUE(h.Sim().State().packagingOpen);
    h.Driver().ClearDocument();
    h.Add("Chleb", 1, 3.50, 8);
    const ElemisOutcome outcome = h.PrintReceipt();
    EXPECT_EQ(kResultOk, outcome.result) << outcome.lastError;
    EXPECT_EQ(2, h.Sim().State().receiptsClosed);
    EXPECT_FALSE(h.Sim().State().packagingOpen);
    EXPECT_FALSE(h.Sim().State().receiptOpen);
}

}  // namespace
