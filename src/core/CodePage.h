#pragma once
// The Polish letters in the code sets of Windows and of the printers.
#include <cstdint>

#include "core/Types.h"

enum CodePageRow : int32_t {
    kCodePagePlain = 0,    // letters without diacritics (ź -> x)
    kCodePageWindows = 1,  // Windows-1250
    kCodePageMazovia = 2,  // Mazovia as the printers use it
    kCodePageMazovia2 = 3,
    kCodePageLatin2 = 4,   // code page 852
    kCodePageOther = 5,
};

char ConvertCodePageChar(int32_t from, int32_t to, char c);
void ConvertCodePage(int32_t from, int32_t to, char* text);
void ConvertCodePage(int32_t from, int32_t to, CString& text);
char ToUpperPolish(int32_t row, char c);
int32_t BcdToInt(unsigned char b);
unsigned char IntToBcd(int32_t n);
