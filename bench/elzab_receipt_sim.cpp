// Processor time the Elzab driver spends on whole receipts against the simulated printer on
// a pseudo-terminal, as a share of their wall time: the printer's pauses and replies are
// waited for without spinning. Only the driver's thread is counted, not the simulator's.
#include <sys/resource.h>
#include <time.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "config/IniPersistentParams.h"
#include "drivers/elzab/CElzab.h"
#include "sim/PtyHost.h"
#include "sim/elzab/ElzabSimulator.h"

namespace {

constexpr int kReceipts = 3;

double ThreadSeconds()
{
    rusage usage {};
    ::getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double WallSeconds()
{
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

}  // namespace

int main()
{
    ElzabSimulator simulator;
    PtyHost host(simulator);
    std::string error;
    if (!host.Start(std::string(), &error)) {
        std::fprintf(stderr, "elzab_receipt: %s\n", error.c_str());
        return 1;
    }
    char iniPath[] = "/tmp/elzab-bench.XXXXXX";
    const int fd = ::mkstemp(iniPath);
    if (fd < 0)
        return 1;
    ::close(fd);
    std::ofstream(iniPath) << "[drukarka1:Elzab Parametry]\nPort=" << host.SlavePath()
                           << "\nNumer kasy=1\nSymbol kasjera=A\n";
    CIniPersistentParams store(iniPath);
    CElzab driver("Elzab");
    driver.Initialize(&store, "drukarka1", nullptr);
    const double cpuStart = ThreadSeconds(), wallStart = WallSeconds();
    for (int i = 0; i < kReceipts; ++i) {
        driver.ClearDocument();
        driver.AddItem("Chleb", "szt", 1, 4.50, 8, 0);
        driver.AddItem("Mleko", "szt", 3, 2.99, 23, 0);
        driver.AddItem("Ser gouda", "kg", 0.255, 39.90, 5, 0);
        int32_t number = 0;
        if (driver.PrintReceipt(&number) != 0) {
            std::fprintf(stderr, "elzab_receipt: receipt %d failed\n", i + 1);
            ::unlink(iniPath);
            return 1;
        }
    }
    const double wall = WallSeconds() - wallStart;
    ::unlink(iniPath);
    std::printf("elzab_receipt_cpu_share: %.2f %%\n", 100.0 * (ThreadSeconds() - cpuStart) / wall);
    std::printf("elzab_receipt_wall_time: %.2f s\n", wall / kReceipts);
    return 0;
}
