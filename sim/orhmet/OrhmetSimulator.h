#pragma once
// An Orhmet fiscal printer on the wire: bytes in, bytes out. Frames (STX text ETX) are
// read here and carried out by OrhmetDevice; bytes outside a frame are line noise.
// Every public operation may be called from any thread.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "sim/PaperRoll.h"
#include "sim/SimulatedDevice.h"
#include "sim/WireLog.h"
#include "sim/orhmet/OrhmetDevice.h"
#include "sim/orhmet/OrhmetFaults.h"

class OrhmetSimulator : public ISimulatedDevice {
public:
    explicit OrhmetSimulator(const OrhmetSimOptions& options = OrhmetSimOptions());

    std::string Receive(const std::string& bytes) override;

    // Runs f on the faults under the simulator's lock.
    void WithFaults(const std::function<void(OrhmetFaults&)>& f);
    // The next command of a receipt finds its transaction timed out: answered "D4", the
    // receipt gone.
    void ExpireTransaction();

    // The service technician's reprogramming of the rate groups (A to G, hundredths).
    void ReprogramRates(const std::array<int32_t, kOrhmetRateGroups>& rates);

    std::string RollText() const;
    void SetRollWatcher(std::function<void(const std::string&)> watcher);
    std::vector<WireEntry> LogEntries() const;
    std::string LogText() const;
    void ClearLog();
    OrhmetDeviceState State() const;
    int64_t PrinterTime() const;

private:
    void OnFrame(const std::string& text, std::string* out);
    // The command frame's answer; empty text when its data frame is awaited.
    std::string OnCommand(const std::string& command);
    std::string Finish(const std::string& command, const std::string& data);
    void Send(const std::string& reply, std::string* out);

    mutable std::mutex m_mutex;
    PaperRoll m_roll;
    OrhmetDevice m_device;
    OrhmetFaults m_faults;
    WireLog m_log;
    std::string m_pending;
    std::string m_awaitingData;    // the command whose data frame comes next
    std::string m_pendingFailure;  // the completion it is to be refused with
    bool m_expire = false;
};
