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

    // Bytes before the STX are the tail of a garbled earlier reply, which may still have been
    // on its way when the input was discarded: they answer nothing, so they are skipped.
    bool Start()
    {
        char byte = 0;
        while (Next(&byte))
            if (byte == kOrhmetStx)
                return true;
        return false;
    }

private:
    IAbstractPort& m_port;
    int32_t m_timeoutMs;
    CReplyDeadline m_deadline;
};

}  // namespace

bool COrhmet::SendFrame(const CString& text)
{
    if (!m_port || !m_port->WriteByte(kOrhmetStx))
        return false;
    if (!text.empty() && !m_port->Write(text.data(), static_cast<uint16_t>(text.size())))
        return false;
    return m_port->WriteByte(kOrhmetEtx);
}

bool COrhmet::ReadShortReply(CString* code, int32_t timeoutMs)
{
    if (!m_port)
        return false;
    ReplyReader reader(*m_port, timeoutMs, static_cast<int32_t>(kOrhmetShortReplyLength));
    if (!reader.Start())
        return false;
    CString bytes(1, kOrhmetStx);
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
    if (!reader.Start())
        return false;
    data->clear();
    char byte = 0;
    while (data->size() <= kOrhmetMaxDataLength && reader.Next(&byte)) {
        if (byte == kOrhmetEtx)
            return true;
        *data += byte;
    }
    return false;
}

ResultCode COrhmet::TranslateState(const CString& code)
{
    const int32_t id = OrhmetStateMessageId(code);
    return id == kOrhmetStateReady ? kResultOk : SetLastPrinterError(id);
}

ResultCode COrhmet::TranslateCompletion(const CString& command, const CString& code)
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

ResultCode COrhmet::Exchange(const char* command, const std::optional<CString>& data, std::vector<CString>* replies,
                          size_t replyCount, int32_t completionMs)
{
    DiscardInput();
    m_dataSent = false;
    CString code;
    if (!SendCommand(command, &code))
        return SetLastPrinterError(kMsgNoCommunication);
    const ResultCode result = TranslateState(code);
    if (result != kResultOk)
        return result;
    if (data && !(m_dataSent = SendFrame(*data)))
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

// A printer still awaiting the data of a command whose answer was lost takes the next
// frame for that data and answers it with a completion message (no command frame is valid
// data); it takes the frame again as a command.
bool COrhmet::SendCommand(const char* command, CString* state)
{
    if (!SendFrame(command) || !ReadShortReply(state, kOrhmetReplyTimeoutMs))
        return false;
    if (!IsOrhmetCompletion(*state))
        return true;
    return SendFrame(command) && ReadShortReply(state, kOrhmetReplyTimeoutMs);
}

ResultCode COrhmet::RunOperation(int32_t busyText, const char* command, const std::optional<CString>& data,
                              std::vector<CString>* replies, size_t replyCount, int32_t completionMs)
{
    const ResultCode result = OpenPort();
    if (result != kResultOk)
        return result;
    CBusyScope busy(m_parentWindow);
    busy.SetText(busyText);
    return Exchange(command, data, replies, replyCount, completionMs);
}
