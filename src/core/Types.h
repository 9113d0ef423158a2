#pragma once
// Basic types of the module. Every text inside the module is Windows-1250 bytes.
#include <cstdint>
#include <list>
#include <string>

using CString = std::string;
using CStringList = std::list<std::string>;

// An opaque window handle: HWND on Windows, unused elsewhere.
using WindowHandle = void*;

// Result codes that cross every interface (32-bit, as on Windows).
constexpr int32_t kResultOk = 0;
constexpr int32_t kResultNotImplemented = static_cast<int32_t>(0x80004001u);
constexpr int32_t kResultFailure = static_cast<int32_t>(0xFFFF000Du);
