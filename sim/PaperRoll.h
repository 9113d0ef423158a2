#pragma once
// The paper a simulated printer has printed: Windows-1250 lines of a fixed width, handed
// out as UTF-8. A watcher may follow the printing line by line.
#include <functional>
#include <string>
#include <vector>

class PaperRoll {
public:
    static constexpr size_t kWidth = 40;

    void Print(const std::string& line);
    // left and right on one line, right-aligned; on two lines when they do not fit.
    void PrintColumns(const std::string& left, const std::string& right);
    void PrintCentered(const std::string& text);
    void PrintRule();

    const std::vector<std::string>& Lines() const { return m_lines; }
    std::string Utf8Text() const;  // every line ended by "\n"
    void Clear() { m_lines.clear(); }
    // Only the latest lines stay, for a printer that runs for days; 0: every line.
    void KeepLatest(size_t lines);
    // Called with each new line in UTF-8, without its line end.
    void SetWatcher(std::function<void(const std::string&)> watcher) { m_watcher = std::move(watcher); }

private:
    std::vector<std::string> m_lines;
    size_t m_keep = 0;
    std::function<void(const std::string&)> m_watcher;
};
