/*
 * Sleeps the whole pause at once through the process clock, running no messages.
 */
#include "drivers/elzab/ElzabPause.h"

#include "core/Clock.h"

void ElzabPause(uint32_t milliseconds) { TheClock().Sleep(milliseconds); }
