#pragma once
// Basic types of the module. Every text inside the module is Windows-1250 bytes.
#include <cstdint>
#include <list>
#include <string>

using CString = std::string;
using CStringList = std::list<std::string>;

// An opaque window handle: HWND on Windows, unused elsewhere.
using WindowHandle = void*;

// The two success conventions of the signatures the module's contract fixes (the printer's
// operations, the port, the model registry, the last-error cell); the project's own
// functions return bool.
//
// An operation's result, 32-bit as on Windows: kResultOk, or a failure whose reason the
// last-error cell holds.
using ResultCode = int32_t;
constexpr ResultCode kResultOk = 0;
constexpr ResultCode kResultNotImplemented = static_cast<int32_t>(0x80004001u);
constexpr ResultCode kResultFailure = static_cast<int32_t>(0xFFFF000Du);

// A yes or no of 32 bits: 1 or 0, as a Windows BOOL.
using YesNo = int32_t;
constexpr YesNo kYes = 1;
constexpr YesNo kNo = 0;
constexpr YesNo AsYesNo(bool value) { return value ? kYes : kNo; }
