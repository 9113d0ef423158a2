#pragma once
// Interface and class ids compared as COM does: all 16 bytes.
#include <cstring>

#include "fiscalprinter.h"

inline bool SameId(REFIID a, REFIID b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }
