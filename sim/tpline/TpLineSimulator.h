#pragma once
// A TP Line fiscal printer on the wire: bytes in, bytes out. Every whole frame is answered
// with a framed status (STX, status, ETX); a query that succeeded follows with its framed
// data. A frame with a wrong check gets status 3, bytes outside a frame are line noise.
// Every public operation may be called from any thread.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "sim/PaperRoll.h"
#include "sim/SimulatedDevice.h"
#include "sim/WireLog.h"
#include "sim/tpline/TpLineDevice.h"
#include "sim/tpline/TpLineFaults.h"

class TpLineSimulator : public ISimulatedDevice {
public:
    explicit TpLineSimulator(const TpLineSimOptions& options = TpLineSimOptions());

    std::string Receive(const std::string& bytes) override;

    // Runs f on the faults, or on the device's state, under the simulator's lock.
    void WithFaults(const std::function<void(TpLineFaults&)>& f);
    void WithState(const std::function<void(TpLineDeviceState&)>& f);

    std::string RollText() const;
    void SetRollWatcher(std::function<void(const std::string&)> watcher);
    std::vector<WireEntry> LogEntries() const;
    std::string LogText() const;
    TpLineDeviceState State() const;
    // A new rate record programmed and made current while the printer runs.
    void ReprogramRates(const TpLineRates& rates);
    int64_t PrinterTime() const;

private:
    void OnFrame(uint8_t code, const std::string& data, bool checkOk, bool known, std::string* out);
    void Send(const std::string& reply, std::string* out);

    mutable std::mutex m_mutex;
    PaperRoll m_roll;
    TpLineDevice m_device;
    TpLineFaults m_faults;
    WireLog m_log;
    std::string m_pending;  // the start of a frame still arriving
};
