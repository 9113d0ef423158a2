#pragma once
// The busy scope's windows on Win32: the progress window and the owner's enabling.
#include "core/BusyScope.h"

class Win32BusyWindowHost : public IBusyWindowHost {
public:
    // The active window's top-level owner when this thread has one, otherwise its first
    // visible top-level window without an owner; null when there is none.
    WindowHandle MainWindow() override;
    std::unique_ptr<IBusyWindow> CreateBusyWindow(WindowHandle owner) override;
    void EnableWindow(WindowHandle window, bool enable) override;
    bool IsWindowEnabled(WindowHandle window) override;
};
