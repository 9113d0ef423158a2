#pragma once
// A Posnet fiscal printer on the wire: bytes in, bytes out. Frames are checked and carried
// out by PosnetDevice; an ENQ byte is answered with the status byte; the control byte 0x07
// clears the customer display; anything else outside a frame is line noise and ignored.
// Every public operation may be called from any thread.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "sim/PaperRoll.h"
#include "sim/SimulatedDevice.h"
#include "sim/WireLog.h"
#include "sim/posnet/PosnetDevice.h"
#include "sim/posnet/PosnetFaults.h"

class PosnetSimulator : public ISimulatedDevice {
public:
    explicit PosnetSimulator(const PosnetSimOptions& options = PosnetSimOptions());

    std::string Receive(const std::string& bytes) override;

    // Failures; see PosnetFaults.
    void SilenceFromNow();
    void SilenceNext(int32_t requests);
    void FailCommand(const std::string& key, int32_t occurrence, int32_t code);
    void GarbageBeforeNextReply(const std::string& bytes = kPosnetDefaultGarbage);
    void DisconnectAfterFrames(int32_t frames);
    void LoseLastByteOfNextReply();
    void ReplaceReply(const std::string& key, int32_t occurrence, const std::string& bytes);
    void ClearFaults();
    // Runs f on the faults under the simulator's lock (for the command-line fault texts).
    void WithFaults(const std::function<void(PosnetFaults&)>& f);

    // The service technician's reprogramming of the rate table (A to F, 99 unused).
    void ReprogramRates(const std::array<int32_t, kPosnetRateCount>& rates);

    // The paper: UTF-8 text, or the printer's Windows-1250 lines.
    std::string RollText() const;
    std::vector<std::string> RollLines() const;
    // Called with every printed line (UTF-8), on the thread that fed the bytes.
    void SetRollWatcher(std::function<void(const std::string&)> watcher);

    // The wire: entries, or the readable text of WireLog::Text.
    std::vector<WireEntry> LogEntries() const;
    std::string LogText() const;
    void ClearLog();

    PosnetDeviceState State() const;
    int64_t PrinterTime() const;  // seconds since 1970, local calendar

private:
    void OnEnquiry(std::string* out);
    void OnClearDisplay();
    void OnFrame(const std::string& payload, std::string* out);
    void Send(const std::string& reply, std::string* out);

    mutable std::mutex m_mutex;
    PaperRoll m_roll;
    PosnetDevice m_device;
    PosnetFaults m_faults;
    WireLog m_log;
    std::string m_pending;  // the start of a frame still arriving
};
