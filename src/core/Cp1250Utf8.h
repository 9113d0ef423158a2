#pragma once
// Windows-1250 (the module's texts) to and from UTF-8 (files, terminals, arguments).
// Self-contained: the command-line host compiles it without the rest of the core.
#include <string>

// Characters without a Windows-1250 byte, and malformed UTF-8, become '?'.
std::string Cp1250FromUtf8(const std::string& utf8);

// Bytes to which Windows-1250 gives no character become '?'.
std::string Utf8FromCp1250(const std::string& cp1250);

// False when text holds a byte sequence that is not UTF-8 (overlong forms included).
bool IsUtf8(const std::string& text);
