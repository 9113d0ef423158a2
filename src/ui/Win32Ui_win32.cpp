#include "ui/Win32Ui.h"

#include "core/BusyScope.h"
#include "core/UserInteraction.h"
#include "ui/DialogFont_win32.h"
#include "ui/Win32BusyWindowHost_win32.h"
#include "ui/Win32UserInteraction_win32.h"

namespace {
Win32UserInteraction g_interaction;
Win32BusyWindowHost g_busyHost;
}  // namespace

void InstallWin32Ui()
{
    CreateSharedDialogFont();
    SetUserInteraction(&g_interaction);
    SetBusyWindowHost(&g_busyHost);
}

void RemoveWin32Ui()
{
    if (&TheUserInteraction() == &g_interaction)
        SetUserInteraction(nullptr);
    if (&TheBusyWindowHost() == &g_busyHost)
        SetBusyWindowHost(nullptr);
    DestroySharedDialogFont();
}
