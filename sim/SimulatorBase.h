#pragma once
// What every simulated printer keeps the same way: one lock over its paper roll, its wire
// log, its device and its faults, and the path of a reply through the line's faults. A
// family's simulator derives from this and reads its own frames; Device is built on the
// roll from the family's options and has State() and PrinterTime().
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "sim/PaperRoll.h"
#include "sim/SimulatedDevice.h"
#include "sim/WireLog.h"

template <class Device, class Faults>
class SimulatorBase : public ISimulatedDevice {
public:
    // Runs f on the faults under the simulator's lock (tests and command-line fault texts).
    void WithFaults(const std::function<void(Faults&)>& f)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        f(m_faults);
    }

    // The paper: UTF-8 text, or the printer's Windows-1250 lines.
    std::string RollText() const { return Locked([this] { return m_roll.Utf8Text(); }); }
    std::vector<std::string> RollLines() const { return Locked([this] { return m_roll.Lines(); }); }
    // Called with every printed line (UTF-8), on the thread that fed the bytes.
    void SetRollWatcher(std::function<void(const std::string&)> watcher)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_roll.SetWatcher(std::move(watcher));
    }

    // The wire: entries, or the readable text of WireLog::Text.
    std::vector<WireEntry> LogEntries() const { return Locked([this] { return m_log.Entries(); }); }
    std::string LogText() const { return Locked([this] { return m_log.Text(); }); }
    void ClearLog()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_log.Clear();
    }
    // For a printer that runs for days: only the latest roll lines and wire entries stay
    // in memory (the roll watcher still sees every line).
    void KeepLatest(size_t rollLines, size_t logEntries)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_roll.KeepLatest(rollLines);
        m_log.KeepLatest(logEntries);
    }

    auto State() const { return Locked([this] { return m_device.State(); }); }
    int64_t PrinterTime() const { return Locked([this] { return m_device.PrinterTime(); }); }

protected:
    template <class Options>
    explicit SimulatorBase(const Options& options) : m_device(options, m_roll)
    {
    }

    template <class F>
    auto Locked(const F& f) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return f();
    }

    // Faults that spoil a reply act on the next one that is not empty.
    void Send(const std::string& reply, std::string* out)
    {
        if (reply.empty())
            return;
        std::string garbage;
        const std::string bytes = m_faults.Spoil(reply, &garbage);
        m_log.Add(WireDirection::FromDevice, garbage);
        m_log.Add(WireDirection::FromDevice, bytes);
        *out += garbage + bytes;
    }

    mutable std::mutex m_mutex;
    PaperRoll m_roll;
    Device m_device;
    Faults m_faults;
    WireLog m_log;
    std::string m_pending;  // the start of a request still arriving
};
