/*
 * Once a tap is installed, each serial port the drivers open is wrapped in a port that forwards to
 * the real one. The wrapper counts bytes read into the shared PortTap and spoils the write of the
 * first frame whose payload holds the tap's marker. Writes arrive piece by piece, so a lone frame
 * start is held and joined to the next write; the whole frame is then judged and forwarded as one
 * write. The fault is cleared once used, and flags then act on that frame's end or the next ENQ. A
 * dead line reports writes as sent but sends nothing, and reads fail with a count of 0.
 */
#include "TappedPort.h"

#include <cstring>
#include <memory>

#include "drivers/posnet/PosnetCodec.h"
#include "port/IAbstractPort.h"

namespace {

// Given to each port made after InstallPortTap; ports keep and use this pointer, so the PortTap
// must outlive them.
PortTap* g_tap = nullptr;

class TappedPort : public IAbstractPort {
public:
    TappedPort(IAbstractPort* inner, PortTap* tap) : m_inner(inner), m_tap(tap) {}

    YesNo Write(const void* data, uint16_t length) override
    {
        if (m_dead)
            return 1;
        const std::string bytes(static_cast<const char*>(data), length);
        // A frame's start is held until its payload shows whether the frame is the chosen one.
        if (bytes == kPosnetFrameStart) {
            m_heldStart = bytes;
            return 1;
        }
        // A held start plus this write make up the frame, so the inner port only ever sees the
        // start together with its payload.
        if (!m_heldStart.empty()) {
            std::string frame;
            frame.swap(m_heldStart);
            frame += bytes;
            if (IsChosen(bytes)) {
                const FrameWriteFault fault = m_tap->fault;
                m_tap->fault = FrameWriteFault::None;  // one frame only
                if (fault == FrameWriteFault::Lost) {
                    ++m_tap->writesFailed;
                    // With Lost nothing at all is forwarded, and a set lineDies kills the line at
                    // once.
                    m_dead = m_tap->lineDies;
                    return 0;
                }
                // For the other faults the frame goes out first, and the flags act on later
                // writes.
                m_dyingAfterEnd = m_tap->lineDies;
                m_failingEnd = fault == FrameWriteFault::SentButFailed;
                m_losingEnquiry = fault == FrameWriteFault::StatusLost;
            }
            return Forward(frame);
        }
        // Reported as sent, so no status request reaches the printer after the chosen frame.
        if (m_losingEnquiry && bytes == std::string(1, kEnq)) {
            m_losingEnquiry = false;
            return 1;
        }
        const int32_t sent = Forward(bytes);
        // The end has already been forwarded, so the printer holds the whole frame before the line
        // dies.
        if (m_dyingAfterEnd && bytes == kPosnetFrameEnd)
            m_dead = true;
        // The end really went out above; only the result the caller sees is spoiled.
        if (m_failingEnd && bytes == kPosnetFrameEnd) {
            m_failingEnd = false;
            ++m_tap->writesFailed;
            return 0;
        }
        return sent;
    }
    YesNo WriteByte(char c) override { return Write(&c, 1); }
    YesNo WriteString(const char* text) override
    {
        return Write(text, static_cast<uint16_t>(std::strlen(text)));
    }
    YesNo Read(void* buffer, uint16_t* count, int32_t timeoutMs) override
    {
        if (m_dead) {
            *count = 0;
            return 0;
        }
        const int32_t result = m_inner->Read(buffer, count, timeoutMs);
        // Adds whatever count the inner read left, whatever its result.
        m_tap->bytesRead += *count;
        return result;
    }
    YesNo ReadByte(char* c, int32_t timeoutMs) override
    {
        uint16_t count = 1;
        return Read(c, &count, timeoutMs);
    }
    uint16_t GetInQueue() override { return m_inner->GetInQueue(); }
    void GetName(CString& name) override { m_inner->GetName(name); }

private:
    bool IsChosen(const std::string& payload) const
    {
        return m_tap->fault != FrameWriteFault::None && payload.find(m_tap->marker) != std::string::npos;
    }
    int32_t Forward(const std::string& bytes)
    {
        return m_inner->Write(bytes.data(), static_cast<uint16_t>(bytes.size()));
    }

    // The wrapper owns the real port and deletes it along with itself.
    std::unique_ptr<IAbstractPort> m_inner;
    PortTap* m_tap;
    std::string m_heldStart;
    bool m_failingEnd = false;     // the chosen frame went out; its end is to report failure
    bool m_losingEnquiry = false;  // the chosen frame went out; the next ENQ is dropped
    bool m_dyingAfterEnd = false;  // the line dies once the chosen frame's end is out
    bool m_dead = false;
};

IAbstractPort* CreateTappedPort(const char* name, const char* settings, int32_t* ok)
{
    // Reached through SetPortCreator: the real port is made as usual and then wrapped.
    return new TappedPort(CreateSerialPort(name, settings, ok), g_tap);
}

}  // namespace

void InstallPortTap(PortTap* tap)
{
    g_tap = tap;
    // A null tap removes the creator, so later ports are plain, while ports made earlier keep
    // their tap pointer.
    SetPortCreator(tap ? CreateTappedPort : nullptr);
}
