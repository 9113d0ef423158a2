/*
 * Wraps a port so that what is written to it or read from it is also logged. Each call is
 * forwarded first; then Pass gathers the bytes into a unit per direction, EndUnit turns a finished
 * unit into one stamped line, and WriteLine appends that line, rotating the file at the cap.
 * Secrets registered with Hide are masked by Traced only when a line is made, so they must be
 * registered before the unit holding them ends.
 */
#include "port/TracingPort.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "core/Clock.h"
#include "port/WireText.h"

namespace {

const char kHidden[] = "<**>";

}  // namespace

CTracingPort::CTracingPort(IAbstractPort* port, const CString& path, const CString& frameEnd, size_t capBytes)
    : m_port(port), m_path(path), m_frameEnd(frameEnd), m_cap(capBytes)
{
    // The wall time is read once and later stamps add tick counts to it, so each line's time
    // follows the process clock.
    m_startSeconds = TheClock().Now();
    m_startTick = TheClock().TickCount();
    // Opened for append: a trace resumes the existing file, and that file's current size counts
    // toward the cap.
    m_file = std::fopen(path.c_str(), "ab");
    if (!m_file)
        return;
    std::fseek(m_file, 0, SEEK_END);
    const long size = std::ftell(m_file);
    m_size = size > 0 ? static_cast<size_t>(size) : 0;
    CString name;
    m_port->GetName(name);
    WriteLine("# " + Stamp() + " port " + name);
}

CTracingPort::~CTracingPort()
{
    EndUnit();
    if (m_file)
        std::fclose(m_file);
}

YesNo CTracingPort::Write(const void* data, uint16_t length)
{
    const int32_t ok = m_port->Write(data, length);
    Pass('>', static_cast<const char*>(data), length, ok);
    return ok;
}

YesNo CTracingPort::WriteByte(char c)
{
    const int32_t ok = m_port->WriteByte(c);
    EndUnit();  // a single byte is a unit of its own
    Pass('>', &c, 1, ok);
    EndUnit();
    return ok;
}

YesNo CTracingPort::WriteString(const char* text)
{
    const int32_t ok = m_port->WriteString(text);
    Pass('>', text, std::strlen(text), ok);
    return ok;
}

YesNo CTracingPort::Read(void* buffer, uint16_t* count, int32_t timeoutMs)
{
    const int32_t ok = m_port->Read(buffer, count, timeoutMs);
    // Read bytes are traced as received whatever the result, so a short read shows the part that
    // came. ok is passed as 1 because a failed read is not a failed send.
    Pass('<', static_cast<const char*>(buffer), *count, 1);
    return ok;
}

YesNo CTracingPort::ReadByte(char* c, int32_t timeoutMs)
{
    const int32_t ok = m_port->ReadByte(c, timeoutMs);
    Pass('<', c, ok ? 1 : 0, 1);
    return ok;
}

uint16_t CTracingPort::GetInQueue() { return m_port->GetInQueue(); }

void CTracingPort::GetName(CString& name) { m_port->GetName(name); }

void CTracingPort::Hide(const CString& secret)
{
    if (!secret.empty())
        m_secrets.push_back(secret);
}

// A failed write is noted with what was tried: the printer may have got none of it.
void CTracingPort::Pass(char direction, const char* data, size_t length, int32_t ok)
{
    if (!ok) {
        // A failure ends the open unit first, so the note lands after the bytes that preceded it.
        EndUnit();
        WriteLine("# " + Stamp() + " not sent: " + Traced(CString(data, length)));
        return;
    }
    if (length == 0)
        return;
    if (direction != m_direction)
        EndUnit();
    if (m_unit.empty())
        m_unitStamp = Stamp();
    m_direction = direction;
    m_unit.append(data, length);
    const size_t end = m_frameEnd.size();
    // Take a two-byte frame end: a unit that now ends in those two bytes is written at once, even
    // when they arrived in separate calls.
    if (end > 0 && m_unit.size() >= end && m_unit.compare(m_unit.size() - end, end, m_frameEnd) == 0)
        EndUnit();
}

void CTracingPort::EndUnit()
{
    if (!m_unit.empty())
        WriteLine(m_unitStamp + " " + m_direction + " " + Traced(m_unit));
    m_unit.clear();
    m_direction = 0;
}

void CTracingPort::WriteLine(const CString& line)
{
    if (!m_file)
        return;
    const size_t length = line.size() + 1;
    // The m_size > 0 test lets a single line longer than the cap go into an empty file. Example:
    // with cap 4194304 and size 4194300, a 40-character line needs 41 bytes, so the file is
    // rotated first.
    if (m_size > 0 && m_size + length > m_cap) {
        std::fclose(m_file);
        const CString previous = m_path + ".1";
        std::remove(previous.c_str());
        std::rename(m_path.c_str(), previous.c_str());
        m_file = std::fopen(m_path.c_str(), "wb");
        m_size = 0;
        if (!m_file)
            return;
    }
    std::fputs((line + "\n").c_str(), m_file);
    std::fflush(m_file);
    m_size += length;
}

// Local time of day with milliseconds: the clock's seconds at the start, then its ticks.
CString CTracingPort::Stamp()
{
    const uint32_t elapsed = TheClock().TickCount() - m_startTick;
    // Unsigned subtraction keeps elapsed right across a tick-count wrap. 61234 ms after the start
    // gives 61 more seconds and .234.
    const std::time_t seconds = static_cast<std::time_t>(m_startSeconds + elapsed / 1000);
    const std::tm* local = std::localtime(&seconds);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03u", local ? local->tm_hour : 0, local ? local->tm_min : 0,
                  local ? local->tm_sec : 0, static_cast<unsigned>(elapsed % 1000));
    return text;
}

CString CTracingPort::Traced(const CString& bytes) const
{
    std::vector<bool> hidden(bytes.size(), false);
    for (const CString& secret : m_secrets)
        for (size_t at = bytes.find(secret); at != CString::npos; at = bytes.find(secret, at + 1))
            std::fill(hidden.begin() + at, hidden.begin() + at + secret.size(), true);
    CString text;
    for (size_t i = 0; i < bytes.size(); ++i)
        text += hidden[i] ? CString(kHidden) : WireText(bytes.substr(i, 1));
    return text;
}

IAbstractPort* TracePort(IAbstractPort* port, const CString& path, const CString& frameEnd)
{
    return path.empty() || !port ? port : new CTracingPort(port, path, frameEnd);
}
