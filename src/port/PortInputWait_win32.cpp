#include "port/PortInputWait.h"

// The port is opened for overlapped transfers with a one-millisecond interval time-out: a
// read stays under way until its first byte arrives and ends soon after the last, so the
// wait below wakes the moment a reply comes, not at the end of a polling slice.

CPortInputWait::~CPortInputWait()
{
    Finish();
    if (m_quitTaken)
        ::PostQuitMessage(static_cast<int>(m_quitCode));
}

uint16_t CPortInputWait::Take(uint8_t* buffer, uint16_t wanted, uint32_t maxMs)
{
    uint16_t got = 0;
    if (!m_pending && Start(buffer, wanted, &got) && got > 0)
        return got;
    return Pause(maxMs) ? Complete(false) : 0;
}

uint16_t CPortInputWait::Finish()
{
    if (!m_pending)
        return 0;
    ::CancelIo(m_handle);
    return Complete(true);
}

// True when the read ended at once (got holds its count); else it is under way or failed.
bool CPortInputWait::Start(uint8_t* buffer, uint16_t wanted, uint16_t* got)
{
    m_transfer = OVERLAPPED {};
    m_transfer.hEvent = m_event;
    m_wanted = wanted;
    DWORD count = 0;
    if (::ReadFile(m_handle, buffer, wanted, &count, &m_transfer)) {
        *got = count > wanted ? wanted : static_cast<uint16_t>(count);
        return true;
    }
    if (::GetLastError() == ERROR_IO_PENDING) {
        m_pending = true;
        return false;
    }
    // With fAbortOnError set, a line error (framing, overrun, parity) fails every read
    // until it is cleared; clearing it here keeps the port usable for later reads.
    DWORD errors = 0;
    ::ClearCommError(m_handle, &errors, nullptr);
    return false;
}

// True when the read under way has ended; false after handling one window message or
// when maxMs passed.
bool CPortInputWait::Pause(uint32_t maxMs)
{
    const DWORD handles = m_pending ? 1 : 0;
    HANDLE* events = m_pending ? &m_event : nullptr;
    if (m_quitTaken) {
        if (!m_pending) {
            ::Sleep(maxMs);
            return false;
        }
        return ::WaitForSingleObject(m_event, maxMs) == WAIT_OBJECT_0;
    }
    // Wakes for messages already queued too, not only for new ones.
    const DWORD woke = ::MsgWaitForMultipleObjectsEx(handles, events, maxMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (handles == 1 && woke == WAIT_OBJECT_0)
        return true;
    MSG message;
    if (woke != WAIT_OBJECT_0 + handles || !::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        return false;
    if (message.message == WM_QUIT) {
        m_quitTaken = true;
        m_quitCode = message.wParam;
        return false;
    }
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
    return false;
}

uint16_t CPortInputWait::Complete(bool wait)
{
    DWORD count = 0;
    if (!::GetOverlappedResult(m_handle, &m_transfer, &count, wait ? TRUE : FALSE)) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_IO_INCOMPLETE)
            return 0;  // still filling the buffer: it stays ours to wait on
        DWORD errors = 0;
        if (error != ERROR_OPERATION_ABORTED)
            ::ClearCommError(m_handle, &errors, nullptr);
    }
    m_pending = false;
    return count > m_wanted ? m_wanted : static_cast<uint16_t>(count);
}
