/*
 * Supplies the busy scope's window operations on Win32: finding an owner window, creating a
 * CDialogShow progress window, and enabling or disabling windows.
 */
#include "ui/Win32BusyWindowHost_win32.h"

#include <windows.h>

#include "ui/DialogShow_win32.h"

namespace {

BOOL CALLBACK FindMainWindow(HWND window, LPARAM found)
{
    // The first visible window without an owner is taken, and returning FALSE ends the enumeration
    // at that window.
    if (IsWindowVisible(window) && !GetWindow(window, GW_OWNER)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

WindowHandle Win32BusyWindowHost::MainWindow()
{
    HWND active = GetActiveWindow();
    // The root owner is used so that the progress window is owned by the top-level window and not
    // by a child dialog.
    if (active)
        return GetAncestor(active, GA_ROOTOWNER);
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindMainWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

std::unique_ptr<IBusyWindow> Win32BusyWindowHost::CreateBusyWindow(WindowHandle owner)
{
    auto window = std::make_unique<CDialogShow>(static_cast<HWND>(owner));
    // A failed Create gives null instead of a half-made window.
    if (!window->Create())
        return nullptr;
    return window;
}

void Win32BusyWindowHost::EnableWindow(WindowHandle window, bool enable)
{
    ::EnableWindow(static_cast<HWND>(window), enable ? TRUE : FALSE);
}

bool Win32BusyWindowHost::IsWindowEnabled(WindowHandle window)
{
    return ::IsWindowEnabled(static_cast<HWND>(window)) != FALSE;
}
