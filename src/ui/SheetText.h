#pragma once
// The setup pages' text rules, apart from their windows.
#include <cstddef>
#include <cstdint>

#include "core/Types.h"

// Whole seconds typed as text: the leading digits, 0 when there are none; large numbers
// stop where their milliseconds still fit 32 bits.
int32_t LeadingNumber(const CString& text);
// The line after ##name## replaced the selection [start, end) of text.
CString InsertToken(const CString& text, size_t start, size_t end, const CString& name);

// Elzab footer lines begin with a type character: "/" for type 0 (not printed), "0" for
// 1, up to "?" for 16. An empty or unknown one reads as type 0.
constexpr int kElzabLineTypeCount = 17;
// The type's name as the page lists it (Windows-1250).
const char* ElzabLineTypeName(int type);
int ElzabLineType(const CString& stored);
CString ElzabStoredLine(int type, const CString& text);
