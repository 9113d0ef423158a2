#pragma once
// Text from the host (item names and units, display texts, text variables, header and
// footer lines) on its way into a printer frame. Printers act on control bytes wherever
// they stand: an ESC in a name can end the frame and start another command (a daily
// report, a cancel, the drawer), a CR ends a field early. So no byte below 0x20, and no
// DEL, of host text may reach any family's frame. Every driver gets its texts through the
// base's document, the public object's display call and the parameter set's lines, which
// apply this; a driver that takes host text any other way applies it itself.
#include "core/Types.h"

inline bool IsControlByte(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

// Each control byte becomes one space; every other byte stays, so lengths do not change.
CString CleanHostText(const CString& text);
