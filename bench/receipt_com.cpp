// Under Wine, for the family named on the command line: a receipt (100 lines, or as many as
// the model takes) and status checks through the win32 serial port against the family's
// simulator (another process, paced at the baud and bits a byte given, kDeviceMs before
// each answer; scripts/bench runs it under tests/com/with-sim). The wire bound comes from
// counting what crossed the port: every byte each way, one device time per answer (bytes
// that come back after the driver wrote), and the pauses the protocol prescribes.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "core/VariableMap.h"
#include "drivers/elemis/CElemisPrinter.h"
#include "drivers/elzab/CElzab.h"
#include "drivers/orhmet/COrhmet.h"
#include "drivers/posnet/CPosnet.h"
#include "drivers/tpline/CTPLine.h"
#include "port/SerialPort.h"
#include "tests/unit/FakeStore.h"

namespace {

constexpr int kChecks = 30;
constexpr double kDeviceSeconds = 0.005;
double g_byteSeconds = 0;

struct Counts {
    long long bytes = 0;
    long long answers = 0;
    unsigned long long pausedMs = 0;
    bool wrote = false;  // since the last answer
};
Counts g_counts;

// The system clock, with the pauses the driver asks for summed: the printer's time by its
// protocol (Elzab's 500 ms), which the bound counts. What a pause overruns is the driver's.
class PauseCountingClock : public IClock {
public:
    explicit PauseCountingClock(IClock& system) : m_system(system) {}
    uint32_t TickCount() override { return m_system.TickCount(); }
    void Sleep(uint32_t milliseconds) override
    {
        g_counts.pausedMs += milliseconds;
        m_system.Sleep(milliseconds);
    }
    int64_t Now() override { return m_system.Now(); }

private:
    IClock& m_system;
};

class CountingPort : public CSerialPort {
public:
    using CSerialPort::CSerialPort;
    int32_t Write(const void* data, uint16_t length) override
    {
        g_counts.bytes += length;
        g_counts.wrote = g_counts.wrote || length > 0;
        return CSerialPort::Write(data, length);
    }
    int32_t Read(void* buffer, uint16_t* count, int32_t timeoutMs) override
    {
        const int32_t result = CSerialPort::Read(buffer, count, timeoutMs);
        if (count && *count > 0) {
            g_counts.bytes += *count;
            g_counts.answers += g_counts.wrote ? 1 : 0;
            g_counts.wrote = false;
        }
        return result;
    }
};

double WireSeconds(const Counts& counts)
{
    return static_cast<double>(counts.bytes) * g_byteSeconds + static_cast<double>(counts.answers) * kDeviceSeconds +
           static_cast<double>(counts.pausedMs) / 1000;
}

struct Family {
    const char* name;
    const char* model;
    int lines;
    std::function<std::unique_ptr<IAbstractPrinter>(const char* model)> makeDriver;
};

template <class Driver>
std::unique_ptr<IAbstractPrinter> MakeDriver(const char* model)
{
    return std::make_unique<Driver>(model);
}

// name | model (configuration section) | receipt lines | driver
const Family kFamilies[] = {
    {"posnet", "Posnet", 100, MakeDriver<CPosnet>},
    {"orhmet", "Orhmet DF-2", 100, MakeDriver<COrhmet>},
    {"elzab", "Elzab", 100, MakeDriver<CElzab>},
    {"tpline", "TP MINI", 100, MakeDriver<CTPLine>},
    {"elemis", "Elemis GIGA", 50, MakeDriver<CElemisPrinter>},  // the most it takes
};

IAbstractPort* CreateCountingPort(const char* name, const char* settings, int32_t* ok)
{
    return new CountingPort(name, settings, ok);
}

double Seconds(const FILETIME& time)
{
    ULARGE_INTEGER value;
    value.LowPart = time.dwLowDateTime;
    value.HighPart = time.dwHighDateTime;
    return static_cast<double>(value.QuadPart) / 1e7;
}

double ThreadCpuSeconds()
{
    FILETIME created, exited, kernel, user;
    ::GetThreadTimes(::GetCurrentThread(), &created, &exited, &kernel, &user);
    return Seconds(kernel) + Seconds(user);
}

double WallSeconds()
{
    LARGE_INTEGER counter, frequency;
    ::QueryPerformanceCounter(&counter);
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

}  // namespace

// The median time of one command-status exchange beyond its wire time (a CheckPrinter, over
// the exchanges it takes), in seconds; -1 on a failure.
double CheckLatency(IAbstractPrinter& driver)
{
    std::vector<double> extras;
    for (int i = 0; i < kChecks; ++i) {
        g_counts = Counts {};
        const double start = WallSeconds();
        if (driver.CheckPrinter() != 0)
            return -1;
        // A check of several exchanges (Elemis GIGA signs its cashier on) counts per exchange.
        const double answers = static_cast<double>(std::max(g_counts.answers, 1LL));
        extras.push_back((WallSeconds() - start - WireSeconds(g_counts)) / answers);
    }
    std::sort(extras.begin(), extras.end());
    return extras[extras.size() / 2];
}

int main(int argc, char** argv)
{
    const std::string name = argc == 4 ? argv[1] : "";
    const Family* family = nullptr;
    for (const Family& candidate : kFamilies)
        family = name == candidate.name ? &candidate : family;
    const char* port = std::getenv("FISCAL_TEST_COM");
    const int baud = family ? std::atoi(argv[2]) : 0, bits = family ? std::atoi(argv[3]) : 0;
    if (!family || !port || baud <= 0 || bits <= 0) {
        std::fprintf(stderr, "usage: receipt_com FAMILY BAUD BITS-A-BYTE, under tests/com/with-sim\n");
        return 2;
    }
    g_byteSeconds = static_cast<double>(bits) / baud;
    PauseCountingClock clock(TheClock());
    SetClock(&clock);
    SetPortCreator(&CreateCountingPort);
    FakeStore store;
    store.Set(CString("kasa:") + family->model + " Parametry", "Port", port);
    std::unique_ptr<IAbstractPrinter> driver = family->makeDriver(family->model);
    const double latency = driver->Initialize(&store, "kasa", nullptr) == 0 ? CheckLatency(*driver) : -1;
    if (latency < 0) {
        std::fprintf(stderr, "receipt_com: the %s printer does not answer\n", family->name);
        return 1;
    }
    for (int i = 0; i < family->lines; ++i)
        driver->AddItem("Towar", "szt", 1 + i % 5, 1.99, 23, 0);
    g_counts = Counts {};
    const double cpuStart = ThreadCpuSeconds();
    const double wallStart = WallSeconds();
    int32_t number = 0;
    const int32_t result = driver->PrintReceipt(&number);
    const double wall = WallSeconds() - wallStart;
    const double cpu = ThreadCpuSeconds() - cpuStart;
    if (result != 0) {
        std::fprintf(stderr, "receipt_com: the %s receipt failed\n", family->name);
        return 1;
    }
    std::printf("receipt_wire_ratio_%s_win32: %.3f\n", family->name, wall / WireSeconds(g_counts));
    std::printf("exchange_latency_%s_win32: %.3f ms\n", family->name, 1000 * latency);
    if (name == "posnet")
        std::printf("receipt_cpu_share_win32: %.2f %%\n", 100 * cpu / wall);
    return 0;
}
