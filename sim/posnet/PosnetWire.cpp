/*
 * Implements the printer's side of the Posnet line. ReadFrame splits incoming bytes into frames,
 * noise and incomplete tails. StripCheck checks and removes the two-digit check. One two-column
 * table drives letter recoding in both directions. ReplyFrame wraps an outgoing payload.
 */
#include "sim/posnet/PosnetWire.h"

#include <algorithm>

namespace posnet_wire {

namespace {

// The 18 letters: ą ć ę ł ń ó ś ż ź Ą Ć Ę Ł Ń Ó Ś Ż Ź
//                                  Windows-1250                            printer
const unsigned char kLetters[18][2] = {
    {0xB9, 0x86}, {0xE6, 0x8D}, {0xEA, 0x91}, {0xB3, 0x92}, {0xF1, 0xA4}, {0xF3, 0xA2},
    {0x9C, 0x9E}, {0xBF, 0xA6}, {0x9F, 0xA7}, {0xA5, 0x8F}, {0xC6, 0x95}, {0xCA, 0x90},
    {0xA3, 0x9C}, {0xD1, 0xA5}, {0xD3, 0xA3}, {0x8C, 0x98}, {0xAF, 0xA0}, {0x8F, 0xA1},
};

// from and to pick columns 0 or 1 of kLetters. Each byte is replaced by the first row whose from
// column matches it. The break stops a replaced byte from being matched again by a later row.
std::string Recode(const std::string& text, int from, int to)
{
    std::string out = text;
    for (char& c : out)
        for (const auto& letter : kLetters)
            if (static_cast<unsigned char>(c) == letter[from]) {
                c = static_cast<char>(letter[to]);
                break;
            }
    return out;
}

// Only uppercase hex digits count; a lowercase digit gives -1 and so fails the check.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

}  // namespace

Scan ReadFrame(const std::string& bytes, size_t* length, std::string* payload)
{
    *length = 0;
    // A lone ESC could still become ESC 'P', so it waits rather than being called noise.
    if (bytes.empty() || (bytes[0] == kEsc && bytes.size() < 2))
        return Scan::Partial;
    if (bytes[0] != kEsc) {
        *length = std::min(bytes.find(kEsc), bytes.size());
        return Scan::Noise;
    }
    if (bytes[1] != 'P') {
        *length = 1;  // the ESC alone: what follows may be a unit of its own
        return Scan::Noise;
    }
    // The search starts after ESC 'P', so the opening ESC is not taken as the end marker.
    const size_t esc = bytes.find(kEsc, 2);
    // An ESC as the last byte may still be the start of the terminator, so the frame waits.
    if (esc == std::string::npos || esc + 1 == bytes.size())
        return Scan::Partial;
    if (bytes[esc + 1] != '\\') {
        *length = esc;  // a new start cuts the unfinished frame off
        return Scan::Noise;
    }
    *payload = bytes.substr(2, esc - 2);
    *length = esc + 2;
    return Scan::Frame;
}

bool StripCheck(const std::string& payloadWithCheck, std::string* body)
{
    const size_t n = payloadWithCheck.size();
    if (n < 2)
        return false;
    const int high = HexValue(payloadWithCheck[n - 2]);
    const int low = HexValue(payloadWithCheck[n - 1]);
    // The check is 0xFF XORed with every byte before the two hex digits. For body "A" (0x41) it is
    // 0xFF ^ 0x41 = 0xBE, so the payload must be "ABE".
    unsigned value = 0xFF;
    for (size_t i = 0; i + 2 < n; ++i)
        value ^= static_cast<unsigned char>(payloadWithCheck[i]);
    if (high < 0 || low < 0 || static_cast<unsigned>(high * 16 + low) != value)
        return false;
    *body = payloadWithCheck.substr(0, n - 2);
    return true;
}

std::string LettersToHost(const std::string& printerText) { return Recode(printerText, 1, 0); }

std::string LettersToPrinter(const std::string& windowsText) { return Recode(windowsText, 0, 1); }

std::string ReplyFrame(const std::string& windowsPayload)
{
    // Replies carry no check; only letters are recoded.
    return std::string(1, kEsc) + "P" + LettersToPrinter(windowsPayload) + kEsc + "\\";
}

}  // namespace posnet_wire
