#pragma once
// The printer's side of the line: where a frame the host sends begins and ends. The
// printer knows how much data each of its commands carries; an item record and a header
// line say their own length, in their BCD length byte.
//   1B 43 code data check
#include <cstddef>
#include <cstdint>
#include <string>

enum class TpLineScan {
    NeedMore,  // a frame has begun and is not complete yet
    Noise,     // bytes before a frame's start: *consumed of them
    Frame,     // a whole frame of *consumed bytes
};

struct TpLineFrame {
    uint8_t code = 0;
    std::string data;
    bool checkOk = false;
    bool known = false;  // a command this printer has
};

TpLineScan ScanTpLineFrame(const std::string& bytes, size_t* consumed, TpLineFrame* frame);

// The data length of a known command from the bytes of its data seen so far; -1 while
// its length byte has not come, or for an unknown command (it carries no data then).
int32_t TpLineDataLength(uint8_t code, const std::string& data, bool* known);

// The packed-BCD byte's value, or -1 when a nibble is no digit.
int32_t SimBcd(uint8_t byte);
uint8_t SimToBcd(int32_t value);
