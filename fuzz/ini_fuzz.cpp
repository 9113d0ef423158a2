// The INI text: reading any bytes never fails or reads past them, a written value reads
// back exactly, and a write leaves every other key as it read before.
//   +0.. section, key, value, a second section and key (each a length byte and its
//   bytes)   then the text
#include "FuzzInput.h"
#include "config/IniText.h"
#include "core/TextUtil.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A'; }

// A name as a lookup takes it: C text, blanks around it dropped.
CString Name(const CString& text)
{
    CString name = text.substr(0, text.find('\0'));
    while (!name.empty() && IsBlank(name.back()))
        name.pop_back();
    size_t first = 0;
    while (first < name.size() && IsBlank(name[first]))
        ++first;
    return name.substr(first);
}

bool SameKey(const CString& s1, const CString& k1, const CString& s2, const CString& k2)
{
    return EqualsIgnoreCase(Name(s1), Name(s2)) && EqualsIgnoreCase(Name(k1), Name(k2));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const CString section = in.Text(), key = in.Text(), value = in.Text();
    const CString otherSection = in.Text(), otherKey = in.Text();
    CString text = in.Rest();

    CString otherBefore, otherAfter, read;
    const bool otherFound = IniFindValue(text, otherSection, otherKey, otherBefore);
    if (!IniSetValue(text, section, key, value))
        return 0;
    const CString line = value.substr(0, value.find_first_of(CString("\0\r\n", 3)));
    FUZZ_CHECK(IniFindValue(text, section, key, read));
    FUZZ_CHECK(read == line);
    if (!SameKey(section, key, otherSection, otherKey)) {
        FUZZ_CHECK(IniFindValue(text, otherSection, otherKey, otherAfter) == otherFound);
        FUZZ_CHECK(otherAfter == otherBefore);
    }
    // Writing what was read changes nothing.
    const CString before = text;
    FUZZ_CHECK(IniSetValue(text, section, key, read));
    FUZZ_CHECK(text == before);
    return 0;
}
