#include "config/IniText.h"

#include <algorithm>

#include "core/TextUtil.h"

namespace {

// One line of the text: [begin, end) without its line ending, next after the ending.
struct Line {
    size_t begin = 0;
    size_t end = 0;
    size_t next = 0;
};

enum class LineKind { Other, Section, Key };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    CString name;
    size_t valueBegin = 0;  // keys only: the trimmed value
    size_t valueEnd = 0;
};

// Where a key is, or where it would go.
struct Location {
    bool sectionFound = false;
    bool keyFound = false;
    Line last;  // the key's line, else the section's last key line or its header
    size_t valueBegin = 0;
    size_t valueEnd = 0;
};

const CString kUtf8Bom = "\xEF\xBB\xBF";

// Ctrl-Z counts as blank, as some old editors end files with it.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A'; }

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

void Trim(const CString& text, size_t& begin, size_t& end)
{
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
}

// A name as the caller means it: C text (up to a NUL), blanks around it dropped.
CString QueryName(const CString& name)
{
    const CString text = name.substr(0, name.find('\0'));
    size_t begin = 0;
    size_t end = text.size();
    Trim(text, begin, end);
    return text.substr(begin, end - begin);
}

bool HasLineBreak(const CString& name) { return name.find_first_of("\r\n") != CString::npos; }

// A key that would not read back as itself (it would split at "=", or read as a comment
// or a section header) would be added again at every write.
bool CanWriteKey(const CString& key)
{
    return !key.empty() && !HasLineBreak(key) && key.find('=') == CString::npos && key[0] != ';' &&
           key[0] != '[';
}

// A UTF-8 mark some editors put first is not part of the first line.
size_t ContentStart(const CString& text)
{
    return text.compare(0, kUtf8Bom.size(), kUtf8Bom) == 0 ? kUtf8Bom.size() : 0;
}

// A lone CR ends a line too, as it does for the Windows profile functions.
Line LineAt(const CString& text, size_t begin)
{
    Line line;
    line.begin = begin;
    line.end = begin;
    while (line.end < text.size() && !IsLineBreak(text[line.end]))
        ++line.end;
    line.next = line.end;
    if (line.next < text.size())
        line.next += (text[line.next] == '\r' && line.next + 1 < text.size() && text[line.next + 1] == '\n') ? 2 : 1;
    return line;
}

ParsedLine Parse(const CString& text, const Line& line)
{
    ParsedLine parsed;
    size_t begin = line.begin;
    size_t end = line.end;
    Trim(text, begin, end);
    if (begin == end || text[begin] == ';')
        return parsed;
    if (text[begin] == '[') {
        // The name runs to the last "]"; a header without one is an ordinary line.
        const size_t close = text.rfind(']', end - 1);
        if (close != CString::npos && close > begin) {
            parsed.kind = LineKind::Section;
            parsed.name = text.substr(begin + 1, close - begin - 1);
            return parsed;
        }
    }
    const size_t equals = text.find('=', begin);
    if (equals == CString::npos || equals >= end)
        return parsed;
    size_t nameEnd = equals;
    Trim(text, begin, nameEnd);
    parsed.kind = LineKind::Key;
    parsed.name = text.substr(begin, nameEnd - begin);
    parsed.valueBegin = equals + 1;
    parsed.valueEnd = end;
    Trim(text, parsed.valueBegin, parsed.valueEnd);
    return parsed;
}

Location Locate(const CString& text, const CString& section, const CString& key)
{
    Location location;
    bool inside = false;
    for (size_t pos = ContentStart(text); pos < text.size();) {
        const Line line = LineAt(text, pos);
        pos = line.next;
        const ParsedLine parsed = Parse(text, line);
        if (parsed.kind == LineKind::Section) {
            if (inside)
                break;  // only the first section of a name counts
            inside = EqualsIgnoreCase(parsed.name, section);
            if (inside) {
                location.sectionFound = true;
                location.last = line;
            }
        } else if (inside && parsed.kind == LineKind::Key) {
            location.last = line;
            if (EqualsIgnoreCase(parsed.name, key)) {
                location.keyFound = true;
                location.valueBegin = parsed.valueBegin;
                location.valueEnd = parsed.valueEnd;
                break;
            }
        }
    }
    return location;
}

CString LineEnding(const CString& text)
{
    const size_t pos = text.find_first_of("\r\n");
    if (pos == CString::npos)
        return "\r\n";
    if (text[pos] == '\n')
        return "\n";
    return (pos + 1 < text.size() && text[pos + 1] == '\n') ? "\r\n" : "\r";
}

}  // namespace

CString IniWritableValue(const CString& value)
{
    const CString line = value.substr(0, value.find_first_of(CString("\0\r\n", 3)));
    // A read trims blanks and takes off one pair of matching quotes: a value that a read
    // would change goes inside quotes, so it reads back as written and a second write of
    // it changes nothing.
    const bool blankAtEnd = !line.empty() && (IsBlank(line.front()) || IsBlank(line.back()));
    const bool quoted = line.size() >= 2 && (line[0] == '"' || line[0] == '\'') && line.back() == line[0];
    return blankAtEnd || quoted ? "\"" + line + "\"" : line;
}

bool IniFindValue(const CString& text, const CString& section, const CString& key, CString& value)
{
    const CString sectionName = QueryName(section);
    const CString keyName = QueryName(key);
    if (sectionName.empty() || keyName.empty())
        return false;
    const Location location = Locate(text, sectionName, keyName);
    if (!location.keyFound)
        return false;
    value = text.substr(location.valueBegin, location.valueEnd - location.valueBegin);
    value.resize(std::min(value.size(), value.find('\0')));
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
        value = value.substr(1, value.size() - 2);
    return true;
}

bool IniSetValue(CString& text, const CString& section, const CString& key, const CString& value)
{
    const CString sectionName = QueryName(section);
    const CString keyName = QueryName(key);
    if (sectionName.empty() || HasLineBreak(sectionName) || !CanWriteKey(keyName))
        return false;
    const CString newValue = IniWritableValue(value);
    const Location location = Locate(text, sectionName, keyName);
    if (location.keyFound) {
        text.replace(location.valueBegin, location.valueEnd - location.valueBegin, newValue);
        return true;
    }
    const CString eol = LineEnding(text);
    const CString keyLine = keyName + "=" + newValue + eol;
    if (location.sectionFound) {
        size_t at = location.last.next;
        if (location.last.next == location.last.end) {  // the text's last line, unterminated
            text.insert(at, eol);
            at += eol.size();
        }
        text.insert(at, keyLine);
        return true;
    }
    if (text.size() > ContentStart(text) && !IsLineBreak(text.back()))
        text += eol;
    text += "[" + sectionName + "]" + eol + keyLine;
    return true;
}
