#pragma once
// What every simulator's command line reads the same way: fields, counts, hex bytes, the
// refusal text, and the faults of the line (silence, silence:N, garbage[:HEX],
// disconnect:K, lose-byte).
#include <cstdint>
#include <string>
#include <vector>

#include "sim/LineFaults.h"

std::vector<std::string> SplitText(const std::string& text, char separator);
// Digits only (at most 9), at most limit.
bool ParseCount(const std::string& text, int32_t limit, int32_t* value);
// Pairs of hex digits, at least one.
bool ParseHex(const std::string& text, std::string* bytes);
// False, with *error (when given) naming text and why.
bool Refuse(const std::string& text, const std::string& why, std::string* error);
// A line fault given as its fields applied to faults; false when the fields name none.
bool ApplyLineFaultText(const std::vector<std::string>& fields, LineFaults& faults);
