/*
 * Collapses each run of tabs and line breaks into one space: "A\r\nB" gives "A B", and a leading
 * "\n" gives nothing.
 */
#include "com/ItemName.h"

CString CleanItemName(const char* name)
{
    CString clean;
    for (const char* c = name ? name : ""; *c != '\0'; ++c) {
        if (*c != '\t' && *c != '\r' && *c != '\n')
            clean += *c;
        else if (!clean.empty() && clean.back() != ' ')
            clean += ' ';
    }
    return clean;
}
