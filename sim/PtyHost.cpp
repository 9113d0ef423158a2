#include "sim/PtyHost.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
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
            if (!Answer(std::string(buffer, static_cast<size_t>(got))))
                return;
            ForgetLine(m_slave);
        } else if (got < 0 && errno != EAGAIN && errno != EINTR) {
            // Our own end keeps the terminal up, so this is not a client hanging up; wait
            // rather than spin.
            ::poll(&fds[1], 1, 10);
        }
    }
}

LineTally PtyHost::Tally() const
{
    LineTally tally;
    tally.bytesIn = m_bytesIn;
    tally.bytesOut = m_bytesOut;
    tally.answers = m_answers;
    tally.wireSeconds = static_cast<double>(m_wireNanoseconds.load()) / 1e9;
    return tally;
}

// False when the host is being stopped.
bool PtyHost::Answer(const std::string& received)
{
    const bool paced = m_rate.baud > 0;
    const Clock::duration byte = paced ? ByteTime() : Clock::duration::zero();
    m_bytesIn += static_cast<long long>(received.size());
    if (paced) {
        // The device hears a command only once its last byte has crossed the line.
        m_inFreeAt = std::max(Clock::now(), m_inFreeAt) + byte * received.size();
        m_wireNanoseconds += std::chrono::nanoseconds(byte * received.size()).count();
        if (!WaitUntil(m_inFreeAt))
            return false;
    }
    const std::string reply = m_device.Receive(received);
    if (reply.empty())
        return true;
    ++m_answers;
    m_bytesOut += static_cast<long long>(reply.size());
    if (!paced)
        return WriteAll(reply);
    const auto deviceTime = std::chrono::milliseconds(std::max(m_rate.deviceMs, 0));
    m_wireNanoseconds += std::chrono::nanoseconds(deviceTime + byte * reply.size()).count();
    // Kept to the line's own schedule: a late wake-up of this thread (a busy machine) is
    // made up by the steps after it instead of adding to the exchange.
    const Clock::time_point answerAt = m_inFreeAt + deviceTime;
    return WaitUntil(answerAt) && WritePaced(reply, byte, answerAt);
}

// One byte's time on the line: a start bit, the data bits, the parity bit if any and the
// stop bits.
PtyHost::Clock::duration PtyHost::ByteTime() const
{
    int bits = m_rate.byteBits > 0 ? m_rate.byteBits : 10;
    termios tio {};
    if (m_rate.byteBits <= 0 && ::tcgetattr(m_slave, &tio) == 0) {
        const tcflag_t size = tio.c_cflag & CSIZE;
        const int data = size == CS5 ? 5 : size == CS6 ? 6 : size == CS7 ? 7 : 8;
        bits = 1 + data + ((tio.c_cflag & PARENB) ? 1 : 0) + ((tio.c_cflag & CSTOPB) ? 2 : 1);
    }
    return std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(bits * 1000000000LL / m_rate.baud));
}

// Each byte leaves when the one before it has crossed the line.
bool PtyHost::WritePaced(const std::string& bytes, Clock::duration byte, Clock::time_point start)
{
    size_t sent = 0;
    while (sent < bytes.size()) {
        const size_t crossed = std::min(bytes.size(), static_cast<size_t>((Clock::now() - start) / byte));
        if (crossed > sent) {
            if (!WriteAll(bytes.substr(sent, crossed - sent)))
                return false;
            sent = crossed;
        } else if (!WaitUntil(start + byte * (sent + 1))) {
            return false;
        }
    }
    return true;
}

// False when the host is being stopped meanwhile.
bool PtyHost::WaitUntil(Clock::time_point when)
{
    for (;;) {
        const Clock::duration left = when - Clock::now();
        if (left <= Clock::duration::zero())
            return true;
        const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
        const timespec pause {static_cast<time_t>(nanoseconds / 1000000000), static_cast<long>(nanoseconds % 1000000000)};
        pollfd wake {m_wake[0], POLLIN, 0};
        if (::ppoll(&wake, 1, &pause, nullptr) > 0)
            return false;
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
