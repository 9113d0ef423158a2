#pragma once
// A printer line whose answers are the fuzzer's bytes, and a clock that jumps over every
// wait, so a driver's whole conversation with a garbled printer takes microseconds.
#include <algorithm>
#include <cstring>
#include <string>

#include "core/Clock.h"
#include "port/IAbstractPort.h"

class FuzzClock : public IClock {
public:
    // Every look at the clock moves it on a little, so a loop that only polls ends too.
    uint32_t TickCount() override { return m_ticks += 1; }
    void Sleep(uint32_t milliseconds) override { m_ticks += milliseconds; }
    int64_t Now() override { return kStart + m_ticks / 1000; }
    void Wait(int32_t milliseconds) { m_ticks += milliseconds > 0 ? static_cast<uint32_t>(milliseconds) : 0; }

private:
    static constexpr int64_t kStart = 1767225600;  // 2026-01-01 00:00 UTC
    uint32_t m_ticks = 0xFFF00000u;                // near the wrap of 32 bits
};

// The bytes the printer sends, handed out at most `chunk` at a time (0: as many as
// asked); what does not come costs the read its whole time-out.
struct FuzzLine {
    std::string replies;
    size_t chunk = 0;
    FuzzClock* clock = nullptr;
    bool failWrites = false;

    static FuzzLine*& Current()
    {
        static FuzzLine* current = nullptr;
        return current;
    }
};

class FuzzPort : public IAbstractPort {
public:
    explicit FuzzPort(FuzzLine* line) : m_line(line) {}

    int32_t Write(const void*, uint16_t) override { return m_line->failWrites ? 0 : 1; }
    int32_t WriteByte(char) override { return m_line->failWrites ? 0 : 1; }
    int32_t WriteString(const char*) override { return m_line->failWrites ? 0 : 1; }
    int32_t Read(void* buffer, uint16_t* count, int32_t timeoutMs) override
    {
        const size_t wanted = *count;
        size_t n = std::min(wanted, m_line->replies.size());
        if (m_line->chunk != 0)
            n = std::min(n, m_line->chunk);
        std::memcpy(buffer, m_line->replies.data(), n);
        m_line->replies.erase(0, n);
        *count = static_cast<uint16_t>(n);
        if (n == wanted)
            return 1;
        m_line->clock->Wait(timeoutMs);
        return 0;
    }
    int32_t ReadByte(char* c, int32_t timeoutMs) override
    {
        uint16_t count = 1;
        return Read(c, &count, timeoutMs);
    }
    uint16_t GetInQueue() override
    {
        const size_t n = m_line->chunk != 0 ? std::min(m_line->chunk, m_line->replies.size()) : m_line->replies.size();
        return static_cast<uint16_t>(std::min<size_t>(n, 0xFFFF));
    }
    void GetName(CString& name) override { name = "COM2"; }

private:
    FuzzLine* m_line;
};

inline IAbstractPort* CreateFuzzPort(const char*, const char*, int32_t* ok)
{
    *ok = 1;
    return new FuzzPort(FuzzLine::Current());
}
