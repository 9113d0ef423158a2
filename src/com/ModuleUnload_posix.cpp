// dlclose, or the end of the process, destroys what start-up made.
#include "com/ModuleStartup.h"

__attribute__((destructor)) static void UnloadModule() { StopModule(); }
