#pragma once
// The module's Windows-1250 texts at the wide-character Win32 calls, whatever the
// system's own code page is.
#include <string>

#include "core/Types.h"

std::wstring WideFromCp1250(const CString& text);
CString Cp1250FromWide(const std::wstring& text);
