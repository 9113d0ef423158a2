// The typed operations, written once over the two string primitives.
#include "config/IniPersistentParams.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "config/IniText.h"
#include "core/TextUtil.h"

namespace {

// Room for kIniReadLimit characters and the closing NUL, so ReadText copies at most kIniReadLimit
// characters.
constexpr size_t kReadTextCapacity = kIniReadLimit + 1;

// atol: blanks skipped, an optional sign, digits up to the first other character, 0 when
// there are none. Out-of-range numbers stop at the 32-bit limit instead of wrapping.
int32_t ParseLeadingNumber(const char* text) { return ParseInt32(text, NumberLead::kCSpacesThenSign).value; }

// Four numbers split at blanks; false on any shortfall.
bool SplitQuad(const char* text, int32_t (&out)[4])
{
    // For "1 2 3 4", each of the three passes parses the number before the next blank and steps
    // past that blank, leaving "4" for out[3]. For "1 2 3" there is no third blank, so the split
    // fails.
    for (int i = 0; i < 3; ++i) {
        const char* blank = std::strchr(text, ' ');
        if (blank == nullptr)
            return false;
        out[i] = ParseLeadingNumber(text);
        text = blank + 1;
    }
    // A trailing blank with nothing after it, as in "1 2 3 ", is a shortfall too.
    if (*text == '\0')
        return false;
    out[3] = ParseLeadingNumber(text);
    return true;
}

// Writes through an out pointer only when the caller gave one, so every out argument of the reads
// may be null.
template <typename T>
void Store(T* out, T value)
{
    if (out != nullptr)
        *out = value;
}

}  // namespace

// The file name is resolved once here, in the platform's way, and kept for every later call.
CIniPersistentParams::CIniPersistentParams(const CString& fileName) : m_fileName(ResolveFileName(fileName)) {}

void CIniPersistentParams::WriteQuad(const CString& section, const CString& key, int32_t a, int32_t b, int32_t c,
                                     int32_t d)
{
    // Four decimal numbers joined by single blanks, the form SplitQuad takes apart.
    PutString(section, key,
              std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + " " + std::to_string(d));
}

void CIniPersistentParams::WritePair(const CString& section, const CString& key, int32_t a, int32_t b)
{
    PutString(section, key, std::to_string(a) + " " + std::to_string(b));
}

void CIniPersistentParams::WriteCString(const CString& section, const CString& key, const CString& value)
{
    PutString(section, key, value);
}

void CIniPersistentParams::WriteText(const CString& section, const CString& key, const char* value)
{
    // A null text is written as an empty value.
    PutString(section, key, value != nullptr ? value : "");
}

void CIniPersistentParams::WriteChar(const CString& section, const CString& key, signed char value)
{
    // Kept as its signed number, so -1 is written as "-1" and ReadChar gives -1 back.
    PutLong(section, key, static_cast<int32_t>(value));
}

void CIniPersistentParams::WriteLong(const CString& section, const CString& key, int32_t value)
{
    PutLong(section, key, value);
}

void CIniPersistentParams::WriteInt(const CString& section, const CString& key, int32_t value)
{
    PutLong(section, key, value);
}

// A partly parsed value gives all four defaults, never a mixture.
void CIniPersistentParams::ReadQuad(const CString& section, const CString& key, int32_t* a, int32_t* b, int32_t* c,
                                    int32_t* d, int32_t defA, int32_t defB, int32_t defC, int32_t defD)
{
    CString text;
    GetString(section, key, text, "");
    int32_t values[4] = {defA, defB, defC, defD};
    int32_t parsed[4] = {};
    // GetString's empty default makes a missing key fail the split, so the caller's four defaults
    // stand.
    if (SplitQuad(text.c_str(), parsed))
        std::copy(parsed, parsed + 4, values);
    Store(a, values[0]);
    Store(b, values[1]);
    Store(c, values[2]);
    Store(d, values[3]);
}

// The first number and the one after the last blank.
void CIniPersistentParams::ReadPair(const CString& section, const CString& key, int32_t* a, int32_t* b, int32_t defA,
                                    int32_t defB)
{
    CString text;
    GetString(section, key, text, "");
    // Both numbers need a blank in the text. "5" alone gives both defaults, and "1 2 3" gives 1
    // and 3.
    const char* lastBlank = std::strrchr(text.c_str(), ' ');
    Store(a, lastBlank != nullptr ? ParseLeadingNumber(text.c_str()) : defA);
    Store(b, lastBlank != nullptr ? ParseLeadingNumber(lastBlank + 1) : defB);
}

// def goes to GetString as it is.
void CIniPersistentParams::ReadCString(const CString& section, const CString& key, CString& value, const char* def)
{
    GetString(section, key, value, def);
}

void CIniPersistentParams::ReadText(const CString& section, const CString& key, char* out, const char* def)
{
    if (out == nullptr)
        return;
    CString text;
    GetString(section, key, text, def);
    // GetString keeps to the limit, but a subclass's might not: out holds 1,024 bytes.
    const size_t length = std::min(std::strlen(text.c_str()), kReadTextCapacity - 1);
    std::memcpy(out, text.c_str(), length);
    out[length] = '\0';
}

void CIniPersistentParams::ReadChar(const CString& section, const CString& key, signed char* value, signed char def)
{
    int32_t number = def;
    GetLong(section, key, &number, def);
    // Only the low byte is kept: 300 (0x12C) reads as 44, and 200 reads as -56.
    Store(value, static_cast<signed char>(static_cast<uint8_t>(number & 0xFF)));
}

void CIniPersistentParams::ReadLong(const CString& section, const CString& key, int32_t* value, int32_t def)
{
    GetLong(section, key, value, def);
}

void CIniPersistentParams::ReadInt(const CString& section, const CString& key, int32_t* value, int32_t def)
{
    // The number goes through a local, so a null value pointer still leaves GetLong a target.
    int32_t number = def;
    GetLong(section, key, &number, def);
    Store(value, number);
}

void CIniPersistentParams::PutLong(const CString& section, const CString& key, int32_t value)
{
    // Numbers are kept as decimal text through the string primitive, so the platform code only
    // ever handles strings.
    PutString(section, key, std::to_string(value));
}

// An empty value counts as absent for numbers, but text that is no number reads as 0.
void CIniPersistentParams::GetLong(const CString& section, const CString& key, int32_t* value, int32_t def)
{
    CString text;
    GetString(section, key, text, "");
    // Examples: "" reads as def, "abc" reads as 0, and " 12x" reads as 12.
    Store(value, text.empty() ? def : ParseLeadingNumber(text.c_str()));
}

void CIniPersistentParams::PutString(const CString& section, const CString& key, const CString& value)
{
    // The failure is latched rather than returned. It stays set across later successful writes
    // until TakeWriteFailure reads it.
    if (!StoreString(section, key, value))
        m_writeFailed = true;
}

bool CIniPersistentParams::TakeWriteFailure()
{
    // Reads and clears in one step, so each failure is reported to only one caller.
    const bool failed = m_writeFailed;
    m_writeFailed = false;
    return failed;
}
