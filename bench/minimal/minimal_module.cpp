// The smallest module a host can load and call, importing the system libraries the driver
// module imports: first_call_com times it beside the driver to show Wine's own start-up.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

extern "C" __declspec(dllexport) int MinimalCall()
{
    // One call into each library, so that none is dropped from the imports.
    return ::GetSysColor(COLOR_WINDOW) != 0 && ::GetStockObject(DEFAULT_GUI_FONT) != nullptr &&
                   ::GetCurrentProcessId() != 0 && ::ImageList_GetImageCount(nullptr) <= 0 &&
                   ::CommandLineToArgvW(nullptr, nullptr) == nullptr
               ? 0
               : 1;
}

// The same, and then the process's first window, shown, painted and destroyed: Wine starts
// its display driver and fonts for a process's first window, which any module that shows
// one pays once.
extern "C" __declspec(dllexport) int MinimalWindowCall()
{
    if (MinimalCall() != 0)
        return 1;
    HWND window = ::CreateWindowExW(0, L"STATIC", L"Busy", WS_POPUP | WS_BORDER, 0, 0, 330, 91, nullptr,
                                    nullptr, ::GetModuleHandleW(nullptr), nullptr);
    if (!window)
        return 1;
    ::ShowWindow(window, SW_SHOWNA);
    ::UpdateWindow(window);
    ::DestroyWindow(window);
    return 0;
}
