#include "FaultMatrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/ModuleStrings.h"
#include "core/PrinterError.h"

namespace {

using ReplyFault = LineFaults::ReplyFault;

// In a receipt that went well: the replies before the step's request, and the reply that
// first follows it (the step's answer, or for a command answered by none, the next one).
struct Placement {
    int32_t repliesBefore = 0;
    int32_t answer = 0;
};

bool Locate(const FamilyMatrix& matrix, const std::vector<WireEntry>& log, const StepOnWire& step, Placement* at)
{
    int32_t seen = 0, replies = 0;
    for (const WireEntry& entry : log) {
        if (entry.direction == WireDirection::FromDevice) {
            ++replies;
            continue;
        }
        if (matrix.commandOf(entry.bytes) == step.key && ++seen == step.occurrence) {
            at->repliesBefore = replies;
            at->answer = replies + 1;
            return true;
        }
    }
    return false;
}

void Inject(MatrixRig& rig, const StepOnWire& step, MatrixFault fault, const Placement& at)
{
    switch (fault) {
    case MatrixFault::Silence:
        return rig.AtReply(at.answer, ReplyFault::Lost);
    case MatrixFault::Garbage:
        return rig.AtReply(at.answer, ReplyFault::Garbage);
    case MatrixFault::DeviceError:
        return rig.Refuse(step);
    case MatrixFault::LostByte:
        return rig.AtReply(at.answer, ReplyFault::LastByte);
    case MatrixFault::Disconnect:
        return rig.AtReply(at.answer, ReplyFault::Disconnect);
    case MatrixFault::Xoff:
        // Raised with the reply before the step, so the step's own request is held.
        return rig.AtReply(at.repliesBefore, ReplyFault::Xoff);
    }
}

bool Cancelled(const FamilyMatrix& matrix, const MatrixOutcome& got)
{
    return std::any_of(got.log.begin(), got.log.end(), [&](const WireEntry& entry) {
        return entry.direction == WireDirection::ToDevice && matrix.isCancel(entry.bytes);
    });
}

// What came of a cell, for the reader of a failure.
std::string Observed(const FamilyMatrix& matrix, const MatrixOutcome& got)
{
    return std::string(" (came to: ") + (got.result == kResultOk ? "success" : "failure") + ", message " +
           std::to_string(got.lastError) + ", cancel " +
           (Cancelled(matrix, got) ? "sent" : "none") + ", printed " + std::to_string(got.printed) + ", " +
           std::to_string(got.testMs) + " ms)";
}

bool Unreachable(MatrixFault fault) { return fault == MatrixFault::Disconnect || fault == MatrixFault::Xoff; }

// The rest of the receipt at the line's pace, on a test clock that runs 50 times faster
// than a loaded machine answers.
constexpr uint32_t kSlackMs = 10000;

uint32_t Budget(const FamilyMatrix& matrix, MatrixFault fault)
{
    return (matrix.waits + (Unreachable(fault) ? 1 : 0)) * matrix.replyTimeoutMs + kSlackMs;
}

void Check(const FamilyMatrix& matrix, const MatrixRow& row, const MatrixOutcome& got)
{
    const std::string what = std::string(matrix.family) + ": " + MatrixFaultName(row.fault) + " at " +
                             MatrixStepName(row.step) + Observed(matrix, got);
    EXPECT_EQ(row.message == 0 ? kResultOk : kResultFailure, got.result) << what;
    // A failure settled on the way (a lost answer the counter made good) may stay recorded.
    if (row.message != 0) {
        EXPECT_EQ(row.message, got.lastError) << what;
        EXPECT_EQ(ModuleString(row.message), got.errorText) << what;
    }
    // The counter check: success exactly when the printer counted the receipt.
    EXPECT_EQ(got.result == kResultOk ? 1 : 0, got.printed) << what;
    const bool cancelled = Cancelled(matrix, got);
    EXPECT_EQ(row.cancel, cancelled) << what << (row.cancel ? ": no cancel" : ": a cancel");
    if (!Unreachable(row.fault)) {
        EXPECT_FALSE(got.leftOpen) << what << ": a receipt left open";
    }
    EXPECT_LE(got.testMs, Budget(matrix, row.fault)) << what;
}

}  // namespace

const char* MatrixStepName(MatrixStep step)
{
    static const char* const names[] = {"the opening",  "a sales line",          "a packaging line",
                                        "the closing",  "the receipt number",    "the packaging printout"};
    return names[static_cast<int>(step)];
}

const char* MatrixFaultName(MatrixFault fault)
{
    static const char* const names[] = {"silence", "garbage", "a device error", "a lost byte", "a disconnect",
                                        "XOFF held"};
    return names[static_cast<int>(fault)];
}

void RunFaultMatrix(const FamilyMatrix& matrix, MatrixFault fault)
{
    const MatrixOutcome clean = matrix.makeRig()->Print();
    ASSERT_EQ(kResultOk, clean.result) << matrix.family << ": the receipt fails without a fault";
    int32_t rows = 0;
    for (const MatrixRow& row : matrix.rows) {
        if (row.fault != fault)
            continue;
        ++rows;
        const auto step = std::find_if(matrix.steps.begin(), matrix.steps.end(),
                                       [&](const StepOnWire& s) { return s.step == row.step; });
        ASSERT_NE(matrix.steps.end(), step) << matrix.family << ": no " << MatrixStepName(row.step);
        Placement at;
        ASSERT_TRUE(Locate(matrix, clean.log, *step, &at)) << matrix.family << ": " << step->key << " not sent";
        const std::unique_ptr<MatrixRig> rig = matrix.makeRig();
        Inject(*rig, *step, fault, at);
        Check(matrix, row, rig->Print());
    }
    EXPECT_GT(rows, 0) << matrix.family << " has no row for " << MatrixFaultName(fault);
}

