#pragma once
// The waiting inside one port read: takes what arrives, waking as soon as input comes, while
// the host's window messages keep running. One object per read.
#include <cstdint>

#include "port/SerialPort.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

class CPortInputWait {
public:
    // readEvent: the port's own event for overlapped transfers (Windows; unused elsewhere).
    CPortInputWait(SerialHandle handle, void* readEvent) : m_handle(handle), m_event(readEvent) {}
    ~CPortInputWait();
    CPortInputWait(const CPortInputWait&) = delete;
    CPortInputWait& operator=(const CPortInputWait&) = delete;

    // Up to wanted bytes into buffer, waiting at most maxMs for the first of them; 0 when
    // none came or one of the host's window messages was handled meanwhile. Until a call
    // returns bytes the next one must be given the same buffer: a transfer may still be
    // filling it.
    uint16_t Take(uint8_t* buffer, uint16_t wanted, uint32_t maxMs);
    // Ends a transfer still under way; the bytes it had taken (already in the buffer).
    uint16_t Finish();

private:
#ifdef _WIN32
    bool Start(uint8_t* buffer, uint16_t wanted, uint16_t* got);
    bool Pause(uint32_t maxMs);
    uint16_t Complete(bool wait);
#endif

    SerialHandle m_handle;
    void* m_event;
#ifdef _WIN32
    OVERLAPPED m_transfer {};
    bool m_pending = false;
    uint16_t m_wanted = 0;
#endif
    // A quit request met while pumping belongs to the host's own loop: it is held back for the
    // rest of the read (pumping stops) and posted again at the end.
    bool m_quitTaken = false;
    uintptr_t m_quitCode = 0;
};
