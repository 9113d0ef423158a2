// Frames out, replies and status bytes in, device errors to messages.
#include <algorithm>

#include "core/MessageIds.h"
#include "core/PrinterError.h"
#include "drivers/posnet/CPosnet.h"
#include "drivers/posnet/PosnetCodec.h"
#include "drivers/posnet/PosnetErrors.h"
#include "drivers/posnet/PosnetReplies.h"
#include "port/ReplyDeadline.h"

namespace {

// Reading modes ("Odczyt transmisji blokowo"): anything else is byte by byte.
constexpr int32_t kBlockThenBytes = 1;
constexpr int32_t kOneBlock = 2;
constexpr uint16_t kMaxBlock = 999;
// No reply is longer; a stream without a frame end stops here instead of growing.
constexpr size_t kMaxReplyLength = 1000;

// Appends what arrives within the time-out; the number of bytes that came.
uint16_t AppendRead(IAbstractPort& port, CString& reply, uint16_t wanted, int32_t timeoutMs)
{
    char buffer[kMaxBlock];
    uint16_t count = std::min(wanted, kMaxBlock);
    port.Read(buffer, &count, timeoutMs);
    count = std::min(count, kMaxBlock);
    reply.append(buffer, count);
    return count;
}

}  // namespace

CString CPosnet::ComputeCheck(const CString& convertedPayload) { return ComputePosnetCheck(convertedPayload); }

bool CPosnet::SendControlByte(char byte) { return m_port && m_port->WriteByte(byte); }

bool CPosnet::SendFrame(const CString& payload, bool withCheck)
{
    if (!m_port)
        return false;
    for (const CString& part : BuildPosnetFrameParts(payload, withCheck))
        if (!m_port->WriteString(part.c_str()))
            return false;
    return true;
}

bool CPosnet::ReceiveByte(char* byte, int32_t timeoutMs)
{
    return m_port && m_port->ReadByte(byte, timeoutMs);
}

bool CPosnet::ReceiveStatusByte(char* byte, int32_t timeoutMs)
{
    // Noise taken for a refusal would send a printed receipt's closing down as failed.
    const CReplyDeadline deadline(timeoutMs, 1);
    while (!deadline.Passed() && ReceiveByte(byte, deadline.Cap(timeoutMs)))
        if (IsPosnetStatusByte(static_cast<uint8_t>(*byte)))
            return true;
    return false;
}

bool CPosnet::ReceiveReply(CString& reply, int32_t expectedLength)
{
    if (!m_port)
        return false;
    reply.clear();
    IAbstractPort& port = *m_port;
    const int32_t mode = Params().GetBlockRead();
    if (mode == kOneBlock) {
        AppendRead(port, reply, kMaxBlock, Params().GetBlockReadTimeout());
        return HasPosnetFrameEnd(reply);
    }
    const CReplyDeadline deadline(kPosnetReplyTimeoutMs, expectedLength);
    if (mode == kBlockThenBytes && expectedLength > 1)
        AppendRead(port, reply, static_cast<uint16_t>(std::min<int32_t>(expectedLength, kMaxBlock)),
                   deadline.Cap(kPosnetReplyTimeoutMs));
    // Then a byte at a time up to the frame end. A byte that does not come in time ends
    // the wait: waiting on for the rest of the 1,000 bytes would hold the caller for hours.
    while (!HasPosnetFrameEnd(reply) && reply.size() < kMaxReplyLength && !deadline.Passed())
        if (AppendRead(port, reply, 1, deadline.Cap(kPosnetReplyTimeoutMs)) == 0)
            break;
    return HasPosnetFrameEnd(reply);
}

bool CPosnet::SendPreamble() { return SendFrame(kPosnetPreamble, true); }

ResultCode CPosnet::WaitForStatus(uint8_t* status, int32_t timeoutMs)
{
    char byte = 0;
    if (!SendControlByte(kEnq) || !ReceiveStatusByte(&byte, timeoutMs))
        return SetLastPrinterError(kMsgNoCommunication);
    if (IsPosnetStatusOk(static_cast<uint8_t>(byte))) {
        *status = static_cast<uint8_t>(byte);
        return kResultOk;
    }
    CString reply;
    if (!SendFrame(kPosnetStatusQuery, false) || !ReceiveReply(reply, Model().errorReplyLength))
        return SetLastPrinterError(kMsgNoCommunication);
    return MapErrorReply(reply, status);
}

ResultCode CPosnet::MapDeviceError(uint8_t code) { return SetLastPrinterError(PosnetErrorMessageId(code)); }

int32_t CPosnet::CountVatRates(const CString& reply) { return CountPosnetVatRates(reply); }

ResultCode CPosnet::MapErrorReply(const CString& reply, uint8_t* status)
{
    uint8_t code = 0;
    if (!ParsePosnetErrorCode(reply, &code))
        return SetLastPrinterError(kMsgUnknownError);
    *status = code;
    return MapDeviceError(code);
}

ResultCode CPosnet::SendAndWait(const CString& payload, bool withCheck, int32_t waitMs)
{
    if (!SendFrame(payload, withCheck))
        return SetLastPrinterError(kMsgNoCommunication);
    uint8_t status = 0;
    return WaitForStatus(&status, waitMs);
}

ResultCode CPosnet::QueryReply(const CString& payload, bool withCheck, int32_t expectedLength, CString& reply)
{
    if (!SendFrame(payload, withCheck) || !ReceiveReply(reply, expectedLength))
        return SetLastPrinterError(kMsgNoCommunication);
    return kResultOk;
}

ResultCode CPosnet::QueryWithStatus(const CString& payload, bool withCheck, int32_t expectedLength, CString& reply)
{
    const ResultCode result = QueryReply(payload, withCheck, expectedLength, reply);
    if (result != kResultOk)
        return result;
    uint8_t status = 0;
    return WaitForStatus(&status, kPosnetStatusTimeoutMs);
}
