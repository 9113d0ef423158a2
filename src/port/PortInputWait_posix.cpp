#include "port/PortInputWait.h"

#include <poll.h>
#include <time.h>

namespace {

// After a hang-up poll reports at once; this pause keeps such a read from spinning until its
// time-out.
constexpr uint32_t kHangupPauseMs = 10;

void Pause(uint32_t milliseconds)
{
    timespec pause {static_cast<time_t>(milliseconds / 1000),
                    static_cast<long>(milliseconds % 1000) * 1000000L};
    ::nanosleep(&pause, nullptr);
}

}  // namespace

CPortInputWait::~CPortInputWait() = default;

void CPortInputWait::Wait(uint32_t maxMs)
{
    const int limit = maxMs > INT32_MAX ? INT32_MAX : static_cast<int>(maxMs);
    pollfd in {m_handle, POLLIN, 0};
    if (::poll(&in, 1, limit) > 0 && (in.revents & (POLLERR | POLLHUP | POLLNVAL)))
        Pause(maxMs < kHangupPauseMs ? maxMs : kHangupPauseMs);
}
