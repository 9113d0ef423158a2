#pragma once
// The TP Line frame, host to printer:
//   +0    +1    +2     +3 .. +3+n-1   +3+n
//   1B    43    code   data (n bytes) check
// check = sum over every byte before it of (byte + its position), modulo 256.
// The printer answers every frame with a framed reply whose one byte is the status:
//   lead  status  trail   (lead and trail carry nothing the host needs)
// and a command that returns data sends a second framed reply: lead, n data bytes, trail.
#include <cstdint>
#include <vector>

#include "core/Types.h"

constexpr char kTpLineEsc = '\x1B';
constexpr char kTpLineFrameMark = 'C';
constexpr uint16_t kTpLineReplyFrame = 2;  // lead and trail around a reply's bytes

uint8_t TpLineChecksum(uint8_t code, const CString& data);
// The pieces the driver writes, one write each: ESC, 'C', the code, the data (when there
// is any), the check.
std::vector<CString> BuildTpLineFrameParts(uint8_t code, const CString& data);
// The same bytes in one piece.
CString BuildTpLineFrame(uint8_t code, const CString& data = CString());

// Packed BCD: two decimal digits a byte, the first in the high nibble.
char TpLineBcd(int32_t value);  // 0..99
// The byte's two digits; -1 when a nibble is no digit.
int32_t TpLineFromBcd(char byte);
// digits (decimal digits only) right-aligned and zero-filled into byteCount bytes;
// false when they do not fit or hold anything but digits.
bool PackTpLineDigits(const CString& digits, int32_t byteCount, CString* out);
