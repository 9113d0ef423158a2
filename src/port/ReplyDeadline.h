#pragma once
// The most a whole reply may take. Per-read time-outs alone do not bound a reply: a
// printer (or a line) that sends one byte just inside each read's time-out holds the
// caller for minutes to hours. Every family's reply loop makes one of these before its
// first read and passes each read's time-out through Cap; it stops reading once Passed.
#include <cstdint>

// Allowed per byte the reply is expected to hold, on top of the command's time-out:
// several times a byte's transfer at the slowest line (4800 baud), for the printer's
// pauses between fields.
constexpr int32_t kReplyMsPerByte = 10;

class CReplyDeadline {
public:
    // Starts now on the process clock: timeoutMs plus kReplyMsPerByte per expected byte
    // (a negative count counts as none).
    CReplyDeadline(int32_t timeoutMs, int32_t expectedBytes);

    // The time-out for the next read: readTimeoutMs cut to what remains, 0 once passed.
    int32_t Cap(int32_t readTimeoutMs) const;
    bool Passed() const { return Cap(1) == 0; }
    int32_t TotalMs() const { return m_totalMs; }

private:
    uint32_t m_start;
    int32_t m_totalMs;
};

