/*
 * Replaces every control byte of a host text with a space, keeping its length.
 */
#include "core/HostText.h"

CString CleanHostText(const CString& text)
{
    CString clean = text;
    for (char& c : clean)
        if (IsControlByte(c))
            c = ' ';
    return clean;
}
