// Raw transfers, the status enquiry and the readiness poll.
#include "core/MessageIds.h"
#include "core/PrinterError.h"
#include "drivers/elzab/CElzab.h"
#include "drivers/elzab/ElzabCodec.h"
#include "drivers/elzab/ElzabPause.h"
#include "port/ReplyDeadline.h"

namespace {

// Between two busy answers: the printer is asked again without hammering the line.
constexpr uint32_t kBusyRetryMs = 100;

}  // namespace

// ElzabFrame lays out the four bytes, and their order is whatever ElzabFrame produces.
bool CElzab::SendLong(uint32_t value) { return SendBlock(ElzabFrame().Long(value).Bytes().data(), 4); }

bool CElzab::SendShort(uint16_t value) { return SendBlock(ElzabFrame().Short(value).Bytes().data(), 2); }

bool CElzab::SendByte(uint8_t value) { return SendBlock(&value, 1); }

bool CElzab::SendText(const char* text)
{
    // A null text is converted as an empty one. The size is cast to 16 bits.
    const CString converted = ConvertElzabText(text ? text : "");
    return SendBlock(converted.data(), static_cast<uint16_t>(converted.size()));
}

bool CElzab::SendBlock(const void* bytes, uint16_t length)
{
    // With no port the send fails just as a failed write would.
    return m_port && m_port->Write(bytes, length);
}

bool CElzab::SendEscPair(char first, char second)
{
    const char bytes[3] = {kElzabEsc, first, second};
    return SendBlock(bytes, 3);
}

bool CElzab::SendCommand(char command)
{
    const char bytes[2] = {kElzabEsc, command};
    return SendBlock(bytes, 2);
}

bool CElzab::ReceiveBlock(void* buffer, uint16_t length, int32_t timeoutMs)
{
    uint16_t count = length;
    // count goes in as the wanted length and comes back as the number read, so a short read fails
    // even when Read succeeds.
    return m_port && m_port->Read(buffer, &count, timeoutMs) && count == length;
}

bool CElzab::ReceiveByte(char* byte, int32_t timeoutMs) { return ReceiveBlock(byte, 1, timeoutMs); }

ResultCode CElzab::SendFrame(const CString& bytes)
{
    return SendBlock(bytes.data(), static_cast<uint16_t>(bytes.size())) ? kResultOk
                                                                         : SetLastPrinterError(kMsgNoCommunication);
}

ResultCode CElzab::Command(char command)
{
    // Each command must be answered with ACK. A missing answer or a refusal is explained by
    // CheckStatus.
    return SendCommand(command) ? CheckStatus(1) : SetLastPrinterError(kMsgNoCommunication);
}

ResultCode CElzab::CommandWithData(char command, const CString& data)
{
    const ResultCode result = Command(command);
    if (result == kResultOk)
        return SendFrame(data);
    // When the command went unanswered, its data is still written, so a printer that did take the
    // command receives the rest. When the printer refused the command, its data is not sent.
    if (GetLastPrinterError() == kMsgNoCommunication)
        SendBlock(data.data(), static_cast<uint16_t>(data.size()));
    return result;
}

ResultCode CElzab::Query(char command, uint16_t length, CString& reply)
{
    const ResultCode result = Command(command);
    if (result != kResultOk)
        return result;
    // The buffer is sized with NULs before the read fills it in place.
    reply.assign(length, '\0');
    return ReceiveBlock(&reply[0], length, kElzabReplyTimeoutMs) ? kResultOk
                                                                 : SetLastPrinterError(kMsgNoCommunication);
}

// Noise read as a refusal would be told as a status the printer never gave, and a
// printed receipt's closing reported as failed.
bool CElzab::ReceiveAnswer(char* answer)
{
    // Bytes other than ACK and NAK are skipped until one arrives or the single deadline passes.
    // Each read is capped to the time that is left.
    const CReplyDeadline deadline(kElzabReplyTimeoutMs, 0);
    while (!deadline.Passed() && ReceiveByte(answer, deadline.Cap(kElzabReplyTimeoutMs)))
        if (*answer == kElzabAck || *answer == kElzabNak)
            return true;
    return false;
}

ResultCode CElzab::ReadStatusByte(char command, uint8_t* value)
{
    char answer = 0, status = 0;
    // A NAK to the status query itself counts as no communication, as a missing byte does.
    if (!SendCommand(command) || !ReceiveAnswer(&answer) || answer == kElzabNak ||
        !ReceiveByte(&status, kElzabReplyTimeoutMs))
        return SetLastPrinterError(kMsgNoCommunication);
    *value = static_cast<uint8_t>(status);
    return kResultOk;
}

// A set bit of status byte 1 is reported without asking for byte 2: the first fault
// stays the one told, and no answer is left unread on the line.
ResultCode CElzab::CheckStatus(int32_t expectAck)
{
    if (expectAck) {
        char answer = 0;
        if (!ReceiveAnswer(&answer))
            return SetLastPrinterError(kMsgNoCommunication);
        // A NAK falls through to the status bytes, which give the reason for the refusal.
        if (answer == kElzabAck)
            return kResultOk;
    }
    for (const char command : {ElzabCmd::kStatus1, ElzabCmd::kStatus2}) {
        uint8_t value = 0;
        const ResultCode result = ReadStatusByte(command, &value);
        if (result != kResultOk)
            return result;
        const int32_t message = ElzabStatusMessage(command == ElzabCmd::kStatus1 ? 1 : 2, value);
        if (message != 0)
            return SetLastPrinterError(message);
    }
    // A NAK with no status bit set is reported as printer-not-ready. When no ACK was expected,
    // clean status bytes mean success.
    return expectAck ? SetLastPrinterError(kMsgPrinterNotReady) : kResultOk;
}

// Busy answers and missing ones share one budget: ten times the poll's time-out.
ResultCode CElzab::WaitUntilReady()
{
    CBusyScope busy(m_parentWindow);
    busy.SetText(kMsgBusyWait);
    int32_t missing = 0;
    uint32_t busyWaited = 0;
    // The busy answers share one limit with the missing answers. Each busy answer adds 100 ms, so
    // the pauses between polls stop once the limit is reached.
    const uint32_t budget = kElzabMissingReadyReplies * kElzabReadyTimeoutMs;
    while (missing < kElzabMissingReadyReplies && busyWaited < budget) {
        char answer = 0;
        if (!SendCommand(ElzabCmd::kReadiness))
            return SetLastPrinterError(kMsgNoCommunication);
        if (!ReceiveByte(&answer, kElzabReadyTimeoutMs))
            ++missing;
        else if ((answer & 0x01) == 0)
            return kResultOk;
        else {
            ElzabPause(kBusyRetryMs);
            busyWaited += kBusyRetryMs;
        }
    }
    // Running out of either limit also returns kResultOk.
    return kResultOk;
}
