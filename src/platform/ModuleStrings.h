#pragma once
// The module's string table (ids 57001-57990), as Windows-1250 bytes. Below the core, so
// plain std::string (the core's CString is the same type).
#include <cstdint>
#include <string>

// True and the text when the module has a string for id; false and empty text otherwise.
bool LoadModuleString(int32_t id, std::string& text);

// The string of id, or empty when there is none.
std::string ModuleString(int32_t id);
