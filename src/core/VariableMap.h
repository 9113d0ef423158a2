#pragma once
// The host's named text values and their ##name## tokens in header and footer lines.
#include <cstdint>
#include <map>

#include "core/Types.h"

class VariableMap {
public:
    // Stores value under name (names compare exactly, with case); returns 0.
    int32_t SetVariable(const CString& name, const CString& value);
    void ClearVariables();
    // The stored value, or the empty text when there is none; returns 0.
    int32_t GetVariable(const CString& name, CString& value) const;
    // Replaces every ##name## token by its value (the empty text when unset), leftmost
    // token first, all its occurrences at once, then again from the start. A token whose
    // value could bring tokens back (four or more '#') is substituted only once; when it
    // comes back it stays as it stands, so values that hold their own token or name each
    // other end too; a text stops growing at 64 KiB. Returns 0.
    int32_t SubstituteVariables(CString& text) const;

private:
    std::map<CString, CString> m_values;
};

// The one store of the process; tests reset it with ClearVariables.
VariableMap& TheVariableMap();
