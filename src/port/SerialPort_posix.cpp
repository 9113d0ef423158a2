#include "port/SerialPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "port/LineSettings.h"
#include "port/ReplyDeadline.h"
#include "port/Termios_posix.h"

namespace {

constexpr int32_t kWriteWaitSliceMs = 50;

// A pseudo-terminal keeps eight bits without parity whatever it is told, and when that was
// all a change asked for, tcsetattr reports that nothing was done. The line counts as set
// when it holds everything else that was asked for.
bool SetLine(int fd, const termios& wanted)
{
    if (::tcsetattr(fd, TCSANOW, &wanted) == 0)
        return true;
    tcflag_t frame = CSIZE | PARENB | PARODD;
#ifdef CMSPAR
    frame |= CMSPAR;
#endif
    termios now {};
    return ::tcgetattr(fd, &now) == 0 && now.c_iflag == wanted.c_iflag && now.c_oflag == wanted.c_oflag &&
           now.c_lflag == wanted.c_lflag && (now.c_cflag & ~frame) == (wanted.c_cflag & ~frame) &&
           ::cfgetospeed(&now) == ::cfgetospeed(&wanted);
}

}  // namespace

CSerialPort::CSerialPort(const char* portName, const char* settings, YesNo* ok)
    : m_name(portName ? portName : ""), m_handle(-1)
{
    const bool opened = portName && Open(settings);
    if (ok)
        *ok = AsYesNo(opened);
}

CSerialPort::~CSerialPort()
{
    if (m_handle < 0)
        return;
    ::ioctl(m_handle, TIOCNXCL);
    ::close(m_handle);
}

bool CSerialPort::Open(const char* settingsText)
{
    LineSettings settings;
    const std::string path = PosixDevicePath(m_name.c_str());
    if (path.empty() || !ParseLineSettings(settingsText, &settings))
        return false;
    // Non-blocking, so that the open does not wait for carrier and reads can be polled.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The lock keeps out other users of this code even when running as root, whom the
    // terminal's exclusive mode does not stop.
    termios tio {};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::ioctl(fd, TIOCEXCL) != 0 ||
        ::tcgetattr(fd, &tio) != 0 || !ApplyLineSettings(settings, &tio) ||
        !SetLine(fd, tio)) {
        ::close(fd);
        return false;
    }
    m_handle = fd;
    return true;
}

YesNo CSerialPort::Write(const void* data, uint16_t length)
{
    if (m_handle < 0 || (!data && length > 0))
        return kNo;
    const uint8_t* next = static_cast<const uint8_t*>(data);
    size_t left = length;
    const CReplyDeadline deadline(kPortWriteTimeoutMs, length);
    while (left > 0) {
        const ssize_t written = ::write(m_handle, next, left);
        if (written > 0) {
            next += written;
            left -= static_cast<size_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Short slices: the deadline is judged by the process clock, as in Read.
            const int32_t wait = deadline.Cap(kWriteWaitSliceMs);
            if (wait == 0)
                return kNo;
            pollfd out {m_handle, POLLOUT, 0};
            if (::poll(&out, 1, wait) < 0 && errno != EINTR)
                return kNo;
            if (out.revents & (POLLERR | POLLHUP | POLLNVAL))
                return kNo;
            continue;
        }
        return kNo;
    }
    return kYes;
}

uint16_t CSerialPort::GetInQueue()
{
    int waiting = 0;
    if (m_handle < 0 || ::ioctl(m_handle, FIONREAD, &waiting) != 0 || waiting < 0)
        return 0;
    return waiting > UINT16_MAX ? UINT16_MAX : static_cast<uint16_t>(waiting);
}
