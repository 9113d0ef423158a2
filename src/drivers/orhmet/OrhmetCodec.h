#pragma once
// Orhmet frames: STX, text, ETX, no check. Every command is answered by two short frames
// (STX, two-character code, ETX): the device state ("I" code) and, after the command's
// data, the completion message ("D" code). Only framing lives here.
#include <cstddef>

#include "core/Types.h"

constexpr char kOrhmetStx = '\x02';
constexpr char kOrhmetEtx = '\x03';
constexpr size_t kOrhmetShortReplyLength = 4;
// No data reply is longer; a stream without ETX stops here instead of growing.
constexpr size_t kOrhmetMaxDataLength = 256;

CString BuildOrhmetFrame(const CString& text);

// A short reply:
//   offset 0    1..2   3
//          STX  code   ETX
// false when the four bytes are not framed so.
bool ParseOrhmetShortReply(const CString& bytes, CString* code);

// A refused command that would return data sends its completion message in place of it:
// a data reply of "D" and a hexadecimal digit other than "1".
bool IsOrhmetRefusal(const CString& data);
