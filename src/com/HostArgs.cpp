/*
 * Cuts module text to FISCAL_TEXT_SIZE - 1 bytes and zero-terminates the host's buffer.
 */
#include "com/HostArgs.h"

#include <algorithm>
#include <cstring>

void CopyToHost(const CString& text, char* out)
{
    const size_t length = std::min<size_t>(text.size(), FISCAL_TEXT_SIZE - 1);
    std::memcpy(out, text.data(), length);
    out[length] = '\0';
}
