/*
 * Builds the path of a page's help file in the "pomoc" folder beside this module and opens it
 * through the shell, showing a message box when the file is missing or cannot be started.
 */
#include "ui/HelpFiles_win32.h"

#include <shellapi.h>

#include <cstring>

#include "platform/ModuleHandle_win32.h"
#include "ui/MessageBox_win32.h"
#include "ui/UiTexts.h"
#include "ui/WideText_win32.h"

namespace {

std::wstring ModuleFolder()
{
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(ThisModuleHandle(), path, MAX_PATH);
    std::wstring folder(path, length);
    // Keeps the path up to and including the last separator. With no separator, find_last_of gives
    // npos, npos + 1 wraps to 0, and the folder is empty.
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

}  // namespace

std::wstring HelpFilePath(const char* name)
{
    // Widens the name one byte per character, which is correct only for the ASCII names the header
    // requires.
    return ModuleFolder() + L"pomoc\\" + std::wstring(name, name + strlen(name)) + L".html";
}

void ShowPageHelp(HWND owner, const char* name)
{
    const std::wstring path = HelpFilePath(name);
    HCURSOR previous = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    const bool present = GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    // ShellExecuteW returns a value above 32 on success. The call is skipped entirely when the
    // file is missing.
    const bool opened = present && reinterpret_cast<INT_PTR>(ShellExecuteW(owner, L"open", path.c_str(), nullptr,
                                                                           nullptr, SW_SHOWNORMAL)) > 32;
    SetCursor(previous);
    if (!opened)
        ModuleMessageBox(owner, CString(present ? kHelpFailedText : kHelpMissingText) + "\n" + Cp1250FromWide(path),
                         kSheetMessageCaption, MB_OK);
}
