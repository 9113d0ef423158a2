// The Posnet receipt against every fault at every step (the runner is FaultMatrix.cpp).
#include <gtest/gtest.h>

#include "FaultMatrix.h"
#include "PosnetHarness.h"
#include "core/CFiscalDocPosition.h"
#include "core/UserInteraction.h"
#include "drivers/posnet/PosnetCodec.h"

namespace {

// Two sales lines, then the returnable bottle on its own printout.
class PosnetRig : public MatrixRig {
public:
    // Each rig starts a fresh harness with packaging enabled and three positions. The bottle at
    // the packaging rate is the third "$l" that the steps table names.
    PosnetRig()
    {
        // The cashier becomes the process's user interaction, so any question the driver asks
        // during a faulted print goes to it.
        SetUserInteraction(&m_cashier);
        m_harness.Set("Opakowania zwrotne", "1");
        m_harness.Add("Chleb", 1, 3.50, 8);
        m_harness.Add("Mleko", 2, 2.80, 5);
        m_harness.Add("0012 Butelka", 1, 0.50, kRatePackaging);
    }
    void AtReply(int32_t reply, LineFaults::ReplyFault fault) override { PlanAtReply(m_harness.Sim(), reply, fault); }
    // The step's command fails at its listed occurrence with device error kRefusal.
    void Refuse(const StepOnWire& step) override { m_harness.Sim().FailCommand(step.key, step.occurrence, kRefusal); }
    // Measures harness time for one receipt, then adds to the runner's observations what the
    // simulator's state shows.
    MatrixOutcome Print() override
    {
        PosnetOutcome outcome;
        const uint32_t ms = m_harness.Measure([&] { outcome = m_harness.PrintReceipt(); }).testMs;
        MatrixOutcome got = ObserveReceipt(m_harness.Sim(), outcome.result, outcome.lastError, ms);
        const PosnetDeviceState state = m_harness.Sim().State();
        // Receipt numbers used since the harness started: 0 or 1 for a single receipt.
        got.printed = state.lastReceiptNumber - PosnetHarness::kReceiptsBefore;
        got.leftOpen = state.receipt.open;
        return got;
    }

    static constexpr int32_t kRefusal = 20;  // "Błąd wartości BRUTTO. (20)"

private:
    PosnetHarness m_harness;
    // The cashier answers from the paper: a receipt counts as printed exactly when the simulator's
    // last number has moved from the starting one.
    CashierAtThePaper m_cashier {
        [this] { return m_harness.Sim().State().lastReceiptNumber != PosnetHarness::kReceiptsBefore; }};
};

// The letters of a frame's command ("$l", "#s"), "" for an ENQ byte.
std::string PosnetCommandOf(const std::string& unit)
{
    // The search starts at index 2, past the ESC and the byte after it. A unit beginning
    // "\x1BP0$e" gives "$e", while anything of two bytes or fewer, or not starting with ESC, gives
    // "".
    const size_t at = unit.find_first_of("$#", 2);
    return unit.size() > 2 && unit[0] == '\x1B' && at != std::string::npos ? unit.substr(at, 2) : std::string();
}

using S = MatrixStep;
using F = MatrixFault;

// Posnet's entry for the shared runner: its rig, how to name a unit's command, which unit is the
// built "0$e" frame, then each step's command and occurrence on the wire and what each fault at
// each step must produce.
const FamilyMatrix kPosnet = {
    "Posnet",
    [] { return std::make_unique<PosnetRig>(); },
    PosnetCommandOf,
    [](const std::string& unit) { return unit == BuildPosnetFrame("0$e", true); },
    {
        // step                 command  occurrence
        {S::Opening,            "$h",    1},
        {S::SalesLine,          "$l",    2},
        {S::Closing,            "$e",    1},
        {S::ReceiptNumber,      "#s",    2},
        {S::PackagingLine,      "$l",    3},
        {S::PackagingPrintout,  "$x",    1},
    },
    {
        // step                fault            message  cancel
        {S::Opening,             F::Silence,       57649,   true},
        {S::SalesLine,           F::Silence,       57649,   true},
        {S::Closing,             F::Silence,       0,       false},
        {S::ReceiptNumber,       F::Silence,       0,       false},
        {S::PackagingLine,       F::Silence,       0,       true},
        {S::PackagingPrintout,   F::Silence,       0,       true},
        {S::Opening,             F::Garbage,       0,       false},
        {S::SalesLine,           F::Garbage,       0,       false},
        {S::Closing,             F::Garbage,       0,       false},
        {S::ReceiptNumber,       F::Garbage,       0,       false},
        {S::PackagingLine,       F::Garbage,       0,       false},
        {S::PackagingPrintout,   F::Garbage,       0,       false},
        {S::Opening,             F::DeviceError,   57753,   true},
        {S::SalesLine,           F::DeviceError,   57753,   true},
        {S::Closing,             F::DeviceError,   57753,   true},
        {S::ReceiptNumber,       F::DeviceError,   0,       false},
        {S::PackagingLine,       F::DeviceError,   0,       true},
        {S::PackagingPrintout,   F::DeviceError,   0,       true},
        {S::Opening,             F::LostByte,      57649,   true},
        {S::SalesLine,           F::LostByte,      57649,   true},
        {S::Closing,             F::LostByte,      0,       false},
        {S::ReceiptNumber,       F::LostByte,      0,       false},
        {S::PackagingLine,       F::LostByte,      0,       true},
        {S::PackagingPrintout,   F::LostByte,      0,       true},
        {S::Opening,             F::Disconnect,    57649,   true},
        {S::SalesLine,           F::Disconnect,    57649,   true},
        {S::Closing,             F::Disconnect,    0,       false},
        {S::ReceiptNumber,       F::Disconnect,    0,       false},
        {S::PackagingLine,       F::Disconnect,    0,       true},
        {S::PackagingPrintout,   F::Disconnect,    0,       true},
        {S::Opening,             F::Xoff,          57649,   false},
        {S::SalesLine,           F::Xoff,          57649,   false},
        {S::Closing,             F::Xoff,          57649,   false},
        {S::ReceiptNumber,       F::Xoff,          0,       false},
        {S::PackagingLine,       F::Xoff,          0,       false},
        {S::PackagingPrintout,   F::Xoff,          0,       false},
    },
    kPosnetStatusTimeoutMs,
    2,
};

// One test per fault, each going through every step in the table.
TEST(PosnetFaultMatrix, Silence) { RunFaultMatrix(kPosnet, F::Silence); }
TEST(PosnetFaultMatrix, Garbage) { RunFaultMatrix(kPosnet, F::Garbage); }
TEST(PosnetFaultMatrix, DeviceError) { RunFaultMatrix(kPosnet, F::DeviceError); }
TEST(PosnetFaultMatrix, LostByte) { RunFaultMatrix(kPosnet, F::LostByte); }
TEST(PosnetFaultMatrix, Disconnect) { RunFaultMatrix(kPosnet, F::Disconnect); }
TEST(PosnetFaultMatrix, XoffHeld) { RunFaultMatrix(kPosnet, F::Xoff); }

}  // namespace
