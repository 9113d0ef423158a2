/*
 * Holds the module's lock count in one file-static counter.
 */
#include "com/ModuleLock.h"

namespace {
int32_t g_lockCount = 0;
}

void LockModule() { ++g_lockCount; }

void UnlockModule() { --g_lockCount; }

int32_t ModuleLockCount() { return g_lockCount; }
