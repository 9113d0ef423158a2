#pragma once
#include "core/Types.h"

// ASCII letters compared without case; other bytes must be equal.
bool EqualsIgnoreCase(const CString& a, const CString& b);
