/*
 * Implements the simulator's wire side. Receive appends incoming bytes, cuts off noise and whole
 * frames, logs each and passes frames to OnFrame. OnFrame consults the faults, runs the device and
 * frames the status and any data. Receive, WithState and ReprogramRates each hold the simulator's
 * mutex.
 */
#include "sim/tpline/TpLineSimulator.h"

#include "sim/tpline/TpLineFrameReader.h"
#include "sim/tpline/TpLineStatus.h"

namespace {

std::string Framed(const std::string& bytes) { return "\x02" + bytes + "\x03"; }

}  // namespace

TpLineSimulator::TpLineSimulator(const TpLineSimOptions& options) : SimulatorBase(options) {}

std::string TpLineSimulator::Receive(const std::string& bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending += bytes;
    std::string out;
    for (;;) {
        size_t consumed = 0;
        TpLineFrame frame;
        const TpLineScan scan = ScanTpLineFrame(m_pending, &consumed, &frame);
        // A frame that is not complete yet stays in m_pending for the next call.
        if (scan == TpLineScan::NeedMore || m_pending.empty())
            break;
        // Noise is logged as received too, but only a Frame reaches OnFrame.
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
    // A bad check wins over an unknown code. Both come before any queued failure, which is then
    // left for a later frame.
    uint8_t status = !checkOk ? kTpLineBadCheck : !known ? kTpLineUnknownCommand : m_faults.FailureFor(code);
    std::string answer;
    if (status == kTpLineOk)
        status = m_device.Execute(code, data, &answer);
    reply = Framed(std::string(1, static_cast<char>(status)));
    // Data follows only on success: a query answered with 0 sends STX 00 ETX, then STX data ETX.
    if (status == kTpLineOk && !answer.empty())
        reply += Framed(answer);
    m_faults.ReplaceReplyOf(code, &reply);
    // The frame that unplugs has already run on the device but sends nothing.
    if (!m_faults.UnplugAfterFrame())
        Send(reply, out);
}

void TpLineSimulator::WithState(const std::function<void(TpLineDeviceState&)>& f)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    f(m_device.MutableState());
}

void TpLineSimulator::ReprogramRates(const TpLineRates& rates)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    TpLineDeviceState& state = m_device.MutableState();
    state.records.push_back(rates);
    // The new record becomes current; earlier ones stay in the list.
    state.currentRecord = static_cast<int32_t>(state.records.size()) - 1;
}

