// The Elzab receipt (on-line, with a returnable bottle on it) against every fault at every
// step (the runner is FaultMatrix.cpp). The line has no XON/XOFF; sales lines get no answer
// of their own, so a fault of their answer falls on the status read that follows.
#include <gtest/gtest.h>

#include "ElzabHarness.h"
#include "FaultMatrix.h"
#include "core/CFiscalDocPosition.h"
#include "core/Texts.h"
#include "core/UserInteraction.h"

namespace {

// Runs one on-line receipt with a returnable bottle for the shared matrix runner, which arms a
// fault through AtReply or Refuse and then calls Print, comparing the returned outcome with the
// kElzab expectations.
class ElzabRig : public MatrixRig {
public:
    // The receipt has two sales lines and one packaging line, so the table's second '\x06' unit
    // and first '\x17' unit both occur. SetUserInteraction runs in the body, after m_harness and
    // m_cashier are built.
    ElzabRig()
    {
        SetUserInteraction(&m_cashier);
        m_harness.Set("Tryb Pracy On-Line", "1");
        m_harness.Set("Opakowania zwrotne", "1");
        m_harness.Add("Mleko", 2, 2.99, 23);
        m_harness.Add("Chleb", 1, 3.50, 8);
        m_harness.Add("0012 Butelka", 1, 0.50, kRatePackaging);
    }
    void AtReply(int32_t reply, LineFaults::ReplyFault fault) override
    {
        // Remembered so that Print allows the cashier's question only when the line died.
        m_deadLine = fault == LineFaults::ReplyFault::Disconnect;
        PlanAtReply(m_harness.Sim(), reply, fault);
    }
    void Refuse(const StepOnWire& step) override
    {
        // Only the first byte of the step's command is used, and that command fails with paper-out
        // at the given occurrence, for example the second '\x06' for SalesLine.
        m_harness.Sim().WithFaults(
            [&](ElzabFaults& f) { f.FailCommand(step.key[0], step.occurrence, ElzabStatus::kPaperOut); });
    }
    MatrixOutcome Print() override
    {
        ElzabOutcome outcome;
        // The first member of the pair is the elapsed fast-clock time, not wall time.
        const uint32_t ms = m_harness.Measure([&] { outcome = m_harness.PrintReceipt(); }).first;
        MatrixOutcome got = ObserveReceipt(m_harness.Sim(), outcome.result, outcome.lastError, ms);
        const ElzabDeviceState state = m_harness.Sim().State();
        // With 317 receipts before, a counter of 318 gives printed 1, and a counter that did not
        // move gives 0.
        got.printed = state.receiptNumber - ElzabHarness::kReceiptsBefore;
        // Any stage other than Idle means the fault left a receipt open on the printer.
        got.leftOpen = state.stage != ElzabStage::Idle;
        // The counter tells whenever the line lives: only a dead one leaves the question.
        if (!m_deadLine) {
            EXPECT_TRUE(m_cashier.questions.empty()) << "the cashier asked though the printer could tell";
        }
        // Whatever the number of questions, each one must be the receipt question.
        for (const auto& question : m_cashier.questions)
            EXPECT_EQ(CString(kPosnetReceiptQuestion), question.text);
        return got;
    }

private:
    ElzabHarness m_harness;
    bool m_deadLine = false;
    // The scripted cashier answers from the printer's counter, saying yes exactly when it has
    // moved off 317.
    CashierAtThePaper m_cashier {
        [this] { return m_harness.Sim().State().receiptNumber != ElzabHarness::kReceiptsBefore; }};
};

using S = MatrixStep;
using F = MatrixFault;

// The third entry takes the command byte from a unit that starts with ESC: ESC 'C' followed by
// data gives "C", and a unit that is shorter or has no ESC gives an empty string. The fourth entry
// matches only the unit ESC '#', which the receipt-failure test looks for as the cancel.
const FamilyMatrix kElzab = {
    "Elzab",
    [] { return std::make_unique<ElzabRig>(); },
    [](const std::string& unit) { return unit.size() >= 2 && unit[0] == '\x1B' ? unit.substr(1, 1) : std::string(); },
    [](const std::string& unit) { return unit == "\x1B#"; },
    {
        // step                 command   occurrence
        {S::Opening,            "C",      1},
        {S::SalesLine,          "\x06",   2},
        {S::PackagingLine,      "\x17",   1},
        {S::Closing,            "$",     1},
        {S::ReceiptNumber,      "f",      2},
    },
    {
        // step                fault            message  cancel
        {S::Opening,             F::Silence,       57649,   true},
        {S::SalesLine,           F::Silence,       57649,   true},
        {S::PackagingLine,       F::Silence,       57649,   true},
        {S::Closing,             F::Silence,       0,       false},
        {S::ReceiptNumber,       F::Silence,       0,       false},
        {S::Opening,             F::Garbage,       0,       false},
        {S::SalesLine,           F::Garbage,       0,       false},
        {S::PackagingLine,       F::Garbage,       0,       false},
        {S::Closing,             F::Garbage,       0,       false},
        {S::ReceiptNumber,       F::Garbage,       0,       false},
        {S::Opening,             F::DeviceError,   57695,   false},
        {S::SalesLine,           F::DeviceError,   57695,   true},
        {S::PackagingLine,       F::DeviceError,   57695,   true},
        {S::Closing,             F::DeviceError,   57695,   true},
        {S::ReceiptNumber,       F::DeviceError,   0,       false},
        {S::Opening,             F::LostByte,      57649,   true},
        {S::SalesLine,           F::LostByte,      57649,   true},
        {S::PackagingLine,       F::LostByte,      57649,   true},
        {S::Closing,             F::LostByte,      0,       false},
        {S::ReceiptNumber,       F::LostByte,      0,       false},
        {S::Opening,             F::Disconnect,    57649,   true},
        {S::SalesLine,           F::Disconnect,    57649,   true},
        {S::PackagingLine,       F::Disconnect,    57649,   true},
        {S::Closing,             F::Disconnect,    0,       false},
        {S::ReceiptNumber,       F::Disconnect,    0,       false},
    },
    kElzabReplyTimeoutMs,
    3,
};

// Each fault gets a test of its own and is run at every step in the step table.
TEST(ElzabFaultMatrix, Silence) { RunFaultMatrix(kElzab, F::Silence); }
TEST(ElzabFaultMatrix, Garbage) { RunFaultMatrix(kElzab, F::Garbage); }
TEST(ElzabFaultMatrix, DeviceError) { RunFaultMatrix(kElzab, F::DeviceError); }
TEST(ElzabFaultMatrix, LostByte) { RunFaultMatrix(kElzab, F::LostByte); }
TEST(ElzabFaultMatrix, Disconnect) { RunFaultMatrix(kElzab, F::Disconnect); }

}  // namespace
