#pragma once
// Line settings onto a termios record: raw bytes both ways, reads that never block.
#include <termios.h>

#include "port/LineSettings.h"

// False when the baud rate has no termios speed; *tio is then unchanged.
bool ApplyLineSettings(const LineSettings& settings, termios* tio);
