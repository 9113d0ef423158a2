#pragma once
// An Elzab fiscal printer on the wire: bytes in, bytes out. Units are read and carried
// out by ElzabDevice; bytes that start no unit are line noise and ignored. Every public
// operation may be called from any thread.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "sim/PaperRoll.h"
#include "sim/SimulatedDevice.h"
#include "sim/WireLog.h"
#include "sim/elzab/ElzabDevice.h"
#include "sim/elzab/ElzabFaults.h"

class ElzabSimulator : public ISimulatedDevice {
public:
    explicit ElzabSimulator(const ElzabSimOptions& options = ElzabSimOptions());

    std::string Receive(const std::string& bytes) override;

    // Failures (see ElzabFaults) and conditions of the printer.
    void WithFaults(const std::function<void(ElzabFaults&)>& f);
    void PaperOutAtLine(int32_t lines);
    void SetPaperOut(bool out);

    std::string RollText() const;
    std::vector<std::string> RollLines() const;
    void SetRollWatcher(std::function<void(const std::string&)> watcher);

    std::vector<WireEntry> LogEntries() const;
    std::string LogText() const;
    void ClearLog();

    ElzabDeviceState State() const;
    void ReprogramRates(const std::array<int32_t, kElzabGroupCount>& rates);
    int64_t PrinterTime() const;

private:
    void OnUnit(const ElzabUnit& unit, std::string* out);
    void Send(const std::string& reply, std::string* out);

    mutable std::mutex m_mutex;
    PaperRoll m_roll;
    ElzabDevice m_device;
    ElzabFaults m_faults;
    WireLog m_log;
    std::string m_pending;
};
