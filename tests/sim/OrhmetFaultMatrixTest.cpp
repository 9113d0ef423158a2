// The Orhmet receipt against every fault at every step (the runner is FaultMatrix.cpp).
// The family takes no returnable packaging and tells no receipt number; its line has no
// XON/XOFF. Its replies start with STX, so noise before one is skipped and the receipt goes on.
#include <gtest/gtest.h>

#include "FaultMatrix.h"
#include "OrhmetHarness.h"

namespace {

class OrhmetRig : public MatrixRig {
public:
    OrhmetRig()
    {
        m_harness.Add("Chleb", 1, 3.50, 8);
        m_harness.Add("Mleko", 2, 2.80, 5);
    }
    void AtReply(int32_t reply, LineFaults::ReplyFault fault) override { PlanAtReply(m_harness.Sim(), reply, fault); }
    // Paper out: a completion message every receipt command may meet.
    void Refuse(const StepOnWire& step) override
    {
        m_harness.Sim().WithFaults([&](OrhmetFaults& f) { f.FailCommand(step.key, step.occurrence, "D7"); });
    }
    MatrixOutcome Print() override
    {
        PosnetOutcome outcome;
        const uint32_t ms = m_harness.Measure([&] { outcome = m_harness.PrintReceipt(); }).testMs;
        MatrixOutcome got = ObserveReceipt(m_harness.Sim(), outcome.result, outcome.lastError, ms);
        const OrhmetDeviceState state = m_harness.Sim().State();
        got.printed = state.receipts;
        got.leftOpen = state.receiptOpen;
        return got;
    }

private:
    OrhmetHarness m_harness;
};

// A command frame is STX, two letters, ETX; its data frame is longer.
std::string OrhmetCommandOf(const std::string& unit)
{
    return unit.size() == 4 && unit[0] == '\x02' ? unit.substr(1, 2) : std::string();
}

using S = MatrixStep;
using F = MatrixFault;

const FamilyMatrix kOrhmet = {
    "Orhmet",
    [] { return std::make_unique<OrhmetRig>(); },
    OrhmetCommandOf,
    [](const std::string& unit) { return unit == "\x02L4\x03"; },
    {
        // step                 command  occurrence
        {S::Opening,            "P1",    1},
        {S::SalesLine,          "P2",    2},
        {S::Closing,            "P3",    1},
    },
    {
        // step                 fault             message  cancel
        {S::Opening,             F::Silence,       57649,   true},
        {S::SalesLine,           F::Silence,       57649,   true},
        {S::Closing,             F::Silence,       57649,   true},
        {S::Opening,             F::Garbage,       0,       false},
        {S::SalesLine,           F::Garbage,       0,       false},
        {S::Closing,             F::Garbage,       0,       false},
        {S::Opening,             F::DeviceError,   57793,   false},
        {S::SalesLine,           F::DeviceError,   57793,   true},
        {S::Closing,             F::DeviceError,   57814,   true},
        {S::Opening,             F::LostByte,      57649,   true},
        {S::SalesLine,           F::LostByte,      57649,   true},
        {S::Closing,             F::LostByte,      57649,   true},
        {S::Opening,             F::Disconnect,    57649,   true},
        {S::SalesLine,           F::Disconnect,    57649,   true},
        {S::Closing,             F::Disconnect,    57649,   true},
    },
    kOrhmetReplyTimeoutMs,
    4,
};

TEST(OrhmetFaultMatrix, Silence) { RunFaultMatrix(kOrhmet, F::Silence); }
TEST(OrhmetFaultMatrix, Garbage) { RunFaultMatrix(kOrhmet, F::Garbage); }
TEST(OrhmetFaultMatrix, DeviceError) { RunFaultMatrix(kOrhmet, F::DeviceError); }
TEST(OrhmetFaultMatrix, LostByte) { RunFaultMatrix(kOrhmet, F::LostByte); }
TEST(OrhmetFaultMatrix, Disconnect) { RunFaultMatrix(kOrhmet, F::Disconnect); }

}  // namespace
