#pragma once
// The printer's device states and completion messages as the module's message ids.
#include <cstdint>

#include "core/Types.h"

constexpr int32_t kOrhmetStateReady = 0;
constexpr int32_t kOrhmetDone = 0;

// A completion message ("D" and a digit) where a device state ("I" and a digit) belongs.
inline bool IsOrhmetCompletion(const CString& code) { return !code.empty() && code[0] == 'D'; }

// The message of a device state ("I1" ready: 0); unknown codes 57686.
int32_t OrhmetStateMessageId(const CString& code);

// The message of a completion after command ("D1" done: 0): the command's own rows, then
// the general ones; unknown codes 57686.
int32_t OrhmetCompletionMessageId(const CString& command, const CString& code);
