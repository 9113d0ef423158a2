/*
 * Hands the module's UI start and stop to the Win32 user interface.
 */
#include "com/ModuleUi.h"

#include "ui/Win32Ui.h"

void StartModuleUi() { InstallWin32Ui(); }

void StopModuleUi() { RemoveWin32Ui(); }
