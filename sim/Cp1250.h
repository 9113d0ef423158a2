#pragma once
// Windows-1250 bytes as UTF-8, for the readable outputs of the simulators.
#include <string>

std::string Cp1250ToUtf8(const std::string& text);
