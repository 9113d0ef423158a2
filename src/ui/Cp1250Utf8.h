#pragma once
// Windows-1250 bytes (the module's texts) to and from UTF-8 (a Linux terminal).
#include <string>

#include "core/Types.h"

// Bytes without a character in Windows-1250 (0x81, 0x83, 0x88, 0x90, 0x98) become '?'.
std::string Utf8FromCp1250(const CString& text);

// Characters without a Windows-1250 code, and malformed UTF-8, become '?'.
CString Cp1250FromUtf8(const std::string& text);
