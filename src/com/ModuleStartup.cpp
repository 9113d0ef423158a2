// Made on first use rather than while the module loads: on Windows the loader lock is then
// free, and the font needs the screen's device context.
#include "com/ModuleStartup.h"

#include "com/AppObject.h"
#include "com/ModuleUi.h"
#include "config/PrinterSetup.h"
#include "core/PrinterError.h"
#include "core/VariableMap.h"
#include "drivers/ModelList.h"

namespace {
bool g_started = false;
}

void StartModule()
{
    if (g_started)
        return;
    g_started = true;
    RegisterModelList();        // the model creators, in the model list's order
    StartModuleUi();            // the shared dialog font, then the windows
    ThePrinterSetup();          // the configuration list over "virodov.ini"
    TheVariableMap();           // the host's text variables
    ResetLastPrinterError();    // the last-error cell, 0
    StartApplicationObject();   // "rovo32.dll"
}

// The registry and the variable map are function statics: the runtime destroys them after
// this, the map first.
void StopModule()
{
    if (!g_started)
        return;
    g_started = false;
    StopApplicationObject();
    ResetPrinterSetup();
    StopModuleUi();
}
