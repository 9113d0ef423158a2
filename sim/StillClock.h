#pragma once
// "--clock YYYYMMDDhhmmss" of every family: the printer's clock standing still at a local
// moment, so rolls and wire logs repeat from run to run.
#include <cstdint>
#include <functional>
#include <string>

// False (and *now untouched) for text that is not 14 digits of a real moment.
bool ParseStillClock(const std::string& text, std::function<int64_t()>* now);
