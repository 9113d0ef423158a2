#pragma once
// One command's record: what goes out, what came back, and how the reply is read.
#include <cstdint>

#include "core/MessageIds.h"
#include "core/Types.h"
#include "drivers/elemis/ElemisCodec.h"
#include "port/IAbstractPort.h"
#include "port/ReplyDeadline.h"

// Reading modes ("Odczyt transmisji blokowo"): anything else is byte by byte.
constexpr int32_t kElemisReadBlock = 1;
constexpr int32_t kElemisReadUpTo999 = 2;

struct CElemisFrame {
    CString Payload;
    CString Code;  // two characters
    IAbstractPort* Port = nullptr;  // not owned
    int32_t Error = 0;              // message id of the last failure
    uint8_t Sequence = 0;           // last number used or read
    int32_t ReadMode = 0;
    int32_t BlockLength = 0;   // mode 1: the expected reply length
    int32_t BlockTimeout = 0;  // mode 2: milliseconds

    CElemisFrame() = default;
    CElemisFrame(IAbstractPort* port, const CString& code, const CString& payload = CString())
        : Payload(payload), Code(code), Port(port)
    {
    }

    // Frames Code and Payload and writes them; false with Error 57649 when that fails.
    bool Send();
    // Reads one reply within timeoutMs and a little per expected byte (the whole of it,
    // CReplyDeadline): Code and Payload, or false with
    // Error set (57649 nothing or not all came, 57870 corrupt, a device error for "E0").
    bool Receive(int32_t timeoutMs);

private:
    bool Fail(int32_t error);
    // The frame at the start of bytes (whose first frameLength bytes end on a delimiter).
    bool TakeFrame(CString& bytes, size_t frameLength, const CReplyDeadline& deadline, ElemisReply* reply);
    // Reads more of the reply into bytes; false when nothing came before the deadline.
    bool ReadMore(CString& bytes, const CReplyDeadline& deadline, bool first);
};
