#pragma once
// The one seam for time: tick counts for time-outs, pauses, and the local clock.
#include <cstdint>

class IClock {
public:
    virtual ~IClock() = default;
    // Milliseconds from an arbitrary start; wraps like the Win32 tick counter.
    virtual uint32_t TickCount() = 0;
    virtual void Sleep(uint32_t milliseconds) = 0;
    // Seconds since 1970-01-01 (C run-time time).
    virtual int64_t Now() = 0;
};

// The clock every component uses; the system clock unless a test installs another.
IClock& TheClock();

// Installs clock (not owned) as the process clock; null restores the system clock.
void SetClock(IClock* clock);

// Elapsed milliseconds between two tick counts, as the absolute signed 32-bit difference.
inline uint32_t TicksBetween(uint32_t start, uint32_t now)
{
    int32_t diff = static_cast<int32_t>(now - start);
    return diff < 0 ? static_cast<uint32_t>(-static_cast<int64_t>(diff)) : static_cast<uint32_t>(diff);
}
