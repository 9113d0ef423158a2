#pragma once
// The module's string table (ids 57001-57990), as Windows-1250 bytes.
#include "core/Types.h"

// True and the text when the module has a string for id; false and empty text otherwise.
bool LoadModuleString(int32_t id, CString& text);

// The string of id, or empty when there is none.
CString ModuleString(int32_t id);
