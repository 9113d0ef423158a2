#pragma once
// One runner for every family's fault matrix: each step of a receipt meets each fault of
// the line or the printer, and whatever happens the host is told the truth. The receipt
// fails exactly when the printer's counter says it was not printed, with the message the
// family's row names; the receipt is cancelled where the family's rules say; and it all
// ends within the time-outs, on the test clock.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HarnessParts.h"
#include "core/PrinterError.h"
#include "core/Types.h"
#include "sim/LineFaults.h"
#include "sim/WireLog.h"
#include "tests/unit/PosnetFixture.h"

enum class MatrixStep { Opening, SalesLine, PackagingLine, Closing, ReceiptNumber, PackagingPrintout };
enum class MatrixFault { Silence, Garbage, DeviceError, LostByte, Disconnect, Xoff };

const char* MatrixStepName(MatrixStep step);
const char* MatrixFaultName(MatrixFault fault);

// Where a step shows on the wire: the occurrence-th request whose command is key (as the
// family's commandOf names it).
struct StepOnWire {
    MatrixStep step;
    const char* key;
    int32_t occurrence;
};

// One cell: the error the host is left with (0: the receipt printed, success) and whether
// the cancel command reaches the printer.
struct MatrixRow {
    MatrixStep step;
    MatrixFault fault;
    int32_t message;
    bool cancel;
};

// What one receipt came to.
struct MatrixOutcome {
    int32_t result = 0;
    int32_t lastError = 0;
    CString errorText;
    uint32_t testMs = 0;
    int32_t printed = 0;       // receipts the printer's counter gained
    bool leftOpen = false;     // a receipt still open on the printer
    std::vector<WireEntry> log;
};

// A family's driver against its simulator, a receipt with sales and packaging lines added.
class MatrixRig {
public:
    virtual ~MatrixRig() = default;
    // The reply-th reply from now meets fault.
    virtual void AtReply(int32_t reply, LineFaults::ReplyFault fault) = 0;
    // The step's command is refused with the printer's error.
    virtual void Refuse(const StepOnWire& step) = 0;
    virtual MatrixOutcome Print() = 0;
};

struct FamilyMatrix {
    const char* family;
    std::function<std::unique_ptr<MatrixRig>()> makeRig;
    // The command of a unit the printer received, "" for one that is none (data, ENQ).
    std::function<std::string(const std::string& unit)> commandOf;
    std::function<bool(const std::string& unit)> isCancel;
    std::vector<StepOnWire> steps;
    std::vector<MatrixRow> rows;
    // The longest a reply is waited for, and how many such waits a fault the printer
    // survives may cost (the step's, the questions after it, the cancel's); a dead line
    // costs one more.
    uint32_t replyTimeoutMs;
    uint32_t waits;
};

// Runs the rows of one fault.
void RunFaultMatrix(const FamilyMatrix& matrix, MatrixFault fault);

// The simulator side every rig shares.
template <class Simulator>
void PlanAtReply(Simulator& sim, int32_t reply, LineFaults::ReplyFault fault)
{
    sim.WithFaults([&](auto& faults) { faults.AtReply(reply, fault); });
}


// A cashier who answers the driver's question (did the printer print the receipt?) by
// looking at the paper.
class CashierAtThePaper : public ScriptedInteraction {
public:
    explicit CashierAtThePaper(std::function<bool()> printed) : m_printed(std::move(printed)) {}
    bool AskYesNo(WindowHandle window, const CString& text, const CString& caption) override
    {
        ScriptedInteraction::AskYesNo(window, text, caption);
        return m_printed();
    }

private:
    std::function<bool()> m_printed;
};

// The outcome of a receipt as every rig sees it, once the printer has taken all it was
// sent; the rig adds its printer's counter and open receipt.
template <class Simulator>
MatrixOutcome ObserveReceipt(const Simulator& sim, int32_t result, int32_t lastError, uint32_t testMs)
{
    SettleLog([&sim] { return sim.LogEntries().size(); });
    MatrixOutcome got;
    got.result = result;
    got.lastError = lastError;
    got.testMs = testMs;
    GetLastPrinterErrorText(got.errorText);
    got.log = sim.LogEntries();
    return got;
}
