#pragma once
// The keys a model's configuration section holds, with what each accepts and its default:
// for tools that set a configuration up key by key, outside the setup sheet.
#include <vector>

#include "core/Types.h"

enum class ParamKind {
    kFlag,          // "0" or "1"
    kBlockRead,     // "0" off, "1" or "2"
    kMilliseconds,  // 0 to 2,000,000,000
    kPort,          // COM1 to COM255; on Linux also an absolute device path
    kMarginRate,    // empty or one letter A to G
    kText,          // any text without control bytes
};

struct ParamKey {
    CString name;
    ParamKind kind;
    CString defaultValue;
    bool secret = false;  // not shown in listings
};

// True when value (Windows-1250) may be stored under a key of this kind.
bool IsValidParamValue(ParamKind kind, const CString& value);
// The first key of keys with that name, letter case ignored as the INI file ignores it;
// null when there is none.
const ParamKey* FindParamKey(const std::vector<ParamKey>& keys, const CString& name);
