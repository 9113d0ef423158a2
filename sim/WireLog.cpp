#include "sim/WireLog.h"

#include <cstdio>

void WireLog::Add(WireDirection direction, const std::string& bytes)
{
    if (!bytes.empty())
        m_entries.push_back({direction, bytes});
}

std::string WireLog::Text() const
{
    std::string text;
    for (const WireEntry& entry : m_entries) {
        text += entry.direction == WireDirection::ToDevice ? "> " : "< ";
        text += ReadableBytes(entry.bytes);
        text += '\n';
    }
    return text;
}

std::string ReadableBytes(const std::string& bytes)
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
