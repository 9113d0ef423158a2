/*
 * Waits out a pause in slices of at most 10 ms. Between slices it runs the window messages already
 * queued, so the host's windows keep responding. Elapsed time is measured from one starting tick
 * through TicksBetween, so time spent dispatching messages counts toward the pause. When WM_QUIT
 * is taken from the queue, pumping stops and the quit is posted again after the pause, so the
 * host's own loop still receives it.
 */
#include "drivers/elzab/ElzabPause.h"

#include <windows.h>

#include "core/Clock.h"

namespace {

constexpr uint32_t kSliceMs = 10;

// Runs the messages already queued; a quit request is kept for the end of the pause.
bool PumpMessages(UINT_PTR* quitCode)
{
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            *quitCode = message.wParam;
            return true;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
    return false;
}

}  // namespace

void ElzabPause(uint32_t milliseconds)
{
    IClock& clock = TheClock();
    const uint32_t start = clock.TickCount();
    bool quitTaken = false;
    UINT_PTR quitCode = 0;
    for (uint32_t elapsed = 0; elapsed < milliseconds; elapsed = TicksBetween(start, clock.TickCount())) {
        if (!quitTaken)
            quitTaken = PumpMessages(&quitCode);
        const uint32_t left = milliseconds - elapsed;
        // The last slice is cut to what remains; for example, 25 ms sleeps 10, 10, then 5.
        clock.Sleep(left < kSliceMs ? left : kSliceMs);
    }
    if (quitTaken)
        ::PostQuitMessage(static_cast<int>(quitCode));
}
