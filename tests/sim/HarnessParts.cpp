/*
 * Shared harness steps: the seams are taken and released in pairs around a harness, the transcript
 * is built in one fixed order, and SettleLog polls the simulator's log size.
 */
#include "HarnessParts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "TappedPort.h"
#include "core/PrinterError.h"
#include "core/VariableMap.h"
#include "tests/ResultText.h"

namespace {

// Failure codes read best as the HRESULTs they are.
void ClearProcessState()
{
    // Run on both take and release, so no tap, last error or variable carries from one harness to
    // the next.
    InstallPortTap(nullptr);
    ResetLastPrinterError();
    TheVariableMap().ClearVariables();
}

}  // namespace

void StartHarnessHost(PtyHost& host)
{
    std::string error;
    if (!host.Start(std::string(), &error))
        ADD_FAILURE() << "no pseudo-terminal: " << error;
}

void TakeProcessSeams(IClock& clock, IUserInteraction& answers)
{
    SetClock(&clock);
    SetUserInteraction(&answers);
    ClearProcessState();
}

void ReleaseProcessSeams()
{
    SetUserInteraction(nullptr);
    SetClock(nullptr);
    ClearProcessState();
}

std::string TranscriptText(const std::string& log, const std::string& roll, int32_t result, int32_t lastError,
                           std::optional<int32_t> receiptNumber)
{
    std::string text = "# wire: \"> \" to the printer, \"< \" from it\n" + log;
    text += "# roll\n" + roll;
    text += "# results\n";
    text += "result " + ResultText(result) + "\n";
    text += "last error " + std::to_string(lastError) + "\n";
    if (receiptNumber)
        text += "receipt number " + std::to_string(*receiptNumber) + "\n";
    return text;
}

void SettleLog(const std::function<size_t()>& entries)
{
    // Starts at the largest size_t so the first check never matches; the loop ends when two reads
    // 20 ms apart agree, or after 100 tries, about two seconds.
    size_t seen = static_cast<size_t>(-1);
    for (int i = 0; i < 100 && entries() != seen; ++i) {
        seen = entries();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
