#include "sim/elzab/ElzabSimulator.h"

ElzabSimulator::ElzabSimulator(const ElzabSimOptions& options) : m_device(options, m_roll) {}

std::string ElzabSimulator::Receive(const std::string& bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending += bytes;
    std::string out;
    while (!m_pending.empty()) {
        ElzabUnit unit;
        size_t length = 0;
        const ElzabScan scan = m_device.Scan(m_pending, &unit, &length);
        if (scan == ElzabScan::NeedMore)
            break;
        m_log.Add(WireDirection::ToDevice, m_pending.substr(0, length));
        m_pending.erase(0, length);
        if (scan == ElzabScan::Unit)
            OnUnit(unit, &out);
    }
    return out;
}

void ElzabSimulator::OnUnit(const ElzabUnit& unit, std::string* out)
{
    if ((!unit.data && m_faults.UnplugBefore(unit.command)) || m_faults.SwallowRequest()) {
        m_device.Ignore(unit);
        return;
    }
    std::string reply;
    const int32_t injected = unit.data ? -1 : m_faults.FailureFor(unit.command);
    if (injected >= 0)
        m_device.Refuse(unit, injected, &reply);
    else
        m_device.Execute(unit, &reply);
    if (!unit.data)
        m_faults.ReplaceReplyOf(unit.command, &reply);
    if (!m_faults.UnplugAfterRequest())
        Send(reply, out);
}

// Faults that spoil a reply act on the next one that is not empty.
void ElzabSimulator::Send(const std::string& reply, std::string* out)
{
    if (reply.empty())
        return;
    const std::string garbage = m_faults.TakeGarbage();
    m_log.Add(WireDirection::FromDevice, garbage);
    *out += garbage;
    std::string bytes = reply;
    if (m_faults.TakeLostByte())
        bytes.pop_back();
    m_log.Add(WireDirection::FromDevice, bytes);
    *out += bytes;
}

void ElzabSimulator::WithFaults(const std::function<void(ElzabFaults&)>& f)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    f(m_faults);
}

void ElzabSimulator::PaperOutAtLine(int32_t lines)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_device.PaperOutAtLine(lines);
}

void ElzabSimulator::SetPaperOut(bool out)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_device.SetPaperOut(out);
}

std::string ElzabSimulator::RollText() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_roll.Utf8Text();
}

std::vector<std::string> ElzabSimulator::RollLines() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_roll.Lines();
}

void ElzabSimulator::SetRollWatcher(std::function<void(const std::string&)> watcher)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_roll.SetWatcher(std::move(watcher));
}

std::vector<WireEntry> ElzabSimulator::LogEntries() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_log.Entries();
}

std::string ElzabSimulator::LogText() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_log.Text();
}

void ElzabSimulator::ClearLog()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_log.Clear();
}

void ElzabSimulator::ReprogramRates(const std::array<int32_t, kElzabGroupCount>& rates)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_device.ReprogramRates(rates);
}

ElzabDeviceState ElzabSimulator::State() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_device.State();
}

int64_t ElzabSimulator::PrinterTime() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_device.PrinterTime();
}
