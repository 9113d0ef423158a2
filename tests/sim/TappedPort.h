#pragma once
// The real serial port with a tap between it and the driver: it counts the bytes the
// driver read and can spoil the write of one chosen frame, which a pseudo-terminal cannot.
#include <cstddef>
#include <cstdint>
#include <string>

enum class FrameWriteFault {
    None,
    Lost,           // nothing of the frame reaches the line; the write of its payload fails
    SentButFailed,  // the whole frame reaches the line, yet the write of its end reports failure
    StatusLost,     // the whole frame reaches the line; the ENQ after it does not, so no status comes
};

struct PortTap {
    // The first frame whose payload contains marker meets fault.
    std::string marker;
    FrameWriteFault fault = FrameWriteFault::None;
    // After that frame the line goes dead: nothing more reaches the printer or comes back.
    bool lineDies = false;

    size_t bytesRead = 0;
    int32_t writesFailed = 0;
};

// Drivers open tapped real ports from now on; null restores the plain real port.
void InstallPortTap(PortTap* tap);
