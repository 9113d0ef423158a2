#pragma once
// A pause the protocol needs: it sleeps through the process clock and, on Windows, lets
// the host's window messages run meanwhile, as the port's wait does.
#include <cstdint>

void ElzabPause(uint32_t milliseconds);
