#pragma once
// A result as transcripts write it: "0" for success, else its HRESULT in hex.
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/Types.h"

inline std::string ResultText(int32_t result)
{
    if (result == kResultOk)
        return "0";
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(result));
    return text;
}
