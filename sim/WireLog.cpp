#include "sim/WireLog.h"

#include "port/WireText.h"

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
        text += WireText(entry.bytes);
        text += '\n';
    }
    return text;
}
