#pragma once
// Arguments as the host passes them: its text buffers and its 32-bit longs.
#include <cstdint>

#include "core/Types.h"
#include "fiscalprinter.h"

// Copies text into a host buffer of FISCAL_TEXT_SIZE bytes, cut to fit with its zero.
void CopyToHost(const CString& text, char* out);

// A text argument the host may leave null.
inline CString FromHost(const char* text) { return text ? CString(text) : CString(); }

// A host long handed to an operation that takes an int32_t: the same 32 bits, but not the
// same type on Windows. The value goes in and comes back when the scope ends; a null
// pointer stays null.
class HostLong {
public:
    explicit HostLong(FISCAL_LONG* target) : m_target(target), m_value(target ? static_cast<int32_t>(*target) : 0) {}
    ~HostLong()
    {
        if (m_target)
            *m_target = m_value;
    }
    HostLong(const HostLong&) = delete;
    HostLong& operator=(const HostLong&) = delete;

    int32_t* get() { return m_target ? &m_value : nullptr; }

private:
    FISCAL_LONG* m_target;
    int32_t m_value;
};
