#pragma once
// The pause inside a port read: returns when input may have arrived, when one of the host's
// window messages has been handled, or after at most the given time. One object per read.
#include <cstdint>

#include "port/SerialPort.h"

class CPortInputWait {
public:
    explicit CPortInputWait(SerialHandle handle) : m_handle(handle) {}
    ~CPortInputWait();
    CPortInputWait(const CPortInputWait&) = delete;
    CPortInputWait& operator=(const CPortInputWait&) = delete;

    void Wait(uint32_t maxMs);

private:
    SerialHandle m_handle;
    // A quit request met while pumping belongs to the host's own loop: it is held back for the
    // rest of the read (pumping stops) and posted again at the end.
    bool m_quitTaken = false;
    uintptr_t m_quitCode = 0;
};
