/*
 * Turns incoming bytes into reply bytes for the simulated Elemis printer. Receive passes bytes to
 * Answer, which appends them to m_pending under the mutex. Answer splits off each frame or run of
 * noise with ScanElemisRequest, logs it, and hands each frame to OnRequest. OnRequest applies the
 * queued faults around ElemisDevice and frames the answer. The condition setters take the same
 * mutex, so they never interleave with a request being handled.
 */
#include "sim/elemis/ElemisSimulator.h"

#include <chrono>
#include <thread>

#include "sim/elemis/ElemisErrors.h"

ElemisSimulator::ElemisSimulator(const ElemisSimOptions& options)
    : SimulatorBase(options), m_lineBaud(options.lineBaud)
{
}

std::string ElemisSimulator::Receive(const std::string& bytes)
{
    const std::string out = Answer(bytes);
    if (m_lineBaud > 0 && !out.empty()) {
        // Sleeps as long as both directions would take on a serial line at ten bits per byte: 10
        // bytes in and 20 out at 9600 baud is 300 bits, or 31250 microseconds. The sleep runs
        // after Answer has released the lock.
        const int64_t bits = 10 * static_cast<int64_t>(bytes.size() + out.size());
        std::this_thread::sleep_for(std::chrono::microseconds(bits * 1000000 / m_lineBaud));
    }
    return out;
}

std::string ElemisSimulator::Answer(const std::string& bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending += bytes;
    std::string out;
    for (;;) {
        size_t consumed = 0;
        ElemisRequest request;
        const ElemisScan scan = ScanElemisRequest(m_pending, &consumed, &request);
        // An incomplete frame stays in m_pending until more bytes arrive. Each whole frame or
        // noise run is logged and erased first, so one call answers several frames in order.
        if (scan == ElemisScan::NeedMore)
            break;
        m_log.Add(WireDirection::ToDevice, m_pending.substr(0, consumed));
        m_pending.erase(0, consumed);
        if (scan != ElemisScan::Noise)
            OnRequest(scan, request, &out);
    }
    return out;
}

void ElemisSimulator::OnRequest(ElemisScan scan, const ElemisRequest& request, std::string* out)
{
    // A swallowed request is neither executed nor answered, and none of the other faults count it.
    if (m_faults.SwallowRequest())
        return;
    ElemisAnswer answer;
    if (scan == ElemisScan::BadCheck)
        answer = ElemisDevice::Refusal(kElemisBadCheck);
    else if (scan == ElemisScan::BadFrame)
        answer = ElemisDevice::Refusal(kElemisBadMessage);
    else if (const int32_t injected = m_faults.FailureFor(request.code))
        answer = ElemisDevice::Refusal(injected);
    else
        answer = m_device.Execute(request.code, request.payload);
    std::string reply = ElemisReplyFrame(request.sequence, answer.code, answer.payload);
    // Only a good frame has a code that replacements can match. A bad frame's reply still counts
    // toward a disconnect.
    if (scan == ElemisScan::Frame)
        m_faults.ReplaceReplyOf(request.code, &reply);
    if (!m_faults.UnplugAfterFrame())
        Send(reply, out);
}

void ElemisSimulator::SetPaperOut(bool out)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_device.Conditions().paperOut = out;
}

void ElemisSimulator::BusyFor(int32_t requests)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_device.Conditions().busyRequests = requests;
}

void ElemisSimulator::ReprogramRates(const std::string& vatTable)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_device.ReprogramRates(vatTable);
}

