/*
 * Checks text against the rules of each parameter kind and looks keys up by name. Numbers are
 * checked digit by digit before any conversion. Ports accept COM names, and on non-Windows builds
 * also absolute paths without control bytes.
 */
#include "config/ParamKeys.h"

#include "config/PrinterEntries.h"
#include "core/TextUtil.h"

namespace {

constexpr int64_t kMaxMilliseconds = 2000000000;
constexpr int32_t kPortCount = 255;

bool AllDigits(const CString& text, size_t from = 0)
{
    if (text.size() <= from)
        return false;
    for (size_t i = from; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

// Digits only, no leading zero, at most max.
bool IsNumberUpTo(const CString& text, int64_t max, size_t from = 0)
{
    // Ten digits at most keep std::stoll within range. A lone "0" passes and "05" fails. For
    // example, "2000000001" passes the shape test but fails the millisecond maximum.
    if (!AllDigits(text, from) || text.size() - from > 10 || (text[from] == '0' && text.size() - from > 1))
        return false;
    return std::stoll(text.substr(from)) <= max;
}

// A control byte would end the INI line and start another key.
bool IsPlainText(const CString& text)
{
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F)
            return false;
    return true;
}

bool IsComPort(const CString& text)
{
    // "COM" matches without case, and the number after it must be 1 to 255. The text[3] check
    // refuses "COM0", which IsNumberUpTo would accept as 0. For example, "com12" passes, while
    // "COM256" and "COM012" fail.
    return text.size() > 3 && EqualsIgnoreCase(text.substr(0, 3), "COM") && IsNumberUpTo(text, kPortCount, 3) &&
           text[3] != '0';
}

bool IsPort(const CString& text)
{
#ifdef _WIN32
    return IsComPort(text);
#else
    // The serial port opens a path as it stands (a USB adapter, a pseudo-terminal).
    return IsComPort(text) || (text.size() > 1 && text[0] == '/' && IsPlainText(text));
#endif
}

}  // namespace

bool IsValidParamValue(ParamKind kind, const CString& value)
{
    switch (kind) {
    case ParamKind::kFlag:
        return value == "0" || value == "1";
    case ParamKind::kBlockRead:
        return value == "0" || value == "1" || value == "2";
    case ParamKind::kMilliseconds:
        return IsNumberUpTo(value, kMaxMilliseconds);
    case ParamKind::kPort:
        return IsPort(value);
    case ParamKind::kMarginRate:
        // An empty value passes and means no margin rate.
        return value.empty() || (value.size() == 1 && value[0] >= 'A' && value[0] <= 'G');
    case ParamKind::kText:
        return IsPlainText(value);
    }
    // Reached only for a value outside the listed kinds.
    return false;
}

const ParamKey* FindParamKey(const std::vector<ParamKey>& keys, const CString& name)
{
    for (const ParamKey& key : keys)
        if (SameName(key.name, name))
            return &key;
    return nullptr;
}
