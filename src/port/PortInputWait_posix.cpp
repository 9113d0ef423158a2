/*
 * On POSIX a read first takes the bytes already waiting; only when there are none does it wait
 * with poll up to maxMs and then read once more. Nothing is left pending between calls, so Finish
 * has nothing to end.
 */
#include "port/PortInputWait.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>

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

uint16_t ReadAvailable(int fd, uint8_t* buffer, uint16_t wanted)
{
    // A failed read, an empty read or a negative descriptor counts as zero bytes.
    const ssize_t got = fd < 0 ? -1 : ::read(fd, buffer, wanted);
    return got > 0 ? static_cast<uint16_t>(got) : 0;
}

}  // namespace

CPortInputWait::~CPortInputWait() = default;

uint16_t CPortInputWait::Take(uint8_t* buffer, uint16_t wanted, uint32_t maxMs)
{
    const uint16_t got = ReadAvailable(m_handle, buffer, wanted);
    if (got > 0 || maxMs == 0)
        return got;
    // poll takes an int time-out, so longer waits are clamped to INT32_MAX.
    const int limit = maxMs > INT32_MAX ? INT32_MAX : static_cast<int>(maxMs);
    pollfd in {m_handle, POLLIN, 0};
    if (::poll(&in, 1, limit) > 0 && (in.revents & (POLLERR | POLLHUP | POLLNVAL)))
        Pause(maxMs < kHangupPauseMs ? maxMs : kHangupPauseMs);
    return ReadAvailable(m_handle, buffer, wanted);
}

uint16_t CPortInputWait::Finish() { return 0; }
