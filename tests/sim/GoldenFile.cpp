/*
 * Compares a scenario's text with its checked file beside this source, or rewrites that file when
 * FISCAL_UPDATE_GOLDEN is exactly "1". On a mismatch the failure carries a unified-style diff.
 * Lines splits both texts, Edits fills a longest-common-subsequence table and walks it into a
 * script of kept, removed and added lines, and LineDiff groups that script into hunks with
 * context.
 */
#include "GoldenFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

std::string GoldenPath(const std::string& name)
{
    // Everything up to and including the last '/' of this source's compiled path is kept, so the
    // golden directory sits beside it; with no '/', npos + 1 wraps to 0 and the path is relative.
    const std::string source = __FILE__;
    return source.substr(0, source.find_last_of('/') + 1) + "golden/" + name + ".chk";
}

bool UpdateWanted()
{
    const char* flag = std::getenv("FISCAL_UPDATE_GOLDEN");
    // Only the exact value "1" rewrites; an unset variable or any other value compares.
    return flag && std::string(flag) == "1";
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops each newline, so a final "\n" adds no empty line and a text without one splits
    // the same.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

struct Edit {
    char kind;  // ' ' kept, '-' only expected, '+' only actual
    size_t a, b;  // line indexes in expected and actual before the edit
};

// The shortest edit script through the longest common subsequence of lines.
std::vector<Edit> Edits(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    // common[i][j] is the longest common run of a[i..] and b[j..]; the extra zero row and column
    // stand for empty suffixes, so the table fills from the end backwards.
    std::vector<std::vector<size_t>> common(a.size() + 1, std::vector<size_t>(b.size() + 1, 0));
    for (size_t i = a.size(); i-- > 0;)
        for (size_t j = b.size(); j-- > 0;)
            common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    std::vector<Edit> edits;
    size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        if (i < a.size() && j < b.size() && a[i] == b[j]) {
            edits.push_back({' ', i++, j++});
        } else if (i < a.size() && (j == b.size() || common[i + 1][j] >= common[i][j + 1])) {
            edits.push_back({'-', i++, j});
        } else {
            edits.push_back({'+', i, j++});
        }
    }
    return edits;
}

}  // namespace

std::string LineDiff(const std::string& expected, const std::string& actual, size_t context)
{
    const std::vector<std::string> a = Lines(expected), b = Lines(actual);
    const std::vector<Edit> edits = Edits(a, b);
    std::string diff;
    size_t next = 0;
    while (next < edits.size()) {
        while (next < edits.size() && edits[next].kind == ' ')
            ++next;
        if (next == edits.size())
            break;
        // A hunk: the changes with their context, joined when their contexts touch.
        const size_t first = next > context ? next - context : 0;
        size_t last = next;
        // A run of more than 2 * context kept edits ends the hunk, since the context after one
        // change and before the next would not touch; in the test, changes at edits 5 and 16
        // split.
        for (size_t k = next; k < edits.size(); ++k) {
            if (edits[k].kind != ' ')
                last = k;
            else if (k - last > 2 * context)
                break;
        }
        const size_t end = std::min(edits.size(), last + context + 1);
        // Kept edits count on both sides, '-' only on expected, '+' only on actual.
        size_t fromA = 0, fromB = 0;
        for (size_t k = first; k < end; ++k) {
            fromA += edits[k].kind != '+';
            fromB += edits[k].kind != '-';
        }
        // Edit indexes are taken before the edit, so +1 gives the 1-based start: first = 1 prints
        // "-2,7".
        diff += "@@ -" + std::to_string(edits[first].a + 1) + "," + std::to_string(fromA) + " +" +
                std::to_string(edits[first].b + 1) + "," + std::to_string(fromB) + " @@\n";
        for (size_t k = first; k < end; ++k) {
            const Edit& e = edits[k];
            diff += e.kind;
            diff += (e.kind == '+' ? b[e.b] : a[e.a]) + "\n";
        }
        next = end;
    }
    return diff;
}

::testing::AssertionResult MatchesGolden(const std::string& name, const std::string& text)
{
    const std::string path = GoldenPath(name);
    if (UpdateWanted()) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush())
            return ::testing::AssertionFailure() << "cannot write " << path;
        std::printf("rewrote %s\n", path.c_str());
        return ::testing::AssertionSuccess();
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return ::testing::AssertionFailure() << "no " << path << " (FISCAL_UPDATE_GOLDEN=1 writes it)";
    std::ostringstream expected;
    expected << in.rdbuf();
    if (expected.str() == text)
        return ::testing::AssertionSuccess();
    // The bytes can differ while the split lines match, as when one text lacks its final newline;
    // LineDiff is then empty and the message says so.
    const std::string diff = LineDiff(expected.str(), text);
    return ::testing::AssertionFailure() << path << " differs (- checked, + now; FISCAL_UPDATE_GOLDEN=1 rewrites it):\n"
                                         << "--- " << path << "\n+++ now\n"
                                         << (diff.empty() ? "(only the line ends differ)\n" : diff);
}
