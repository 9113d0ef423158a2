/*
 * Returns the module string of id, or empty text when LoadModuleString finds none.
 */
#include "core/ModuleStrings.h"

CString ModuleString(int32_t id)
{
    CString text;
    LoadModuleString(id, text);
    return text;
}
