#include "drivers/elemis/CElemisFrame.h"

#include <algorithm>

#include "core/MessageIds.h"
#include "drivers/elemis/ElemisCodec.h"
#include "drivers/elemis/ElemisCommands.h"

namespace {

constexpr uint16_t kMaxBlock = 999;
// No reply is longer; a stream without a frame end stops here instead of growing.
constexpr size_t kMaxReply = 1000;

}  // namespace

bool CElemisFrame::Fail(int32_t error)
{
    Error = error;
    return false;
}

bool CElemisFrame::Send()
{
    Sequence = NextElemisSequence();
    const CString frame = BuildElemisFrame(Sequence, Code, Payload);
    if (!Port || frame.size() > UINT16_MAX || !Port->Write(frame.data(), static_cast<uint16_t>(frame.size())))
        return Fail(kMsgNoCommunication);
    Sequence = NextElemisSequence();
    return true;
}

bool CElemisFrame::ReadMore(CString& bytes, const CReplyDeadline& deadline, bool first)
{
    const int32_t left = deadline.Cap(deadline.TotalMs());
    if (left == 0)
        return false;
    uint16_t wanted = 1;
    int32_t wait = left;
    if (first && ReadMode == kElemisReadBlock && BlockLength > 1)
        wanted = static_cast<uint16_t>(std::min<int32_t>(BlockLength, kMaxBlock));
    else if (first && ReadMode == kElemisReadUpTo999) {
        wanted = kMaxBlock;
        wait = std::min(left, std::max(BlockTimeout, 0));
    }
    char buffer[kMaxBlock];
    uint16_t count = wanted;
    Port->Read(buffer, &count, wait);
    count = std::min(count, wanted);
    bytes.append(buffer, count);
    return count > 0;
}

// Bytes before the frame's opening delimiter make it corrupt; a block read past its end
// keeps only the frame. The check byte is not escaped: a check of 0xC0 ends the frame on
// two delimiters, and the first one read is the check.
bool CElemisFrame::TakeFrame(CString& bytes, size_t frameLength, const CReplyDeadline& deadline, ElemisReply* reply)
{
    const CString frame = bytes.substr(0, frameLength);
    if (ParseElemisFrame(frame, reply))
        return true;
    if (!ElemisCheckMayBeDelimiter(frame))
        return false;
    if (bytes.size() == frameLength)
        ReadMore(bytes, deadline, false);
    return bytes.size() > frameLength && bytes[frameLength] == kElemisDelimiter &&
           ParseElemisFrame(frame + kElemisDelimiter, reply);
}

bool CElemisFrame::Receive(int32_t timeoutMs)
{
    Payload.clear();
    Code.clear();
    Error = 0;
    Sequence = 0;
    if (!Port)
        return Fail(kMsgNoCommunication);
    const CReplyDeadline deadline(timeoutMs, BlockLength);
    CString bytes;
    size_t length = 0;
    for (bool first = true; (length = ElemisFrameLength(bytes)) == 0; first = false)
        if (bytes.size() >= kMaxReply || !ReadMore(bytes, deadline, first))
            return Fail(kMsgNoCommunication);
    ElemisReply reply;
    if (!TakeFrame(bytes, length, deadline, &reply))
        return Fail(kMsgElemisCorruptFrame);
    Sequence = reply.sequence;
    Code = reply.code;
    Payload = reply.payload;
    if (Code == kElemisRefused)
        return Fail(ElemisErrorMessageId(Payload));
    return Code == kElemisDone || Code == kElemisPrinted ? true : Fail(kMsgElemisCorruptFrame);
}
