/*
 * Keeps the printed lines in the printer's code page and lays text out in kWidth columns. Every
 * line goes through Print, which trims the roll to the kept count and tells the watcher in UTF-8.
 */
#include "sim/PaperRoll.h"

#include "core/Cp1250Utf8.h"
#include "sim/TrimFront.h"

void PaperRoll::Print(const std::string& line)
{
    m_lines.push_back(line);
    TrimFront(m_lines, m_keep);
    if (m_watcher)
        m_watcher(Utf8FromCp1250(line));
}

void PaperRoll::PrintColumns(const std::string& left, const std::string& right)
{
    // Left 25 and right 20 need 46 > 40 columns. The right part then goes on its own line with 20
    // leading spaces, and a right part of 40 or more gets none.
    if (left.size() + 1 + right.size() > kWidth) {
        Print(left);
        Print(std::string(right.size() < kWidth ? kWidth - right.size() : 0, ' ') + right);
        return;
    }
    Print(left + std::string(kWidth - left.size() - right.size(), ' ') + right);
}

void PaperRoll::PrintCentered(const std::string& text)
{
    // A 37-character text gets 1 space in front, and the odd one is left over at the end.
    Print(std::string(text.size() < kWidth ? (kWidth - text.size()) / 2 : 0, ' ') + text);
}

void PaperRoll::PrintRule() { Print(std::string(kWidth, '-')); }

std::string PaperRoll::Utf8Text() const
{
    std::string text;
    for (const std::string& line : m_lines)
        text += Utf8FromCp1250(line) + "\n";
    return text;
}

void PaperRoll::KeepLatest(size_t lines)
{
    m_keep = lines;
    TrimFront(m_lines, m_keep);
}
