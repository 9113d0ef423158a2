#pragma once
// An Elemis GIGA fiscal printer on the wire: bytes in, bytes out. Frames are checked
// here and carried out by ElemisDevice; each is answered by one frame with the request's
// sequence number. Bytes outside a frame are line noise and ignored. Every public
// operation may be called from any thread.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "sim/PaperRoll.h"
#include "sim/SimulatedDevice.h"
#include "sim/WireLog.h"
#include "sim/elemis/ElemisDevice.h"
#include "sim/elemis/ElemisFaults.h"
#include "sim/elemis/ElemisWire.h"

class ElemisSimulator : public ISimulatedDevice {
public:
    explicit ElemisSimulator(const ElemisSimOptions& options = ElemisSimOptions());

    std::string Receive(const std::string& bytes) override;

    // Failures; see ElemisFaults.
    void WithFaults(const std::function<void(ElemisFaults&)>& f);
    // The printer's own conditions: out of paper until told otherwise; busy for the next
    // requests.
    void SetPaperOut(bool out);
    void BusyFor(int32_t requests);

    std::string RollText() const;
    std::vector<std::string> RollLines() const;
    void SetRollWatcher(std::function<void(const std::string&)> watcher);

    std::vector<WireEntry> LogEntries() const;
    std::string LogText() const;
    void ClearLog();

    ElemisDeviceState State() const;
    void ReprogramRates(const std::string& vatTable);
    int64_t PrinterTime() const;

private:
    std::string Answer(const std::string& bytes);
    void OnRequest(ElemisScan scan, const ElemisRequest& request, std::string* out);
    void Send(const std::string& reply, std::string* out);

    mutable std::mutex m_mutex;
    PaperRoll m_roll;
    ElemisDevice m_device;
    ElemisFaults m_faults;
    WireLog m_log;
    std::string m_pending;  // the start of a frame still arriving
    const int32_t m_lineBaud;
};
