#pragma once
// The item name as the printer gets it: line breaks and tabs from the host's text
// become single spaces.
#include "core/Types.h"

// Each tab, carriage return or line feed becomes one space, except at the start and after
// a space; every other character, spaces included, stays as it is.
CString CleanItemName(const char* name);
