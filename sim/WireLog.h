#pragma once
// Every byte a simulated device received and sent, in order. Bytes are kept in the units
// the device saw (one frame, one enquiry byte, one run of noise, one reply), so a log does
// not depend on how the operating system happened to split the traffic.
#include <string>
#include <vector>

enum class WireDirection { ToDevice, FromDevice };

struct WireEntry {
    WireDirection direction;
    std::string bytes;
};

class WireLog {
public:
    void Add(WireDirection direction, const std::string& bytes);
    void Clear() { m_entries.clear(); }
    // Only the latest entries stay, for a printer that runs for days; 0: every entry.
    void KeepLatest(size_t entries);
    const std::vector<WireEntry>& Entries() const { return m_entries; }
    // One line per entry: "> " what the device received, "< " what it sent, in WireText.
    std::string Text() const;

private:
    std::vector<WireEntry> m_entries;
    size_t m_keep = 0;
};
