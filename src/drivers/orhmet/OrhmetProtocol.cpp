// Frames out, short and data replies in, codes to messages.
#include <algorithm>

#include "core/MessageIds.h"
#include "core/PrinterError.h"
#include "drivers/orhmet/COrhmet.h"
#include "drivers/orhmet/OrhmetCodec.h"
#include "drivers/orhmet/OrhmetErrors.h"
#include "port/ReplyDeadline.h"

namespace {

// Reads byte by byte, each read within the reply's time-out, the whole reply within the
// shared deadline.
class ReplyReader {
public:
    ReplyReader(IAbstractPort& port, int32_t timeoutMs, int32_t expectedBytes)
        : m_port(port), m_timeoutMs(timeoutMs), m_deadline(timeoutMs, expectedBytes)
    {
    }

    bool Next(char* byte)
    {
        const int32_t timeoutMs = m_deadline.Cap(m_timeoutMs);
        return timeoutMs > 0 && m_port.ReadByte(byte, timeoutMs) != 0;
    }

private:
    IAbstractPort& m_port;
    int32_t m_timeoutMs;
    CReplyDeadline m_deadline;
};

}  // namespace

int32_t COrhmet::SendFrame(const CString& text)
{
    if (!m_port || !m_port->WriteByte(kOrhmetStx))
        return 0;
    if (!text.empty() && !m_port->Write(text.data(), static_cast<uint16_t>(text.size())))
        return 0;
    return m_port->WriteByte(kOrhmetEtx) ? 1 : 0;
}

bool COrhmet::ReadShortReply(CString* code, int32_t timeoutMs)
{
    if (!m_port)
        return false;
    ReplyReader reader(*m_port, timeoutMs, static_cast<int32_t>(kOrhmetShortReplyLength));
    CString bytes;
    char byte = 0;
    while (bytes.size() < kOrhmetShortReplyLength && reader.Next(&byte))
        bytes += byte;
    return ParseOrhmetShortReply(bytes, code);
}

bool COrhmet::ReadDataReply(CString* data)
{
    if (!m_port)
        return false;
    ReplyReader reader(*m_port, kOrhmetReplyTimeoutMs, static_cast<int32_t>(kOrhmetMaxDataLength));
    char byte = 0;
    if (!reader.Next(&byte) || byte != kOrhmetStx)
        return false;
    data->clear();
    while (data->size() <= kOrhmetMaxDataLength && reader.Next(&byte)) {
        if (byte == kOrhmetEtx)
            return true;
        *data += byte;
    }
    return false;
}

int32_t COrhmet::TranslateState(const CString& code)
{
    const int32_t id = OrhmetStateMessageId(code);
    return id == kOrhmetStateReady ? kResultOk : SetLastPrinterError(id);
}

int32_t COrhmet::TranslateCompletion(const CString& command, const CString& code)
{
    const int32_t id = OrhmetCompletionMessageId(command, code);
    return id == kOrhmetDone ? kResultOk : SetLastPrinterError(id);
}

void COrhmet::DiscardInput()
{
    // What is still waiting (the rest of a garbled reply) answers no command sent later.
    char buffer[64];
    for (uint16_t waiting = m_port ? m_port->GetInQueue() : 0; waiting > 0; waiting = m_port->GetInQueue()) {
        uint16_t count = std::min<uint16_t>(waiting, sizeof buffer);
        if (!m_port->Read(buffer, &count, 1) || count == 0)
            return;
    }
}

int32_t COrhmet::Exchange(const char* command, const std::optional<CString>& data, std::vector<CString>* replies,
                          size_t replyCount, int32_t completionMs)
{
    DiscardInput();
    CString code;
    if (!SendFrame(command) || !ReadShortReply(&code, kOrhmetReplyTimeoutMs))
        return SetLastPrinterError(kMsgNoCommunication);
    const int32_t result = TranslateState(code);
    if (result != kResultOk)
        return result;
    if (data && !SendFrame(*data))
        return SetLastPrinterError(kMsgNoCommunication);
    for (size_t i = 0; i < replyCount; ++i) {
        CString reply;
        if (!ReadDataReply(&reply))
            return SetLastPrinterError(kMsgNoCommunication);
        if (IsOrhmetRefusal(reply))
            return TranslateCompletion(command, reply);
        if (replies)
            replies->push_back(reply);
    }
    if (!ReadShortReply(&code, completionMs))
        return SetLastPrinterError(kMsgNoCommunication);
    return TranslateCompletion(command, code);
}

int32_t COrhmet::RunOperation(int32_t busyText, const char* command, const std::optional<CString>& data,
                              std::vector<CString>* replies, size_t replyCount, int32_t completionMs)
{
    const int32_t result = OpenPort();
    if (result != kResultOk)
        return result;
    CBusyScope busy(m_parentWindow);
    busy.SetText(busyText);
    return Exchange(command, data, replies, replyCount, completionMs);
}
