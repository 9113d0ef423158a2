#include "sim/PtyHost.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

bool Fail(std::string* error, const std::string& what)
{
    if (error)
        *error = what + ": " + std::strerror(errno);
    return false;
}

// A link of ours may be replaced; a file or terminal someone else put there may not.
bool PlaceLink(const std::string& link, const std::string& target, std::string* error)
{
    struct stat info {};
    if (::lstat(link.c_str(), &info) == 0) {
        if (!S_ISLNK(info.st_mode)) {
            errno = EEXIST;
            return Fail(error, link);
        }
        ::unlink(link.c_str());
    }
    return ::symlink(target.c_str(), link.c_str()) == 0 || Fail(error, link);
}

// No echo, no line editing, no CR/LF translation, before anyone writes.
bool MakeRaw(int fd)
{
    termios tio {};
    if (::tcgetattr(fd, &tio) != 0)
        return false;
    ::cfmakeraw(&tio);
    return ::tcsetattr(fd, TCSANOW, &tio) == 0;
}

// A pseudo-terminal holds no parity, so a client that opens the line again asking for the
// same settings with a parity is told that nothing could be changed (glibc's tcsetattr,
// and Wine's SetCommState through it, which sets parity with its checking flags alone) and
// fails to open. Speed, parity checking and breaks mean nothing here: moving them back
// after each request lets every later open change something.
void ForgetLine(int fd)
{
    termios tio {};
    if (::tcgetattr(fd, &tio) != 0)
        return;
    const tcflag_t checks = INPCK | IGNBRK;
    if (::cfgetospeed(&tio) == B38400 && (tio.c_iflag & checks) == 0)
        return;
    ::cfsetispeed(&tio, B38400);
    ::cfsetospeed(&tio, B38400);
    tio.c_iflag &= ~checks;
    ::tcsetattr(fd, TCSANOW, &tio);
}

bool LinkPointsTo(const std::string& link, const std::string& target)
{
    char buffer[4096];
    const ssize_t length = ::readlink(link.c_str(), buffer, sizeof buffer);
    return length > 0 && std::string(buffer, static_cast<size_t>(length)) == target;
}

}  // namespace

PtyHost::PtyHost(ISimulatedDevice& device) : m_device(device) {}

PtyHost::~PtyHost() { Stop(); }

bool PtyHost::Start(const std::string& linkPath, std::string* error)
{
    if (Running())
        return true;
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0)
        return Fail(error, "posix_openpt");
    const char* name = nullptr;
    if (::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0 || (name = ::ptsname(m_master)) == nullptr) {
        Fail(error, "pseudo-terminal");
        CloseAll();
        return false;
    }
    m_slavePath = name;
    m_slave = ::open(m_slavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_slave < 0 || !MakeRaw(m_slave) || ::pipe2(m_wake, O_CLOEXEC) != 0 || ::fcntl(m_master, F_SETFL, O_NONBLOCK) != 0) {
        Fail(error, m_slavePath);
        CloseAll();
        return false;
    }
    if (!linkPath.empty()) {
        if (!PlaceLink(linkPath, m_slavePath, error)) {
            CloseAll();
            return false;
        }
        m_linkPath = linkPath;
    }
    m_thread = std::thread(&PtyHost::Serve, this);
    return true;
}

void PtyHost::Stop()
{
    if (m_thread.joinable()) {
        const char byte = 0;
        while (::write(m_wake[1], &byte, 1) < 0 && errno == EINTR) {
        }
        m_thread.join();
    }
    CloseAll();
}

void PtyHost::CloseAll()
{
    if (!m_linkPath.empty() && LinkPointsTo(m_linkPath, m_slavePath))
        ::unlink(m_linkPath.c_str());
    m_linkPath.clear();
    for (int* fd : {&m_master, &m_slave, &m_wake[0], &m_wake[1]}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

bool PtyHost::ClaimControllingTerminal(std::string* error)
{
    if (m_slave < 0) {
        errno = EBADF;
        return Fail(error, "no terminal");
    }
    if (::getsid(0) != ::getpid() && ::setsid() < 0)
        return Fail(error, "setsid (start the program under setsid)");
    return ::ioctl(m_slave, TIOCSCTTY, 0) == 0 || Fail(error, "TIOCSCTTY " + m_slavePath);
}

void PtyHost::Serve()
{
    char buffer[4096];
    for (;;) {
        pollfd fds[2] = {{m_master, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[1].revents != 0)
            return;
        const ssize_t got = ::read(m_master, buffer, sizeof buffer);
        if (got > 0) {
            if (!WriteAll(m_device.Receive(std::string(buffer, static_cast<size_t>(got)))))
                return;
            ForgetLine(m_slave);
        } else if (got < 0 && errno != EAGAIN && errno != EINTR) {
            // Our own end keeps the terminal up, so this is not a client hanging up; wait
            // rather than spin.
            ::poll(&fds[1], 1, 10);
        }
    }
}

// False when the host is being stopped while the client does not read.
bool PtyHost::WriteAll(const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(m_master, bytes.data() + done, bytes.size() - done);
        if (written > 0) {
            done += static_cast<size_t>(written);
            continue;
        }
        if (written < 0 && errno != EAGAIN && errno != EINTR)
            return true;  // nobody to hear it; the device already spoke
        pollfd fds[2] = {{m_master, POLLOUT, 0}, {m_wake[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) > 0 && fds[1].revents != 0)
            return false;
    }
    return true;
}
