#include "core/TokenAnalyser.h"

#include <algorithm>
#include <utility>

#include "core/TextUtil.h"

cTokenAnalyser::cTokenAnalyser(std::vector<CString> keywords) : m_keywords(std::move(keywords)) {}

void cTokenAnalyser::SetText(const CString& text)
{
    m_text = text;
    m_pos = 0;
    m_token.clear();
    m_line = 1;
}

// Searched with their lengths, so a zero byte is an ordinary character.
bool cTokenAnalyser::IsSeparator(char c) const { return m_separators.find(c) != CString::npos; }
bool cTokenAnalyser::IsQuote(char c) const { return m_quotes.find(c) != CString::npos; }

size_t cTokenAnalyser::SkipSeparators(size_t p) const
{
    while (p < m_text.size() && IsSeparator(m_text[p]))
        ++p;
    return p;
}

size_t cTokenAnalyser::SkipRun(size_t p) const
{
    while (p < m_text.size() && !IsSeparator(m_text[p]))
        ++p;
    return p;
}

int32_t cTokenAnalyser::NextToken()
{
    const size_t from = m_pos;
    const size_t start = SkipSeparators(from);
    size_t end = SkipRun(start);
    // A quoted text goes on over separators until a run closes it. The opening quote
    // alone does not close it.
    if (end > start && IsQuote(m_text[start])) {
        while (!(end - start >= 2 && IsQuote(m_text[end - 1]))) {
            const size_t runStart = SkipSeparators(end);
            const size_t runEnd = SkipRun(runStart);
            if (runEnd == runStart)
                break;
            end = runEnd;
        }
    }
    m_line += static_cast<int32_t>(std::count(m_text.begin() + from, m_text.begin() + end, '\n'));
    m_token = m_text.substr(start, end - start);
    m_pos = end;
    if (m_token.empty())
        return kTokenEnd;
    return Classify();
}

int32_t cTokenAnalyser::Classify()
{
    for (size_t i = 0; i < m_keywords.size(); ++i) {
        if (EqualsIgnoreCase(m_token, m_keywords[i])) {
            m_keywordIndex = static_cast<int32_t>(i);
            return kTokenKeyword;
        }
    }
    if (std::all_of(m_token.begin(), m_token.end(), IsAsciiDigit))
        return kTokenNumber;
    // Two characters at least: a lone quote is not a quoted text.
    if (m_token.size() >= 2 && IsQuote(m_token.front()) && m_token.front() == m_token.back()) {
        m_token = m_token.substr(1, m_token.size() - 2);
        return kTokenQuoted;
    }
    return kTokenWord;
}

int32_t cTokenAnalyser::GetNumber() const { return ParseInt32(m_token, NumberLead::kDigits).value; }
