/*
 * Records device traffic as entries tagged with their direction, drops the oldest entries once a
 * keep limit is set, and renders the log as one prefixed WireText line per entry.
 */
#include "sim/WireLog.h"

#include "port/WireText.h"
#include "sim/TrimFront.h"

void WireLog::Add(WireDirection direction, const std::string& bytes)
{
    // Empty byte runs are never recorded.
    if (bytes.empty())
        return;
    m_entries.push_back({direction, bytes});
    TrimFront(m_entries, m_keep);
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

void WireLog::KeepLatest(size_t entries)
{
    m_keep = entries;
    TrimFront(m_entries, m_keep);
}
