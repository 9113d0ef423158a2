#include "port/SerialPort.h"

#include <algorithm>
#include <cstring>

#include "core/Clock.h"
#include "port/PortInputWait.h"

namespace {
constexpr uint32_t kWaitSliceMs = 50;
}  // namespace

YesNo CSerialPort::WriteByte(char c) { return Write(&c, 1); }

YesNo CSerialPort::WriteString(const char* text)
{
    const size_t length = text ? std::strlen(text) : 0;
    if (length > UINT16_MAX)
        return kNo;
    return Write(text, static_cast<uint16_t>(length));
}

YesNo CSerialPort::Read(void* buffer, uint16_t* count, int32_t timeoutMs)
{
    if (!count)
        return kNo;
    const uint16_t wanted = *count;
    uint16_t received = 0;
    if (wanted > 0 && timeoutMs > 0 && buffer) {
        uint8_t* bytes = static_cast<uint8_t*>(buffer);
        IClock& clock = TheClock();
        const uint32_t start = clock.TickCount();
        const uint32_t limit = static_cast<uint32_t>(timeoutMs);
        CPortInputWait input(m_handle, ReadEvent());
        for (bool first = true;; first = false) {
            const uint32_t elapsed = TicksBetween(start, clock.TickCount());
            // Bytes already waiting are taken even when the clock moved past a short
            // time-out before the first look (a coarse tick, a busy machine).
            if (elapsed >= limit && !first)
                break;
            // Short slices: the time-out is judged by the process clock, which a test may
            // run faster than the wall clock.
            const uint32_t left = elapsed >= limit ? 0 : limit - elapsed;
            received += input.Take(bytes + received, static_cast<uint16_t>(wanted - received),
                                   std::min<uint32_t>(left, kWaitSliceMs));
            if (received >= wanted || left == 0)
                break;
        }
        received += input.Finish();
    }
    *count = received;
    return AsYesNo(received == wanted);
}

YesNo CSerialPort::ReadByte(char* c, int32_t timeoutMs)
{
    uint16_t count = 1;
    return Read(c, &count, timeoutMs);
}

void CSerialPort::GetName(CString& name) { name = m_name; }
