#pragma once
// Elemis GIGA frames, both directions. Only framing lives here: no commands, no port.
//
//   offset  0    1    2  3    4  5   6 .. 5+n          6+n    7+n
//           C0   seq  AA 55   code   payload (escaped)  check  C0
//
// The check is 255 minus the 8-bit sum of the bytes from the sequence to the last
// payload byte as sent (escaped).
#include <cstddef>
#include <cstdint>

#include "core/Types.h"

constexpr char kElemisDelimiter = '\xC0';
constexpr size_t kElemisMinFrame = 8;

// The process-wide sequence: 1 to 99, then 1 again. Each call takes the next number.
uint8_t NextElemisSequence();
// Back to the state at module load (tests).
void ResetElemisSequence();

// 0xC0 → DB DC and 0xDB → DB DD; Unescape undoes that (a lone DB stays as it is).
CString EscapeElemis(const CString& payload);
CString UnescapeElemis(const CString& escaped);
uint8_t ElemisChecksum(const CString& bytes);

CString BuildElemisFrame(uint8_t sequence, const CString& code, const CString& payload);

// The length of the first whole frame in bytes, counted from the start (any bytes before
// its opening delimiter included), or 0 while it is incomplete. A frame runs from its
// opening 0xC0 to the next 0xC0; two delimiters in a row are an end and a start.
size_t ElemisFrameLength(const CString& bytes);

struct ElemisReply {
    uint8_t sequence = 0;
    CString code;
    CString payload;  // unescaped
};

// True when the frame's last delimiter may be its check byte: the check of the bytes
// before it is 0xC0 (the frame's real end is then the next byte).
bool ElemisCheckMayBeDelimiter(const CString& frame);

// False for anything but one well-formed frame with a right check.
bool ParseElemisFrame(const CString& frame, ElemisReply* reply);
