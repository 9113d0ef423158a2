#include "port/SerialPort.h"

#include <windows.h>

#include <string>

#include "port/LineSettings.h"
#include "port/ReplyDeadline.h"

namespace {

// The line members the model's mode text decides; every other member keeps the device's
// current value.
void CopyLineMembers(const DCB& from, DCB* to)
{
    to->BaudRate = from.BaudRate;
    to->fBinary = from.fBinary;
    to->fParity = from.fParity;
    to->fOutxCtsFlow = from.fOutxCtsFlow;
    to->fOutxDsrFlow = from.fOutxDsrFlow;
    to->fDtrControl = from.fDtrControl;
    to->fOutX = from.fOutX;
    to->fInX = from.fInX;
    to->fRtsControl = from.fRtsControl;
    to->ByteSize = from.ByteSize;
    to->Parity = from.Parity;
    to->StopBits = from.StopBits;
}

}  // namespace

CSerialPort::CSerialPort(const char* portName, const char* settings, YesNo* ok)
    : m_name(portName ? portName : ""), m_handle(INVALID_HANDLE_VALUE)
{
    const bool opened = portName && settings && Open(settings);
    if (ok)
        *ok = AsYesNo(opened);
}

CSerialPort::~CSerialPort()
{
    if (m_handle != INVALID_HANDLE_VALUE)
        ::CloseHandle(m_handle);
    if (m_event)
        ::CloseHandle(m_event);
}

bool CSerialPort::Open(const char* settings)
{
    m_handle = ::CreateFileA(Win32DevicePath(m_name.c_str()).c_str(), GENERIC_READ | GENERIC_WRITE,
                             0, nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (m_handle == INVALID_HANDLE_VALUE)
        return false;
    m_event = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (!m_event)
        return false;
    DCB current {};
    current.DCBlength = sizeof current;
    if (!::GetCommState(m_handle, &current))
        return false;
    // Built over a copy, so that members the mode text leaves alone are not copied as zeros.
    DCB requested = current;
    const std::string mode = m_name + settings;
    if (!::BuildCommDCBA(mode.c_str(), &requested))
        return false;
    CopyLineMembers(requested, &current);
    if (!::SetCommState(m_handle, &current))
        return false;
    // A read waits for its first byte and ends 1 ms after the last (Read cancels it at its
    // time-out), so a reply is taken the moment it comes. A write held by the printer
    // (XOFF) gives up instead of hanging the host.
    COMMTIMEOUTS timeouts {};
    timeouts.ReadIntervalTimeout = 1;
    timeouts.WriteTotalTimeoutMultiplier = kReplyMsPerByte;
    timeouts.WriteTotalTimeoutConstant = kPortWriteTimeoutMs;
    return ::SetCommTimeouts(m_handle, &timeouts) != FALSE;
}

YesNo CSerialPort::Write(const void* data, uint16_t length)
{
    if (m_handle == INVALID_HANDLE_VALUE)
        return kNo;
    OVERLAPPED transfer {};
    transfer.hEvent = m_event;
    DWORD written = 0;
    const bool done = ::WriteFile(m_handle, data, length, &written, &transfer) ||
                      (::GetLastError() == ERROR_IO_PENDING &&
                       ::GetOverlappedResult(m_handle, &transfer, &written, TRUE));
    // A write that timed out succeeds with fewer bytes written.
    return AsYesNo(done && written == length);
}

uint16_t CSerialPort::GetInQueue()
{
    DWORD errors = 0;
    COMSTAT status {};
    if (!::ClearCommError(m_handle, &errors, &status))
        return 0;
    return status.cbInQue > UINT16_MAX ? UINT16_MAX : static_cast<uint16_t>(status.cbInQue);
}
