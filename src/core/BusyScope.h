#pragma once
// The progress window shown while a driver talks to the printer. Scopes nest; only the
// outermost one creates the window and disables its owner, unless the owner was already
// disabled (a host's own modal dialog): then the owner stays as the host left it.
#include <memory>

#include "core/Types.h"

class IBusyWindow {
public:
    virtual ~IBusyWindow() = default;
    // Main text = the module string textId, detail text emptied; centred and shown.
    virtual void SetText(int32_t textId) = 0;
};

// What the platform provides: the window itself and the owner's enabling.
class IBusyWindowHost {
public:
    virtual ~IBusyWindowHost() = default;
    // The main window of the current thread, null when there is none.
    virtual WindowHandle MainWindow() = 0;
    // May return null: the operation goes on without a window.
    virtual std::unique_ptr<IBusyWindow> CreateBusyWindow(WindowHandle owner) = 0;
    virtual void EnableWindow(WindowHandle window, bool enable) = 0;
    // A host that cannot tell answers true: the scope then disables and re-enables as it
    // always did.
    virtual bool IsWindowEnabled(WindowHandle) { return true; }
};

// The host in use; one without windows unless the platform or a test installs another.
IBusyWindowHost& TheBusyWindowHost();
void SetBusyWindowHost(IBusyWindowHost* host);  // not owned; null restores the default

class CBusyScope {
public:
    explicit CBusyScope(WindowHandle owner);
    ~CBusyScope();
    CBusyScope(const CBusyScope&) = delete;
    CBusyScope& operator=(const CBusyScope&) = delete;

    void SetText(int32_t textId);

    static int32_t Depth();
};
