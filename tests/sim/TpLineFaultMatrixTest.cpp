// The TP Line receipt against every fault at every step (the runner is FaultMatrix.cpp).
// The family takes no returnable packaging and tells no receipt number; its line has no
// XON/XOFF.
#include <gtest/gtest.h>

#include "FaultMatrix.h"
#include "TpLineHarness.h"
#include "core/Texts.h"
#include "core/UserInteraction.h"
#include "drivers/tpline/TpLineCodec.h"

namespace {

// The refusal status used for a refused step; TpLineSimulatorTest shows the simulator answers 32
// when paper is out.
constexpr uint8_t kPaperOut = 32;

// Binds the TP Line harness to the shared fault-matrix runner. The runner plans a reply fault or a
// refusal in the simulator, and the rig then prints one receipt of two items.
class TpLineRig : public MatrixRig {
public:
    TpLineRig()
    {
        // The driver's questions go to m_cashier, whose answer is taken from whether the simulator
        // has printed a receipt.
        SetUserInteraction(&m_cashier);
        m_harness.Add("Chleb", 1, 3.50, 8);
        m_harness.Add("Kawa", 1, 10.00, 23);
    }
    void AtReply(int32_t reply, LineFaults::ReplyFault fault) override
    {
        // Kept for Print, since only a disconnect may leave the cancel unanswered.
        m_deadLine = fault == LineFaults::ReplyFault::Disconnect;
        PlanAtReply(m_harness.Sim(), reply, fault);
    }
    void Refuse(const StepOnWire& step) override
    {
        // The key is the single command byte that TpLineCommandOf gives, e.g. "\x30" for the
        // opening.
        const uint8_t code = static_cast<uint8_t>(step.key[0]);
        m_harness.Sim().WithFaults([&](TpLineFaults& f) { f.FailCommand(code, step.occurrence, kPaperOut); });
    }
    MatrixOutcome Print() override
    {
        TpLineOutcome outcome;
        // Measured on the harness's fast clock, so the span is in the driver's own milliseconds
        // and can be set against its time-outs.
        const uint32_t ms = m_harness.Measure([&] { outcome = m_harness.PrintReceipt(); });
        MatrixOutcome got = ObserveReceipt(m_harness.Sim(), outcome.result, outcome.lastError, ms);
        const TpLineDeviceState state = m_harness.Sim().State();
        // The printed count and the open receipt come from the simulator, not from what the driver
        // reported.
        got.printed = state.receipts;
        got.leftOpen = state.receipt.open;
        // The cancel's answer tells whenever the line lives: only a dead one leaves the question.
        if (!m_deadLine) {
            EXPECT_TRUE(m_cashier.questions.empty()) << "the cashier asked though the printer could tell";
        }
        for (const auto& question : m_cashier.questions)
            EXPECT_EQ(CString(kPosnetReceiptQuestion), question.text);
        return got;
    }

private:
    TpLineHarness m_harness;
    bool m_deadLine = false;
    // Declared last, so it is made after the harness it reads and destroyed before it.
    CashierAtThePaper m_cashier {[this] { return m_harness.Sim().State().receipts != 0; }};
};

// A frame is ESC 'C', the command code, its data and a check.
std::string TpLineCommandOf(const std::string& unit)
{
    // Gives the byte after ESC 'C', or an empty string for a unit shorter than three bytes or not
    // starting so. For example, ESC 'C' 0x36 and the rest gives "\x36", which matches the closing
    // row.
    return unit.size() >= 3 && unit.compare(0, 2, "\x1B" "C") == 0 ? unit.substr(2, 1) : std::string();
}

using S = MatrixStep;
using F = MatrixFault;

// In order: family name, rig maker, command of a unit, test for the cancel frame, steps with their
// command and occurrence, and per step and fault the expected message and whether a cancel goes
// out. The time-out and a last number passed to the runner follow.
const FamilyMatrix kTpLine = {
    "TP Line",
    [] { return std::make_unique<TpLineRig>(); },
    TpLineCommandOf,
    [](const std::string& unit) { return unit == BuildTpLineFrame(0x38); },
    {
        // step                 command  occurrence
        {S::Opening,            "\x30",  1},
        {S::SalesLine,          "\x09",  2},
        {S::Closing,            "\x36",  1},
    },
    {
        // step                fault            message  cancel
        {S::Opening,             F::Silence,       57649,   true},
        {S::SalesLine,           F::Silence,       57649,   true},
        {S::Closing,             F::Silence,       0,       true},
        {S::Opening,             F::Garbage,       57686,   true},
        {S::SalesLine,           F::Garbage,       57686,   true},
        {S::Closing,             F::Garbage,       0,       true},
        {S::Opening,             F::DeviceError,   57725,   false},
        {S::SalesLine,           F::DeviceError,   57725,   true},
        {S::Closing,             F::DeviceError,   57725,   true},
        {S::Opening,             F::LostByte,      57649,   true},
        {S::SalesLine,           F::LostByte,      57649,   true},
        {S::Closing,             F::LostByte,      0,       true},
        {S::Opening,             F::Disconnect,    57649,   true},
        {S::SalesLine,           F::Disconnect,    57649,   true},
        {S::Closing,             F::Disconnect,    0,       true},
    },
    kTpLineTimeoutMs,
    2,
};

// Each test hands the runner the whole table and one fault.
TEST(TpLineFaultMatrix, Silence) { RunFaultMatrix(kTpLine, F::Silence); }
TEST(TpLineFaultMatrix, Garbage) { RunFaultMatrix(kTpLine, F::Garbage); }
TEST(TpLineFaultMatrix, DeviceError) { RunFaultMatrix(kTpLine, F::DeviceError); }
TEST(TpLineFaultMatrix, LostByte) { RunFaultMatrix(kTpLine, F::LostByte); }
TEST(TpLineFaultMatrix, Disconnect) { RunFaultMatrix(kTpLine, F::Disconnect); }

}  // namespace
