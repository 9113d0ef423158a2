/*
 * Takes host bytes under the mutex and appends them to a pending buffer kept across calls, then
 * splits the buffer into units. A unit is a single ENQ or clear-display byte, a run of noise, or
 * an ESC-started frame found by posnet_wire::ReadFrame. Every consumed unit is logged as sent to
 * the device. Frames go to OnFrame, which asks the fault plan, runs or rejects the command on the
 * device and sends the reply. Replies collect in one string returned to the caller. The fault
 * setters each pass a single call to PosnetFaults through WithFaults.
 */
#include "sim/posnet/PosnetSimulator.h"

#include <algorithm>

#include "sim/posnet/PosnetErrors.h"
#include "sim/posnet/PosnetWire.h"

namespace {

using posnet_wire::kEnq;
using posnet_wire::kEsc;
constexpr char kClearDisplayByte = '\x07';
// Bytes that mean something outside a frame.
constexpr const char* kUnitStarts = "\x1B\x05\x07";

}  // namespace

PosnetSimulator::PosnetSimulator(const PosnetSimOptions& options) : SimulatorBase(options) {}

std::string PosnetSimulator::Receive(const std::string& bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Bytes of a frame split across reads wait here until a later call completes it.
    m_pending += bytes;
    std::string out;
    while (!m_pending.empty()) {
        const char first = m_pending[0];
        // Single-byte units are logged and removed before acting on them, so each is handled
        // exactly once.
        if (first == kEnq || first == kClearDisplayByte) {
            m_log.Add(WireDirection::ToDevice, m_pending.substr(0, 1));
            m_pending.erase(0, 1);
            if (first == kEnq)
                OnEnquiry(&out);
            else
                OnClearDisplay();
            continue;
        }
        if (first != kEsc) {
            // Noise runs from the current byte up to the next unit start, or to the end when
            // find_first_of gives npos. The first byte is not a unit start, so the run is at least
            // one byte long and the loop advances. For example, "ab\x05" drops 2 bytes and leaves
            // the ENQ.
            const size_t noise = std::min(m_pending.find_first_of(kUnitStarts), m_pending.size());
            m_log.Add(WireDirection::ToDevice, m_pending.substr(0, noise));
            m_pending.erase(0, noise);
            continue;
        }
        size_t consumed = 0;
        std::string payload;
        const posnet_wire::Scan scan = posnet_wire::ReadFrame(m_pending, &consumed, &payload);
        // A partial frame stays in m_pending untouched, and the next Receive call scans it again.
        if (scan == posnet_wire::Scan::Partial)
            break;
        // Noise reported by ReadFrame, such as an ESC not followed by 'P', is consumed and logged
        // like a frame but never dispatched.
        m_log.Add(WireDirection::ToDevice, m_pending.substr(0, consumed));
        m_pending.erase(0, consumed);
        if (scan == posnet_wire::Scan::Frame)
            OnFrame(payload, &out);
    }
    return out;
}

void PosnetSimulator::OnEnquiry(std::string* out)
{
    // A swallowed enquiry produces no bytes at all, not even a status byte.
    if (!m_faults.SwallowRequest())
        Send(std::string(1, static_cast<char>(m_device.Status())), out);
}

void PosnetSimulator::OnClearDisplay()
{
    if (!m_faults.Unplugged())
        m_device.ClearDisplay();
}

void PosnetSimulator::OnFrame(const std::string& payload, std::string* out)
{
    // The silence check comes first, so a swallowed frame leaves the device state untouched.
    if (m_faults.SwallowRequest())
        return;
    std::string reply;
    PosnetCommand command;
    switch (ParsePosnetPayload(payload, &command)) {
    case PosnetPayload::BadCheck:
        // A rejected frame leaves reply empty; only Reject sees the error code.
        m_device.Reject(kPosnetBadCheck);
        break;
    case PosnetPayload::Unknown:
        m_device.Reject(kPosnetUnknownCommand);
        break;
    case PosnetPayload::Command: {
        // An injected failure takes the place of execution, so the command has no effect on the
        // device.
        const int32_t injected = m_faults.FailureFor(command);
        if (injected != kPosnetNoError)
            m_device.Reject(injected);
        else
            m_device.Execute(command, &reply);
        // The replacement is applied after the device has acted, so state changes from Execute
        // stay even when the host gets other bytes.
        m_faults.ReplaceReplyOf(command, &reply);
        break;
    }
    }
    // With this fault the frame has already been carried out, but nothing is sent back.
    if (!m_faults.UnplugAfterFrame())
        Send(reply, out);
}

void PosnetSimulator::SilenceFromNow() { WithFaults([](PosnetFaults& f) { f.SilenceFromNow(); }); }

void PosnetSimulator::SilenceNext(int32_t requests)
{
    WithFaults([requests](PosnetFaults& f) { f.SilenceNext(requests); });
}

void PosnetSimulator::FailCommand(const std::string& key, int32_t occurrence, int32_t code)
{
    WithFaults([&](PosnetFaults& f) { f.FailCommand(key, occurrence, code); });
}

void PosnetSimulator::GarbageBeforeNextReply(const std::string& bytes)
{
    WithFaults([&](PosnetFaults& f) { f.GarbageBeforeNextReply(bytes); });
}

void PosnetSimulator::DisconnectAfterFrames(int32_t frames)
{
    WithFaults([frames](PosnetFaults& f) { f.DisconnectAfterFrames(frames); });
}

void PosnetSimulator::LoseLastByteOfNextReply() { WithFaults([](PosnetFaults& f) { f.LoseLastByteOfNextReply(); }); }

void PosnetSimulator::ReplaceReply(const std::string& key, int32_t occurrence, const std::string& bytes)
{
    WithFaults([&](PosnetFaults& f) { f.ReplaceReply(key, occurrence, bytes); });
}

void PosnetSimulator::ReprogramRates(const std::array<int32_t, kPosnetRateCount>& rates)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_device.ReprogramRates(rates);
}

void PosnetSimulator::ClearFaults() { WithFaults([](PosnetFaults& f) { f.Clear(); }); }

