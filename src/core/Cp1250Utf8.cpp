/*
 * Converts text between Windows-1250 bytes and UTF-8, and checks whether a byte string is UTF-8.
 * NextCodePoint decodes one UTF-8 character at a time and serves both the conversion to
 * Windows-1250 and the check. ByteOf maps a code point back through kHighHalf, and AppendUtf8
 * encodes the code points that the ASCII half and kHighHalf yield. Neither direction fails: what
 * has no counterpart becomes '?'.
 */
#include "core/Cp1250Utf8.h"

#include <cstdint>

namespace {

// Code points of the bytes 0x80-0xFF; 0 where Windows-1250 has no character.
constexpr uint16_t kHighHalf[128] = {
    0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0000, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// A value above every code point, so it never collides with a decoded character and ByteOf turns
// it into '?'.
constexpr uint32_t kInvalid = 0xFFFFFFFF;

// The character starting at text[*pos]; *pos moves past it. A malformed, overlong or
// surrogate sequence gives kInvalid and moves one byte.
uint32_t NextCodePoint(const std::string& text, size_t* pos)
{
    const uint8_t lead = static_cast<uint8_t>(text[*pos]);
    size_t extra = 0;
    uint32_t code = 0;
    uint32_t least = 0;
    if (lead < 0x80) {
        ++*pos;
        return lead;
    } else if (lead >= 0xC2 && lead < 0xE0) {
        // Two-byte form: the low five lead bits start the value, so lead 0xC3 then 0xA9 gives
        // (0x03 << 6) | 0x29 = 0xE9. Leads 0xC0 and 0xC1 fall to the else branch because they
        // could only encode values below 0x80.
        extra = 1, code = lead & 0x1Fu, least = 0x80;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        extra = 2, code = lead & 0x0Fu, least = 0x800;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        extra = 3, code = lead & 0x07u, least = 0x10000;
    } else {
        ++*pos;
        return kInvalid;
    }
    // The last continuation byte sits at *pos + extra, so a sequence cut short by the end of text
    // is rejected before it is read.
    if (*pos + extra >= text.size()) {
        ++*pos;
        return kInvalid;
    }
    for (size_t i = 1; i <= extra; ++i) {
        const uint8_t next = static_cast<uint8_t>(text[*pos + i]);
        if ((next & 0xC0) != 0x80) {
            ++*pos;
            return kInvalid;
        }
        code = (code << 6) | (next & 0x3Fu);
    }
    // Catches what the lead check lets through: overlong forms (E0 80 80 gives 0, below least
    // 0x800), values past U+10FFFF from lead F4, and surrogates.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++*pos;
        return kInvalid;
    }
    *pos += extra + 1;
    return code;
}

char ByteOf(uint32_t code)
{
    // ASCII is handled first, so code 0 never matches the zero entries of kHighHalf.
    if (code < 0x80)
        return static_cast<char>(code);
    for (uint32_t i = 0; i < 128; ++i) {
        if (kHighHalf[i] == code)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

void AppendUtf8(uint32_t code, std::string* out)
{
    if (code < 0x80) {
        *out += static_cast<char>(code);
    } else if (code < 0x800) {
        *out += static_cast<char>(0xC0 | (code >> 6));
        *out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *out += static_cast<char>(0xE0 | (code >> 12));
        *out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::string Cp1250FromUtf8(const std::string& utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();)
        out += ByteOf(NextCodePoint(utf8, &pos));
    return out;
}

std::string Utf8FromCp1250(const std::string& cp1250)
{
    std::string out;
    out.reserve(cp1250.size() + cp1250.size() / 4);
    for (const char c : cp1250) {
        const uint8_t byte = static_cast<uint8_t>(c);
        const uint32_t code = byte < 0x80 ? byte : kHighHalf[byte - 0x80];
        AppendUtf8(code == 0 ? '?' : code, &out);
    }
    return out;
}

bool IsUtf8(const std::string& text)
{
    for (size_t pos = 0; pos < text.size();) {
        if (NextCodePoint(text, &pos) == kInvalid)
            return false;
    }
    return true;
}
