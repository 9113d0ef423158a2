#pragma once
// The module that holds this code: the DLL in the product, the program in tests. Its
// resources (texts, dialogs, icons) are the ones every lookup must use, whatever module
// the host's process started from.
#include <windows.h>

HMODULE ThisModuleHandle();
