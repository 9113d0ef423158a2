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
