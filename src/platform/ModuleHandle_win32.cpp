/*
 * Finds the module from the address of its own function, without taking a reference that would
 * need releasing.
 */
#include "platform/ModuleHandle_win32.h"

HMODULE ThisModuleHandle()
{
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ThisModuleHandle), &module);
    return module;
}
