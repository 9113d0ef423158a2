/*
 * Splits incoming bytes into frames, answers each one through the device and the fault set, and
 * returns the bytes to send. Receive buffers partial frames under the mutex. OnFrame treats a
 * frame either as a command or as the data the previous command is waiting for. Finish builds the
 * data replies and the completion code; a pending failure or an expired transaction takes
 * precedence over carrying out the command.
 */
#include "sim/orhmet/OrhmetSimulator.h"

#include <algorithm>

namespace {

constexpr char kStx = '\x02';
constexpr char kEtx = '\x03';
constexpr size_t kMaxFrame = 512;  // longer is noise, not a frame

std::string Framed(const std::string& text) { return kStx + text + kEtx; }

bool IsReceiptCommand(const std::string& command)
{
    return command == "P2" || command == "P8" || command == "PA" || command == "P3";
}

}  // namespace

OrhmetSimulator::OrhmetSimulator(const OrhmetSimOptions& options) : SimulatorBase(options) {}

std::string OrhmetSimulator::Receive(const std::string& bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending += bytes;
    std::string out;
    while (!m_pending.empty()) {
        if (m_pending[0] != kStx) {
            // Bytes before the next STX, or all of them when there is none, are logged as noise
            // and dropped.
            const size_t noise = std::min(m_pending.find(kStx), m_pending.size());
            m_log.Add(WireDirection::ToDevice, m_pending.substr(0, noise));
            m_pending.erase(0, noise);
            continue;
        }
        const size_t end = m_pending.find(kEtx);
        // An unterminated frame waits for more bytes until the buffer grows past kMaxFrame. The
        // whole buffer is then logged and discarded unanswered.
        if (end == std::string::npos && m_pending.size() <= kMaxFrame)
            break;
        const size_t length = end == std::string::npos ? m_pending.size() : end + 1;
        m_log.Add(WireDirection::ToDevice, m_pending.substr(0, length));
        const std::string text = m_pending.substr(1, length - 2);
        m_pending.erase(0, length);
        if (end != std::string::npos)
            OnFrame(text, &out);
    }
    return out;
}

void OrhmetSimulator::OnFrame(const std::string& text, std::string* out)
{
    // A swallowed frame is neither carried out nor counted against a pending data wait.
    if (m_faults.SwallowRequest())
        return;
    std::string reply;
    if (!m_awaitingData.empty()) {
        const std::string command = m_awaitingData;
        m_awaitingData.clear();
        reply = Finish(command, text);
    } else {
        reply = OnCommand(text);
    }
    // The frame has already been carried out, so its effect remains even when its reply is lost.
    if (!m_faults.UnplugAfterFrame())
        Send(reply, out);
}

std::string OrhmetSimulator::OnCommand(const std::string& command)
{
    const std::string failure = m_faults.FailureFor(command);
    std::string state = m_device.Accept(command);
    if (state == "I1" && !failure.empty() && failure[0] == 'I')
        state = failure;
    if (state != "I1")
        return Framed(state);
    if (!failure.empty())
        m_pendingFailure = failure;
    // Only the state is sent now; the command finishes when its data frame arrives.
    if (m_device.TakesData(command)) {
        m_awaitingData = command;
        return Framed(state);
    }
    return Framed(state) + Finish(command, std::string());
}

std::string OrhmetSimulator::Finish(const std::string& command, const std::string& data)
{
    OrhmetAnswer answer;
    if (!m_pendingFailure.empty()) {
        answer.completion = m_pendingFailure;
        m_pendingFailure.clear();
    } else if (m_expire && IsReceiptCommand(command) && m_device.State().receiptOpen) {
        m_expire = false;
        m_device.ExpireTransaction();
        answer.completion = "D4";
    } else {
        answer = m_device.Execute(command, data);
    }
    std::string reply;
    for (const std::string& text : answer.data)
        reply += Framed(text);
    reply += Framed(answer.completion);
    bool replaced = false;
    const std::string replacement = m_faults.ReplacementFor(command, &replaced);
    // A replacement swaps the whole answer after the state, completion included, even though the
    // command has already been carried out.
    return replaced ? replacement : reply;
}

void OrhmetSimulator::ExpireTransaction()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_expire = true;
}

void OrhmetSimulator::ReprogramRates(const std::array<int32_t, kOrhmetRateGroups>& rates)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_device.ReprogramRates(rates);
}

