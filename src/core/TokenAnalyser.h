#pragma once
// Splits a text into words, numbers and quoted texts: typed dates and printer replies.
// Safe on any bytes, zero bytes and 0x80-0xFF included.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/Types.h"

enum TokenClass : int32_t {
    kTokenWord = 0,
    kTokenKeyword = 1,
    kTokenQuoted = 2,
    kTokenNumber = 3,
    kTokenEnd = 4,
};

class cTokenAnalyser {
public:
    // An empty table means no keywords; entries match without regard to ASCII case.
    explicit cTokenAnalyser(std::vector<CString> keywords = {});

    void SetText(const CString& text);
    int32_t NextToken();
    void GetToken(CString& out) const { out = m_token; }
    const CString& GetToken() const { return m_token; }
    // The leading decimal digits of the token, 0 when it has none; saturates at the
    // largest 32-bit number.
    int32_t GetNumber() const;
    int32_t GetKeywordIndex() const { return m_keywordIndex; }
    int32_t GetLine() const { return m_line; }

private:
    bool IsSeparator(char c) const;
    bool IsQuote(char c) const;
    size_t SkipSeparators(size_t p) const;
    size_t SkipRun(size_t p) const;
    int32_t Classify();

    std::vector<CString> m_keywords;
    CString m_separators = "/-., ;\n\r";
    CString m_quotes = "\"\"''";
    CString m_token;
    CString m_text;  // what is not consumed starts at m_pos
    size_t m_pos = 0;
    int32_t m_keywordIndex = -1;
    int32_t m_line = 1;
};
