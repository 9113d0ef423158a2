/*
 * Renders bytes one at a time: 0x20 to 0x7E except '<' pass as they are, and any other byte
 * becomes <XX> in upper-case hex, so ESC is <1B>.
 */
#include "port/WireText.h"

#include <cstdio>

std::string WireText(const std::string& bytes)
{
    std::string text;
    for (const char c : bytes) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '<') {
            text += c;
            continue;
        }
        char hex[5];
        std::snprintf(hex, sizeof hex, "<%02X>", byte);
        text += hex;
    }
    return text;
}
