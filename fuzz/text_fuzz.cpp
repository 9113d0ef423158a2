// The host's texts: the tokenizer over any bytes, ##name## substitution with any names
// and values, and the Windows-1250/UTF-8 conversion both ways. The first byte picks.
#include <algorithm>

#include "FuzzInput.h"
#include "core/Cp1250Utf8.h"
#include "core/TokenAnalyser.h"
#include "core/VariableMap.h"

namespace {

void Tokens(FuzzInput& in)
{
    std::vector<CString> keywords;
    for (int i = in.Byte() % 4; i > 0; --i)
        keywords.push_back(in.Text());
    const CString text = in.Rest();
    cTokenAnalyser tokens(keywords);
    tokens.SetText(text);
    // Every token takes at least one byte, so the end comes within size + 1 tokens.
    size_t count = 0;
    for (int32_t kind; (kind = tokens.NextToken()) != kTokenEnd; ++count) {
        FUZZ_CHECK(count <= text.size());
        FUZZ_CHECK(kind != kTokenKeyword || tokens.GetKeywordIndex() < static_cast<int32_t>(keywords.size()));
        FUZZ_CHECK(tokens.GetNumber() >= 0);
        FUZZ_CHECK(tokens.GetToken().size() <= text.size());
    }
}

bool HasToken(const CString& text)
{
    for (size_t at = text.find("##"); at != CString::npos; at = text.find("##", at + 1)) {
        size_t end = at + 2;
        if (end >= text.size() || !std::isalpha(static_cast<unsigned char>(text[end])) ||
            static_cast<unsigned char>(text[end]) >= 0x80)
            continue;
        while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_') &&
               static_cast<unsigned char>(text[end]) < 0x80)
            ++end;
        if (text.compare(end, 2, "##") == 0)
            return true;
    }
    return false;
}

void Variables(FuzzInput& in)
{
    VariableMap map;
    size_t longest = 0;
    bool signs = false;
    for (int i = in.Byte() % 5; i > 0; --i) {
        const CString name = in.Text(), value = in.Text();
        map.SetVariable(name, value);
        longest = std::max(longest, value.size());
        signs = signs || value.find('#') != CString::npos;
    }
    const CString original = in.Rest();
    CString text = original;
    map.SubstituteVariables(text);
    FUZZ_CHECK(text.size() <= std::max<size_t>(original.size(), 65536));
    // Values without '#' cannot make tokens that outlive the substitution.
    const size_t hashes = std::count(original.begin(), original.end(), '#');
    if (!signs && original.size() + hashes / 4 * longest <= 65536)
        FUZZ_CHECK(!HasToken(text));
}

void Conversion(const std::string& bytes)
{
    const std::string utf8 = Utf8FromCp1250(bytes);
    FUZZ_CHECK(IsUtf8(utf8));
    // Every byte that has a character comes back as itself; the others as '?'.
    const std::string back = Cp1250FromUtf8(utf8);
    FUZZ_CHECK(back.size() == bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i)
        FUZZ_CHECK(back[i] == bytes[i] || (back[i] == '?' && Utf8FromCp1250(bytes.substr(i, 1)) == "?"));
    const std::string fromAny = Cp1250FromUtf8(bytes);
    FUZZ_CHECK(fromAny.size() <= bytes.size());
    if (IsUtf8(bytes))
        IsUtf8(Utf8FromCp1250(fromAny));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    switch (in.Byte() % 3) {
    case 0: Tokens(in); break;
    case 1: Variables(in); break;
    default: Conversion(in.Rest()); break;
    }
    return 0;
}
