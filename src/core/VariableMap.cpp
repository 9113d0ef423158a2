#include "core/VariableMap.h"

#include <set>

namespace {

// Values that multiply each other's tokens could otherwise grow a line without end;
// printer lines are a few dozen characters.
constexpr size_t kMaxSubstitutedLength = 65536;

// A value with fewer number signs than a token has leaves fewer of them in the text, so
// substituting it again and again must end. Only a value with enough of them to rebuild a
// token (its own or another's) is substituted once and no more.
constexpr size_t kNumberSignsInToken = 4;

bool CanRebuildToken(const CString& value)
{
    size_t signs = 0;
    for (char c : value)
        signs += c == '#' ? 1 : 0;
    return signs >= kNumberSignsInToken;
}

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsNameChar(char c) { return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_'; }

// Length of the token "##" [A-Za-z][0-9A-Za-z_]* "##" starting at p, or 0. No name
// character can be '#', so the longest name is the only one that can end the token.
size_t TokenLengthAt(const CString& text, size_t p)
{
    const size_t size = text.size();
    if (p + 1 >= size || text[p] != '#' || text[p + 1] != '#')
        return 0;
    size_t end = p + 2;
    if (end >= size || !IsAsciiLetter(text[end]))
        return 0;
    while (end < size && IsNameChar(text[end]))
        ++end;
    if (end + 1 >= size || text[end] != '#' || text[end + 1] != '#')
        return 0;
    return end + 2 - p;
}

// The leftmost token that is not done with; false when there is none.
bool FindToken(const CString& text, const std::set<CString>& done, CString& token)
{
    for (size_t p = 0; p < text.size(); ++p) {
        const size_t length = TokenLengthAt(text, p);
        if (length == 0)
            continue;
        token = text.substr(p, length);
        if (done.count(token) == 0)
            return true;
    }
    return false;
}

CString ReplaceAll(const CString& text, const CString& token, const CString& value)
{
    CString result;
    size_t from = 0;
    for (size_t at = text.find(token); at != CString::npos; at = text.find(token, from)) {
        result.append(text, from, at - from);
        result += value;
        from = at + token.size();
    }
    result.append(text, from, CString::npos);
    return result;
}

}  // namespace

int32_t VariableMap::SetVariable(const CString& name, const CString& value)
{
    m_values[name] = value;
    return 0;
}

void VariableMap::ClearVariables() { m_values.clear(); }

int32_t VariableMap::GetVariable(const CString& name, CString& value) const
{
    const auto found = m_values.find(name);
    if (found == m_values.end())
        value.clear();
    else
        value = found->second;
    return 0;
}

int32_t VariableMap::SubstituteVariables(CString& text) const
{
    CString copy = text;
    std::set<CString> done;
    CString token;
    while (FindToken(copy, done, token)) {
        CString value;
        GetVariable(token.substr(2, token.size() - 4), value);
        CString replaced = ReplaceAll(copy, token, value);
        if (replaced.size() > kMaxSubstitutedLength)
            break;
        copy.swap(replaced);
        if (CanRebuildToken(value))
            done.insert(token);
    }
    text = copy;
    return 0;
}

VariableMap& TheVariableMap()
{
    static VariableMap map;
    return map;
}
