#pragma once
// The module speaks Windows-1250; the host's files, arguments and output are UTF-8.
#include <string>

// Characters without a Windows-1250 byte, and malformed UTF-8, become '?'.
std::string ToCp1250(const std::string& utf8);

// Bytes to which Windows-1250 gives no character become '?'.
std::string FromCp1250(const std::string& cp1250);

// False when text holds a byte sequence that is not UTF-8 (overlong forms included).
bool IsUtf8(const std::string& text);
