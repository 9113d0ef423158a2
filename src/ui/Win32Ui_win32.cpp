/*
 * Installs and removes the module's Win32 services: user interaction, busy window, setup UI and
 * page factory. Each is a static object in this file.
 */
#include "ui/Win32Ui.h"

#include "core/BusyScope.h"
#include "core/UserInteraction.h"
#include "config/PageFactory.h"
#include "config/SetupDialog.h"
#include "ui/DialogFont_win32.h"
#include "ui/SetupUi_win32.h"
#include "ui/Win32BusyWindowHost_win32.h"
#include "ui/Win32UserInteraction_win32.h"

namespace {
Win32UserInteraction g_interaction;
Win32BusyWindowHost g_busyHost;
Win32SetupUi g_setupUi;
Win32PageFactory g_pageFactory;
}  // namespace

void InstallWin32Ui()
{
    // The font is created before any dialog can be requested.
    CreateSharedDialogFont();
    SetUserInteraction(&g_interaction);
    SetBusyWindowHost(&g_busyHost);
    SetSetupUi(&g_setupUi);
    SetPageFactory(&g_pageFactory);
}

void RemoveWin32Ui()
{
    // A service is cleared only if it still points at this file's object, so a service that other
    // code installed later is kept.
    if (&TheUserInteraction() == &g_interaction)
        SetUserInteraction(nullptr);
    if (&TheBusyWindowHost() == &g_busyHost)
        SetBusyWindowHost(nullptr);
    if (&TheSetupUi() == &g_setupUi)
        SetSetupUi(nullptr);
    if (&ThePageFactory() == &g_pageFactory)
        SetPageFactory(nullptr);
    DestroySharedDialogFont();
}
