#pragma once
// Posnet frames: ESC 'P', payload, optional two-digit check, ESC '\'. Only framing lives
// here; the simulator reads frames with its own code.
#include <cstddef>
#include <vector>

#include "core/Types.h"

constexpr char kEsc = '\x1B';
constexpr char kEnq = '\x05';
const char* const kPosnetFrameStart = "\x1BP";
const char* const kPosnetFrameEnd = "\x1B\\";

// Windows-1250 Polish letters to the printer's Mazovia codes; other bytes unchanged.
CString ConvertPosnetText(const CString& windowsText);

// 0xFF XOR every byte of the (converted) payload, as two uppercase hex digits.
CString ComputePosnetCheck(const CString& convertedPayload);

// The one frame builder: a payload given in Windows-1250 as the printer reads it, cut
// in the pieces it goes to the port in (start, converted payload, the check when asked
// for, end).
std::vector<CString> BuildPosnetFrameParts(const CString& payload, bool withCheck);

// The same frame in one piece.
CString BuildPosnetFrame(const CString& payload, bool withCheck);

bool HasPosnetFrameEnd(const CString& text);

enum class FrameScan { Complete, NeedMore, Invalid };

// Looks at the start of data for one frame. Complete: *consumed covers the frame and
// *payload is what stood between the markers. Invalid: *consumed bytes are not the start
// of a frame and should be dropped. NeedMore: nothing consumed.
FrameScan ScanPosnetFrame(const char* data, size_t length, size_t* consumed, CString* payload);

// Splits a payload that ends in a check; false when it is too short or the check is wrong.
bool SplitPosnetCheck(const CString& payloadWithCheck, CString* payload);
