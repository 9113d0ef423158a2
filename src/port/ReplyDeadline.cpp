/*
 * Bounds the reading of a whole reply with one deadline, counted from construction: the time-out
 * plus a per-byte allowance for the expected bytes. Cap shortens each single read to the time
 * still left.
 */
#include "port/ReplyDeadline.h"

#include <algorithm>

#include "core/Clock.h"

CReplyDeadline::CReplyDeadline(int32_t timeoutMs, int32_t expectedBytes)
    : m_start(TheClock().TickCount())
{
    const int64_t total = int64_t {std::max(timeoutMs, 0)} + int64_t {std::max(expectedBytes, 0)} * kReplyMsPerByte;
    m_totalMs = static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
}

int32_t CReplyDeadline::Cap(int32_t readTimeoutMs) const
{
    const uint32_t elapsed = TicksBetween(m_start, TheClock().TickCount());
    if (elapsed >= static_cast<uint32_t>(m_totalMs))
        return 0;
    return std::min(readTimeoutMs, static_cast<int32_t>(static_cast<uint32_t>(m_totalMs) - elapsed));
}
