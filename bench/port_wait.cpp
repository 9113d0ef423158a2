// Processor time that a port read costs while it waits for a reply that never comes, as a
// share of the time waited. Natively the port is a pseudo-terminal made here; under Wine it
// is the COM port named by FISCAL_TEST_COM (tests/wine/with-pty links one), else COM5.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "port/SerialPort.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>
#endif

namespace {

constexpr int32_t kWaitMs = 2000;
constexpr char kSettings[] = ":9600,n,8,1,x";

struct Sample {
    double processSeconds;  // user + system
    double wallSeconds;
};

#ifdef _WIN32

constexpr char kFigure[] = "port_wait_cpu_share_win32";

double Seconds(const FILETIME& time)
{
    ULARGE_INTEGER value;
    value.LowPart = time.dwLowDateTime;
    value.HighPart = time.dwHighDateTime;
    return static_cast<double>(value.QuadPart) / 1e7;
}

Sample Take()
{
    FILETIME created, exited, kernel, user;
    ::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user);
    LARGE_INTEGER counter, frequency;
    ::QueryPerformanceCounter(&counter);
    ::QueryPerformanceFrequency(&frequency);
    return {Seconds(kernel) + Seconds(user),
            static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart)};
}

// Nothing to hold: the port's far end belongs to whoever linked the COM port.
struct Line {
    std::string portName;
    bool Make()
    {
        const char* name = std::getenv("FISCAL_TEST_COM");
        portName = name && *name ? name : "COM5";
        return true;
    }
};

#else

constexpr char kFigure[] = "port_wait_cpu_share";

Sample Take()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return {seconds(usage.ru_utime) + seconds(usage.ru_stime), now.tv_sec + now.tv_nsec / 1e9};
}

// A pseudo-terminal whose master stays open and silent for the whole wait.
struct Line {
    std::string portName;
    int master = -1;
    bool Make()
    {
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
            return false;
        portName = ::ptsname(master);
        return true;
    }
    ~Line()
    {
        if (master >= 0)
            ::close(master);
    }
};

#endif

}  // namespace

int main()
{
    Line line;
    if (!line.Make()) {
        std::fprintf(stderr, "port_wait: no line to wait on\n");
        return 1;
    }
    int32_t ok = 0;
    CSerialPort port(line.portName.c_str(), kSettings, &ok);
    if (!ok) {
        std::fprintf(stderr, "port_wait: cannot open %s\n", line.portName.c_str());
        return 1;
    }

    char byte = 0;
    uint16_t count = 1;
    const Sample before = Take();
    const int32_t result = port.Read(&byte, &count, kWaitMs);
    const Sample after = Take();
    if (result != 0 || count != 0) {
        std::fprintf(stderr, "port_wait: a byte arrived on a silent line\n");
        return 1;
    }
    const double share =
        100.0 * (after.processSeconds - before.processSeconds) / (after.wallSeconds - before.wallSeconds);
    std::printf("%s: %.2f %%\n", kFigure, share);
    return 0;
}
