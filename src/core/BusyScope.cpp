/*
 * Nested progress scopes share file-wide state: a depth count, the owner window, whether the scope
 * disabled it, and the progress window. Only the step from depth 0 to 1 picks the owner (the given
 * one, else the host's main window), creates the window and disables an owner that was enabled.
 * Only the step back to 0 re-enables that owner and destroys the window, so inner scopes merely
 * count.
 */
#include "core/BusyScope.h"

namespace {

class NoWindowHost : public IBusyWindowHost {
public:
    WindowHandle MainWindow() override { return nullptr; }
    std::unique_ptr<IBusyWindow> CreateBusyWindow(WindowHandle) override { return nullptr; }
    void EnableWindow(WindowHandle, bool) override {}
};

NoWindowHost g_noWindowHost;
IBusyWindowHost* g_host = &g_noWindowHost;

int32_t g_busyDepth = 0;
WindowHandle g_busyOwner = nullptr;
bool g_ownerDisabled = false;  // by the outermost scope, which alone gives it back
std::unique_ptr<IBusyWindow> g_busyWindow;

}  // namespace

IBusyWindowHost& TheBusyWindowHost() { return *g_host; }

void SetBusyWindowHost(IBusyWindowHost* host) { g_host = host ? host : &g_noWindowHost; }

CBusyScope::CBusyScope(WindowHandle owner)
{
    if (g_busyDepth == 0) {
        g_busyOwner = owner ? owner : g_host->MainWindow();
        g_busyWindow = g_host->CreateBusyWindow(g_busyOwner);
        g_ownerDisabled = g_busyOwner && g_host->IsWindowEnabled(g_busyOwner);
        if (g_ownerDisabled)
            g_host->EnableWindow(g_busyOwner, false);
    }
    ++g_busyDepth;
}

CBusyScope::~CBusyScope()
{
    if (--g_busyDepth != 0)
        return;
    if (g_ownerDisabled)
        g_host->EnableWindow(g_busyOwner, true);
    g_ownerDisabled = false;
    g_busyOwner = nullptr;
    g_busyWindow.reset();
}

void CBusyScope::SetText(int32_t textId)
{
    // With no window (none created, or no scope open) the text is dropped.
    if (g_busyWindow)
        g_busyWindow->SetText(textId);
}

int32_t CBusyScope::Depth() { return g_busyDepth; }
