#include "port/PortInputWait.h"

#include <windows.h>

namespace {

// The comm handle cannot be waited on (it is not opened for overlapped I/O), so the wait is
// sliced: short enough for prompt replies, long enough to cost almost no processor time.
constexpr DWORD kSliceMs = 10;

}  // namespace

CPortInputWait::~CPortInputWait()
{
    if (m_quitTaken)
        ::PostQuitMessage(static_cast<int>(m_quitCode));
}

void CPortInputWait::Wait(uint32_t maxMs)
{
    const DWORD slice = maxMs < kSliceMs ? maxMs : kSliceMs;
    if (m_quitTaken) {
        ::Sleep(slice);
        return;
    }
    // Wakes for messages already queued too, not only for new ones.
    if (::MsgWaitForMultipleObjectsEx(0, nullptr, slice, QS_ALLINPUT, MWMO_INPUTAVAILABLE) !=
        WAIT_OBJECT_0)
        return;
    MSG message;
    if (!::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        return;
    if (message.message == WM_QUIT) {
        m_quitTaken = true;
        m_quitCode = message.wParam;
        return;
    }
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
}
