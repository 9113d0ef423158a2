#include "core/CodePage.h"

#include "core/TextUtil.h"

namespace {

constexpr int32_t kRowCount = 6;
constexpr int32_t kLetterCount = 18;
constexpr int32_t kLowerCaseCount = 9;

// Positions: ą ć ę ł ń ó ś ż ź, then Ą Ć Ę Ł Ń Ó Ś Ż Ź.
constexpr unsigned char kCodePageTable[kRowCount][kLetterCount] = {
    {0x61, 0x63, 0x65, 0x6C, 0x6E, 0x6F, 0x73, 0x7A, 0x78, 0x41, 0x43, 0x45, 0x4C, 0x4E, 0x4F, 0x53, 0x5A, 0x58},
    {0xB9, 0xE6, 0xEA, 0xB3, 0xF1, 0xF3, 0x9C, 0xBF, 0x9F, 0xA5, 0xC6, 0xCA, 0xA3, 0xD1, 0xD3, 0x8C, 0xAF, 0x8F},
    {0x86, 0x8D, 0x91, 0x92, 0xA4, 0xA2, 0x9E, 0xA6, 0xA7, 0x8F, 0x95, 0x90, 0x9C, 0xA5, 0xA3, 0x98, 0xA0, 0xA1},
    {0x86, 0x8D, 0x91, 0x92, 0xA4, 0xA2, 0x9E, 0xA6, 0xA7, 0x8F, 0x95, 0x90, 0x9C, 0xA5, 0xA3, 0x98, 0xA1, 0xA0},
    {0xA5, 0x86, 0xA9, 0x88, 0xE4, 0xA2, 0x98, 0xBE, 0xAB, 0xA4, 0x8F, 0xA8, 0x9D, 0xE3, 0xE0, 0x97, 0xBD, 0x8D},
    {0xC1, 0xC3, 0xC6, 0xCA, 0xCC, 0xCD, 0xD1, 0xD7, 0xD6, 0xA1, 0xA3, 0xA6, 0xAA, 0xAC, 0xAD, 0xB1, 0xB7, 0xB6},
};

bool IsRow(int32_t row) { return row >= 0 && row < kRowCount; }

// Position of c in the row, or -1.
int32_t FindLetter(int32_t row, char c)
{
    const unsigned char byte = static_cast<unsigned char>(c);
    for (int32_t i = 0; i < kLetterCount; ++i) {
        if (kCodePageTable[row][i] == byte)
            return i;
    }
    return -1;
}

}  // namespace

char ConvertCodePageChar(int32_t from, int32_t to, char c)
{
    if (!IsRow(from) || !IsRow(to))
        return c;
    const int32_t i = FindLetter(from, c);
    return i < 0 ? c : static_cast<char>(kCodePageTable[to][i]);
}

void ConvertCodePage(int32_t from, int32_t to, char* text)
{
    if (text == nullptr)
        return;
    for (; *text != '\0'; ++text)
        *text = ConvertCodePageChar(from, to, *text);
}

void ConvertCodePage(int32_t from, int32_t to, CString& text)
{
    // Up to the first zero byte, as for a C text.
    for (char& c : text) {
        if (c == '\0')
            break;
        c = ConvertCodePageChar(from, to, c);
    }
}

char ToUpperPolish(int32_t row, char c)
{
    if (IsRow(row)) {
        const int32_t i = FindLetter(row, c);
        if (i >= 0 && i < kLowerCaseCount)
            return static_cast<char>(kCodePageTable[row][i + kLowerCaseCount]);
    }
    return ToUpperAscii(c);
}

int32_t BcdToInt(unsigned char b) { return (b >> 4) * 10 + (b & 0x0F); }

// Only 0 to 99 fit a byte; of other numbers the two lowest digits of the magnitude are
// packed, so the result is always valid BCD.
unsigned char IntToBcd(int32_t n)
{
    uint32_t m = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    m %= 100;
    return static_cast<unsigned char>((m % 10) + ((m / 10) * 16) % 256);
}
