// Under Wine: a 100-line Posnet receipt through the win32 serial port against the Posnet
// simulator (another process, paced as a 9600-baud 8N1 line, kDeviceMs before each answer;
// scripts/bench runs it under tests/com/with-sim). The wire bound comes from counting what
// crossed the port: every byte each way, and one device time per answer (bytes that come
// back after the driver has written).
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "core/VariableMap.h"
#include "drivers/posnet/CPosnet.h"
#include "port/SerialPort.h"
#include "tests/unit/FakeStore.h"

namespace {

constexpr int kLines = 100;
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

int main()
{
    const char* port = std::getenv("FISCAL_TEST_COM");
    SetPortCreator(&CreateCountingPort);
    FakeStore store;
    store.Set("kasa:Posnet Parametry", "Port", port ? port : "");
    CPosnet driver("Posnet");
    if (driver.Initialize(&store, "kasa", nullptr) != 0 || driver.CheckPrinter() != 0) {
        std::fprintf(stderr, "posnet_receipt_com: no printer (run under tests/com/with-sim)\n");
        return 1;
    }
    for (int i = 0; i < kLines; ++i)
        driver.AddItem("Towar", "szt", 1 + i % 5, 1.99, 23, 0);
    g_counts = Counts {};
    const double cpuStart = ThreadCpuSeconds();
    const double wallStart = WallSeconds();
    int32_t number = 0;
    const int32_t result = driver.PrintReceipt(&number);
    const double wall = WallSeconds() - wallStart;
    const double cpu = ThreadCpuSeconds() - cpuStart;
    if (result != 0) {
        std::fprintf(stderr, "posnet_receipt_com: the receipt failed\n");
        return 1;
    }
    const double wire = static_cast<double>(g_counts.bytes) * kByteSeconds +
                        static_cast<double>(g_counts.answers) * kDeviceSeconds;
    std::printf("receipt_wire_ratio_posnet_win32: %.3f\n", wall / wire);
    std::printf("receipt_cpu_share_win32: %.2f %%\n", 100 * cpu / wall);
    return 0;
}
