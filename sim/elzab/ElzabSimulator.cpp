/*
 * Feeds the wire's bytes through ElzabDevice under one lock, a unit at a time, and lets the faults
 * that are set drop a unit, refuse it, replace its reply or lose that reply.
 */
#include "sim/elzab/ElzabSimulator.h"

ElzabSimulator::ElzabSimulator(const ElzabSimOptions& options) : SimulatorBase(options) {}

std::string ElzabSimulator::Receive(const std::string& bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending += bytes;
    std::string out;
    while (!m_pending.empty()) {
        ElzabUnit unit;
        size_t length = 0;
        // A unit still arriving stays in m_pending for the next call, while noise is logged and
        // cut off like a unit but never carried out.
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
    // Faults keyed by command byte count commands only, so data units skip them; an ignored unit
    // tells the device to stop waiting for its data.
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

void ElzabSimulator::ReprogramRates(const std::array<int32_t, kElzabGroupCount>& rates)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_device.ReprogramRates(rates);
}

