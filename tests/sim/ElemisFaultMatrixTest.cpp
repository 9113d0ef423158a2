// The Elemis GIGA receipt (a document number printed on it, a returnable bottle after it)
// against every fault at every step (the runner is FaultMatrix.cpp). The line has no
// XON/XOFF.
#include <gtest/gtest.h>

#include "ElemisHarness.h"
#include "FaultMatrix.h"
#include "core/CFiscalDocPosition.h"
#include "core/UserInteraction.h"
#include "core/VariableMap.h"

namespace {

// This is the code passed to FailCommand for each refused step.
constexpr int32_t kRefusal = 17;

// Builds one receipt per run, with returnable packaging and document-number printing on, a
// document-number variable, and three items, one of them at the packaging rate. Its overrides tell
// the runner how to plant a fault or a refusal and how to read the result from the simulator.
class ElemisRig : public MatrixRig {
public:
    ElemisRig()
    {
        // Prompts from the module go to this cashier, which answers from whether the simulator
        // closed a receipt.
        SetUserInteraction(&m_cashier);
        m_harness.Set("Opakowania zwrotne", "1");
        m_harness.Set("Drukuj numer dokumentu", "1");
        // The value is set in the map TheVariableMap returns, where the module can read it by
        // name.
        TheVariableMap().SetVariable("numer_dokumentu", "FV/7");
        m_harness.Add("Chleb", 1, 3.50, 8);
        // kRatePackaging makes the bottle a packaging line, so the packaging steps follow the
        // closing.
        m_harness.Add("Butelka", 2, 0.50, kRatePackaging);
        m_harness.Add("Mleko", 2, 2.80, 5);
    }
    void AtReply(int32_t reply, LineFaults::ReplyFault fault) override { PlanAtReply(m_harness.Sim(), reply, fault); }
    void Refuse(const StepOnWire& step) override
    {
        // Refuses only the occurrence-th send of the step's command: for example "30" with
        // occurrence 2 is the sales line, not the opening.
        m_harness.Sim().WithFaults([&](ElemisFaults& f) { f.FailCommand(step.key, step.occurrence, kRefusal); });
    }
    MatrixOutcome Print() override
    {
        const ElemisOutcome outcome = m_harness.PrintReceipt();
        MatrixOutcome got = ObserveReceipt(m_harness.Sim(), outcome.result, outcome.lastError, outcome.testMs);
        const ElemisDeviceState state = m_harness.Sim().State();
        got.printed = state.receiptsClosed;
        // A receipt or a packaging section still open both count as left open.
        got.leftOpen = state.receiptOpen || state.packagingOpen;
        return got;
    }

private:
    ElemisHarness m_harness;
    // m_harness is declared first, so it is already built when this callback is set up, and the
    // callback reads its simulator state.
    CashierAtThePaper m_cashier {[this] { return m_harness.Sim().State().receiptsClosed != 0; }};
};

// A frame is 0xC0, the sequence number, 0xAA 0x55, the two characters of the command.
std::string ElemisCommandOf(const std::string& unit)
{
    // Frames of 6 bytes or fewer, or those not starting with 0xC0, give an empty command.
    // Otherwise bytes 4 and 5, after the 0xC0, the sequence number and 0xAA 0x55, are the command.
    return unit.size() > 6 && unit[0] == '\xC0' ? unit.substr(4, 2) : std::string();
}

using S = MatrixStep;
using F = MatrixFault;

// The table gives the model name, the rig factory, the command reader, and a test for frames with
// command "37". Then come the steps, each as a command and the occurrence of it; "30" is sent
// twice, first for the opening and then for the sales line. Then the expected message and cancel
// flag for each step and fault. From the closing on, every fault expects message 0, except a
// device error at the closing.
const FamilyMatrix kElemis = {
    "Elemis GIGA",
    [] { return std::make_unique<ElemisRig>(); },
    ElemisCommandOf,
    [](const std::string& unit) { return ElemisCommandOf(unit) == "37"; },
    {
        // step                 command  occurrence
        {S::Opening,            "30",    1},
        {S::SalesLine,          "30",    2},
        {S::ReceiptNumber,      "41",    1},
        {S::Closing,            "33",    1},
        {S::PackagingLine,      "84",    1},
        {S::PackagingPrintout,  "85",    1},
    },
    {
        // A disconnect at the closing: the printer printed and cannot be asked, the cashier
        // at the paper says so.
        // step                fault            message  cancel
        {S::Opening,             F::Silence,       57649,   true},
        {S::SalesLine,           F::Silence,       57649,   true},
        {S::ReceiptNumber,       F::Silence,       57649,   true},
        {S::Closing,             F::Silence,       0,       true},
        {S::PackagingLine,       F::Silence,       0,       false},
        {S::PackagingPrintout,   F::Silence,       0,       false},
        {S::Opening,             F::Garbage,       57870,   true},
        {S::SalesLine,           F::Garbage,       57870,   true},
        {S::ReceiptNumber,       F::Garbage,       57870,   true},
        {S::Closing,             F::Garbage,       0,       true},
        {S::PackagingLine,       F::Garbage,       0,       false},
        {S::PackagingPrintout,   F::Garbage,       0,       false},
        {S::Opening,             F::DeviceError,   57917,   false},
        {S::SalesLine,           F::DeviceError,   57917,   true},
        {S::ReceiptNumber,       F::DeviceError,   57917,   true},
        {S::Closing,             F::DeviceError,   57917,   true},
        {S::PackagingLine,       F::DeviceError,   0,       false},
        {S::PackagingPrintout,   F::DeviceError,   0,       false},
        {S::Opening,             F::LostByte,      57649,   true},
        {S::SalesLine,           F::LostByte,      57649,   true},
        {S::ReceiptNumber,       F::LostByte,      57649,   true},
        {S::Closing,             F::LostByte,      0,       true},
        {S::PackagingLine,       F::LostByte,      0,       false},
        {S::PackagingPrintout,   F::LostByte,      0,       false},
        {S::Opening,             F::Disconnect,    57649,   false},
        {S::SalesLine,           F::Disconnect,    57649,   false},
        {S::ReceiptNumber,       F::Disconnect,    57649,   false},
        {S::Closing,             F::Disconnect,    0,       false},
        {S::PackagingLine,       F::Disconnect,    0,       false},
        {S::PackagingPrintout,   F::Disconnect,    0,       false},
    },
    kElemisTimeoutMs,
    2,
};

// There is one test per fault kind, so each kind passes or fails on its own.
TEST(ElemisFaultMatrix, Silence) { RunFaultMatrix(kElemis, F::Silence); }
TEST(ElemisFaultMatrix, Garbage) { RunFaultMatrix(kElemis, F::Garbage); }
TEST(ElemisFaultMatrix, DeviceError) { RunFaultMatrix(kElemis, F::DeviceError); }
TEST(ElemisFaultMatrix, LostByte) { RunFaultMatrix(kElemis, F::LostByte); }
TEST(ElemisFaultMatrix, Disconnect) { RunFaultMatrix(kElemis, F::Disconnect); }

}  // namespace
