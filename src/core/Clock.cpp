/*
 * Provides the default IClock over the C++ steady clock and the C time function, and the
 * replaceable pointer through which TheClock reaches it.
 */
#include "core/Clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace {

class SystemClock : public IClock {
public:
    uint32_t TickCount() override
    {
        using namespace std::chrono;
        // The cast keeps only the low 32 bits of the millisecond count.
        return static_cast<uint32_t>(
            duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    void Sleep(uint32_t milliseconds) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
    int64_t Now() override { return static_cast<int64_t>(std::time(nullptr)); }
};

SystemClock g_systemClock;
IClock* g_clock = &g_systemClock;

}  // namespace

IClock& TheClock() { return *g_clock; }

void SetClock(IClock* clock) { g_clock = clock ? clock : &g_systemClock; }
