// Unload destroys what start-up made. At process exit (reserved not null) the process
// takes everything with it, and other DLLs may already be gone.
#include <windows.h>

#include "com/ModuleStartup.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved)
{
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr)
        StopModule();
    return TRUE;
}
