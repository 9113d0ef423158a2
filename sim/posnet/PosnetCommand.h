#pragma once
// A Posnet command as the device reads it from a frame's payload:
//   [param {";" param}] ("#" | "$") letter text [check]
// e.g. "2;1$h" "Line" CR "A5": params 2 and 1, name "$h", text "Line" CR, check "A5".
#include <cstdint>
#include <string>
#include <vector>

struct PosnetCommand {
    std::vector<std::string> params;
    std::string name;  // "#s", "$l", ...
    std::string text;  // Windows-1250 (the printer's letters decoded)

    // The name alone, and the first parameter with the name ("0$e"): what a fault names.
    bool Matches(const std::string& key) const;
    // The parameter as a number; false when missing or not plain digits.
    bool Number(size_t index, int32_t* value) const;
};

enum class PosnetPayload { Command, BadCheck, Unknown };

// Every command but the status query "#s" and the display text "2$d" ends in a check.
bool PosnetPayloadHasCheck(const std::string& payload);

PosnetPayload ParsePosnetPayload(const std::string& payload, PosnetCommand* command);

// "a" CR "b" CR → {"a", "b", ""}: every separator ends a field.
std::vector<std::string> SplitFields(const std::string& text, char separator);
