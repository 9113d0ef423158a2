#pragma once
// Help for the setup sheet's pages: one HTML file per page in the "pomoc" folder beside
// the module, opened with the system's handler for HTML files.
#include <windows.h>

#include <string>

// The help file of the page named name (ASCII, no extension).
std::wstring HelpFilePath(const char* name);
// Opens the page's help; a missing file or a failed start is told in a message box owned
// by owner, and nothing else changes.
void ShowPageHelp(HWND owner, const char* name);
