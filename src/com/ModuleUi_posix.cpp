// The shared object shows no windows: the drivers' questions go to the controlling
// terminal, and without one (a service, a test) every question is declined at once.
#include "com/ModuleUi.h"

#include "ui/TerminalUi.h"

void StartModuleUi() { InstallTerminalUi(); }

void StopModuleUi() { RemoveTerminalUi(); }
