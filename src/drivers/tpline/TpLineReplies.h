#pragma once
// What a TP Line printer sends back after the status: the data bytes of the second reply,
// lead and trail already taken off.
#include <array>
#include <cstdint>

#include "core/DateTime.h"
#include "core/Types.h"

constexpr uint16_t kTpLineClockLength = 7;
constexpr uint16_t kTpLineIdentificationLength = 13;
constexpr uint16_t kTpLineIdentificationText = 10;  // of the 13 bytes, the text
constexpr uint16_t kTpLineSerialNumberLength = 24;
constexpr uint16_t kTpLineRecordNumberLength = 1;
constexpr uint16_t kTpLineRateRecordLength = 10;
constexpr int32_t kTpLineGroupCount = 6;  // A to F
constexpr int32_t kTpLineUnusedGroup = -1;

// +0 day +1 month +2 year (two digits: below 90 is 20xx) +3 unused +4 hour +5 minute
// +6 second, all BCD. False when a field is no BCD or out of its range (the day within
// its month).
bool ParseTpLineClock(const CString& reply, DateTime* moment);

// The first maxLength bytes, up to a zero byte.
CString TpLineReplyText(const CString& reply, size_t maxLength);

// +0..+2 not read  +3..+8 the rates of A to F, BCD percent, FF for a group not used
// (counted from 0, as the item record's offsets are)  +9 not read.
// False when a rate byte is neither BCD nor FF.
bool ParseTpLineRateRecord(const CString& reply, std::array<int32_t, kTpLineGroupCount>* rates);
