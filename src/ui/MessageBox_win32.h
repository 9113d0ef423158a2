#pragma once
// The module's message boxes: Windows-1250 texts, shown right whatever the system's code
// page. Without an icon in type, OK boxes get the exclamation mark and Yes/No boxes the
// question mark, as the framework's message boxes did.
#include <windows.h>

#include "core/Types.h"

int ModuleMessageBox(HWND owner, const CString& text, const CString& caption, UINT type);
