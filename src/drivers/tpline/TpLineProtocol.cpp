// Frames out, status and data replies in, statuses to messages.
#include <algorithm>

#include "core/MessageIds.h"
#include "core/PrinterError.h"
#include "drivers/tpline/CTPLine.h"
#include "drivers/tpline/TpLineCodec.h"
#include "drivers/tpline/TpLineErrors.h"
#include "port/ReplyDeadline.h"

namespace {

// Stale bytes (a reply that came too late, line noise) are read away before a frame, so
// they cannot pass for its answer; a line that never stops talking is not waited out.
constexpr uint16_t kMaxStaleBytes = 1024;
// A read of no time at all takes nothing, even of bytes already waiting; one millisecond
// takes what has come.
constexpr int32_t kDrainReadMs = 1;
// A line that has said nothing for this long has no more answers under way.
constexpr int32_t kQuietMs = 200;

// Reads count bytes into out within what is left of the reply's time.
bool ReadWithin(IAbstractPort& port, char* out, uint16_t count, const CReplyDeadline& deadline, int32_t timeoutMs)
{
    if (deadline.Passed())
        return false;
    uint16_t got = count;
    return port.Read(out, &got, deadline.Cap(timeoutMs)) && got == count;
}

}  // namespace

uint8_t CTPLine::ComputeChecksum(uint8_t code, const CString& data) { return TpLineChecksum(code, data); }

ResultCode CTPLine::MapStatus(uint8_t status)
{
    return status == 0 ? kResultOk : SetLastPrinterError(TpLineStatusMessageId(status));
}

void CTPLine::DrainInput()
{
    char stale[64];
    for (uint16_t drained = 0; drained < kMaxStaleBytes;) {
        uint16_t count = std::min<uint16_t>(m_port->GetInQueue(), sizeof stale);
        if (count == 0)
            return;
        m_port->Read(stale, &count, kDrainReadMs);
        if (count == 0)
            return;
        drained = static_cast<uint16_t>(drained + count);
    }
}

void CTPLine::WaitForQuietLine()
{
    char stale = 0;
    for (uint16_t count = 0; m_port && count < kMaxStaleBytes && m_port->ReadByte(&stale, kQuietMs); ++count) {
    }
}

bool CTPLine::WriteFrame(uint8_t code, const CString& data)
{
    // The check goes by the driver's own ComputeChecksum; the codec's is the same sum.
    std::vector<CString> parts = BuildTpLineFrameParts(code, data);
    parts.back() = CString(1, static_cast<char>(ComputeChecksum(code, data)));
    for (const CString& part : parts)
        if (!m_port->Write(part.data(), static_cast<uint16_t>(part.size())))
            return false;
    return true;
}

ResultCode CTPLine::SendFrame(uint8_t code, const CString& data, int32_t timeoutMs)
{
    if (!m_port)
        return SetLastPrinterError(kMsgNoCommunication);
    DrainInput();
    CString status;
    if (!WriteFrame(code, data) || !ReceiveReply(status, 1, timeoutMs))
        return SetLastPrinterError(kMsgNoCommunication);
    return MapStatus(static_cast<uint8_t>(status[0]));
}

bool CTPLine::ReceiveReply(CString& reply, uint16_t length, int32_t timeoutMs)
{
    if (!m_port)
        return false;
    const CReplyDeadline deadline(timeoutMs, length + kTpLineReplyFrame);
    char lead = 0, trail = 0;
    reply.assign(length, '\0');
    return ReadWithin(*m_port, &lead, 1, deadline, timeoutMs) &&
                   (length == 0 || ReadWithin(*m_port, &reply[0], length, deadline, timeoutMs)) &&
                   ReadWithin(*m_port, &trail, 1, deadline, timeoutMs);
}

ResultCode CTPLine::Query(uint8_t code, const CString& data, uint16_t length, CString& reply)
{
    const ResultCode result = SendFrame(code, data, kTpLineTimeoutMs);
    if (result != kResultOk)
        return result;
    return ReceiveReply(reply, length, kTpLineTimeoutMs) ? kResultOk : SetLastPrinterError(kMsgNoCommunication);
}
