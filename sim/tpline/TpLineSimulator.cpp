#include "sim/tpline/TpLineSimulator.h"

#include "sim/tpline/TpLineFrameReader.h"
#include "sim/tpline/TpLineStatus.h"

namespace {

std::string Framed(const std::string& bytes) { return "\x02" + bytes + "\x03"; }

}  // namespace

TpLineSimulator::TpLineSimulator(const TpLineSimOptions& options) : m_device(options, m_roll) {}

std::string TpLineSimulator::Receive(const std::string& bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending += bytes;
    std::string out;
    for (;;) {
        size_t consumed = 0;
        TpLineFrame frame;
        const TpLineScan scan = ScanTpLineFrame(m_pending, &consumed, &frame);
        if (scan == TpLineScan::NeedMore || m_pending.empty())
            break;
        m_log.Add(WireDirection::ToDevice, m_pending.substr(0, consumed));
        m_pending.erase(0, consumed);
        if (scan == TpLineScan::Frame)
            OnFrame(frame.code, frame.data, frame.checkOk, frame.known, &out);
    }
    return out;
}

void TpLineSimulator::OnFrame(uint8_t code, const std::string& data, bool checkOk, bool known, std::string* out)
{
    if (m_faults.SwallowFrame(code))
        return;
    std::string reply;
    uint8_t status = !checkOk ? kTpLineBadCheck : !known ? kTpLineUnknownCommand : m_faults.FailureFor(code);
    std::string answer;
    if (status == kTpLineOk)
        status = m_device.Execute(code, data, &answer);
    reply = Framed(std::string(1, static_cast<char>(status)));
    if (status == kTpLineOk && !answer.empty())
        reply += Framed(answer);
    m_faults.ReplaceReplyOf(code, &reply);
    if (!m_faults.UnplugAfterFrame())
        Send(reply, out);
}

// Faults that spoil a reply act on the next one that is not empty.
void TpLineSimulator::Send(const std::string& reply, std::string* out)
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

void TpLineSimulator::WithFaults(const std::function<void(TpLineFaults&)>& f)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    f(m_faults);
}

void TpLineSimulator::WithState(const std::function<void(TpLineDeviceState&)>& f)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    f(m_device.MutableState());
}

std::string TpLineSimulator::RollText() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_roll.Utf8Text();
}

void TpLineSimulator::SetRollWatcher(std::function<void(const std::string&)> watcher)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_roll.SetWatcher(std::move(watcher));
}

std::vector<WireEntry> TpLineSimulator::LogEntries() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_log.Entries();
}

std::string TpLineSimulator::LogText() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_log.Text();
}

void TpLineSimulator::ReprogramRates(const TpLineRates& rates)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    TpLineDeviceState& state = m_device.MutableState();
    state.records.push_back(rates);
    state.currentRecord = static_cast<int32_t>(state.records.size()) - 1;
}

TpLineDeviceState TpLineSimulator::State() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_device.State();
}

int64_t TpLineSimulator::PrinterTime() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_device.PrinterTime();
}
