#pragma once
// A process clock that runs a fixed number of times faster than the wall clock, so that
// a device time-out of seconds passes in a fraction of one. Its calendar starts at a
// given moment.
#include <chrono>
#include <cstdint>
#include <thread>

#include "core/Clock.h"

class FastClock : public IClock {
public:
    FastClock(uint32_t speed, int64_t start) : m_speed(speed), m_start(start) {}

    uint32_t TickCount() override { return kFirstTick + static_cast<uint32_t>(ElapsedMicroseconds() * m_speed / 1000); }
    void Sleep(uint32_t milliseconds) override
    {
        std::this_thread::sleep_for(std::chrono::microseconds(uint64_t {milliseconds} * 1000 / m_speed));
    }
    int64_t Now() override { return m_start + static_cast<int64_t>(ElapsedMicroseconds() * m_speed / 1000000); }

    uint32_t Speed() const { return m_speed; }

private:
    // Far from zero, so that a difference across the wrap of 32 bits would show.
    static constexpr uint32_t kFirstTick = 0xFFF00000u;

    uint64_t ElapsedMicroseconds() const
    {
        return static_cast<uint64_t>(
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - m_origin).count());
    }

    uint32_t m_speed;
    int64_t m_start;
    std::chrono::steady_clock::time_point m_origin = std::chrono::steady_clock::now();
};
