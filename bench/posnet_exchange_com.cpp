// Under Wine: the median time of one status exchange (ENQ, one status byte back) with the
// Posnet simulator beyond its line time, through the win32 serial port. scripts/bench runs
// it under tests/com/with-sim with the simulator at 9600 baud taking kDeviceMs per answer.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "port/SerialPort.h"

namespace {

constexpr int kExchanges = 50;
constexpr double kDeviceMs = 5;
constexpr double kLineMs = 2 * 10 * 1000.0 / 9600;  // ENQ and the status byte, 8N1

double NowMs()
{
    LARGE_INTEGER counter, frequency;
    ::QueryPerformanceCounter(&counter);
    ::QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

}  // namespace

int main()
{
    const char* name = std::getenv("FISCAL_TEST_COM");
    int32_t ok = 0;
    CSerialPort port(name ? name : "", ":9600,n,8,1,x", &ok);
    if (!ok) {
        std::fprintf(stderr, "posnet_exchange_com: no simulator port (run under tests/com/with-sim)\n");
        return 1;
    }
    std::vector<double> extras;
    for (int i = 0; i < kExchanges; ++i) {
        char status = 0;
        const double start = NowMs();
        if (!port.WriteByte('\x05') || !port.ReadByte(&status, 2000)) {
            std::fprintf(stderr, "posnet_exchange_com: no status\n");
            return 1;
        }
        extras.push_back(NowMs() - start - kLineMs - kDeviceMs);
    }
    std::sort(extras.begin(), extras.end());
    std::printf("exchange_latency_posnet_win32: %.3f ms\n", extras[extras.size() / 2]);
    return 0;
}
