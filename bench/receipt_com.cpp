// Under Wine, for the family named on the command line: a 100-line receipt and status
// checks through the win32 serial port against the family's simulator (another process,
// paced as a 9600-baud 8N1 line, kDeviceMs before each answer; scripts/bench runs it under
// tests/com/with-sim). The wire bound comes from counting what crossed the port: every byte
// each way, and one device time per answer (bytes that come back after the driver wrote).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/VariableMap.h"
#include "drivers/orhmet/COrhmet.h"
#include "drivers/posnet/CPosnet.h"
#include "port/SerialPort.h"
#include "tests/unit/FakeStore.h"

namespace {

constexpr int kLines = 100;
constexpr int kChecks = 30;
constexpr double kDeviceSeconds = 0.005;
constexpr double kByteSeconds = 10.0 / 9600;

struct Counts {
    long long bytes = 0;
    long long answers = 0;
    bool wrote = false;  // since the last answer
};
Counts g_counts;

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
    return static_cast<double>(counts.bytes) * kByteSeconds + static_cast<double>(counts.answers) * kDeviceSeconds;
}

struct Family {
    const char* name;
    const char* model;
    std::function<std::unique_ptr<IAbstractPrinter>(const char* model)> makeDriver;
};

// name | model (configuration section) | driver
const Family kFamilies[] = {
    {"posnet", "Posnet", [](const char* model) { return std::make_unique<CPosnet>(model); }},
    {"orhmet", "Orhmet DF-2", [](const char* model) { return std::make_unique<COrhmet>(model); }},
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

// The median time of one CheckPrinter beyond its wire time, in seconds; -1 on a failure.
double CheckLatency(IAbstractPrinter& driver)
{
    std::vector<double> extras;
    for (int i = 0; i < kChecks; ++i) {
        g_counts = Counts {};
        const double start = WallSeconds();
        if (driver.CheckPrinter() != 0)
            return -1;
        extras.push_back(WallSeconds() - start - WireSeconds(g_counts));
    }
    std::sort(extras.begin(), extras.end());
    return extras[extras.size() / 2];
}

int main(int argc, char** argv)
{
    const std::string name = argc == 2 ? argv[1] : "";
    const Family* family = nullptr;
    for (const Family& candidate : kFamilies)
        family = name == candidate.name ? &candidate : family;
    const char* port = std::getenv("FISCAL_TEST_COM");
    if (!family || !port) {
        std::fprintf(stderr, "usage: receipt_com posnet|orhmet, under tests/com/with-sim\n");
        return 2;
    }
    SetPortCreator(&CreateCountingPort);
    FakeStore store;
    store.Set(CString("kasa:") + family->model + " Parametry", "Port", port);
    std::unique_ptr<IAbstractPrinter> driver = family->makeDriver(family->model);
    const double latency = driver->Initialize(&store, "kasa", nullptr) == 0 ? CheckLatency(*driver) : -1;
    if (latency < 0) {
        std::fprintf(stderr, "receipt_com: the %s printer does not answer\n", family->name);
        return 1;
    }
    for (int i = 0; i < kLines; ++i)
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
