#pragma once
// The count of outstanding factory, object and list references plus server locks: the
// module may be unloaded only when it is zero. One thread, so a plain counter.
#include <cstdint>

void LockModule();
void UnlockModule();
int32_t ModuleLockCount();
