#pragma once
// What every driver-against-simulator harness does the same way: serve the simulator on a
// pseudo-terminal, take the process's seams (a fast clock, scripted answers, no port tap,
// no last error, no text variables) for as long as it lives, and write the transcript the
// golden files hold.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/Clock.h"
#include "core/UserInteraction.h"
#include "sim/PtyHost.h"

// Waits until the printer has taken everything sent (its log stands still): a driver does
// not wait for bytes no answer follows, such as a cancel whose answer timed out.
void SettleLog(const std::function<size_t()>& entries);

// Starts serving; a test failure when no terminal can be had.
void StartHarnessHost(PtyHost& host);
void TakeProcessSeams(IClock& clock, IUserInteraction& answers);
void ReleaseProcessSeams();

// The wire log, the paper roll and the outcome, as the checked files hold them.
std::string TranscriptText(const std::string& log, const std::string& roll, int32_t result, int32_t lastError,
                           std::optional<int32_t> receiptNumber);

template <class Simulator, class Outcome>
std::string HarnessTranscript(const Simulator& sim, const Outcome& outcome)
{
    return TranscriptText(sim.LogText(), sim.RollText(), outcome.result, outcome.lastError, outcome.receiptNumber);
}
