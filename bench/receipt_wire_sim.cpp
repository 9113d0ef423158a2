// Receipts and status checks against each family's simulator on a pseudo-terminal paced as
// a real line (9600 baud in the frame the driver sets, the device taking kDeviceMs before
// each answer). Prints, per family:
//   receipt_wire_ratio_<family>  a 100-line receipt's wall time over the least time its
//                                bytes and the device's answers take (1.00 is the line)
//   exchange_latency_<family>    median time of one CheckPrinter beyond its wire time
// and receipt_cpu_share: the driver thread's processor time during the Posnet receipt as a
// share of its wall time. Native only, as the simulators are.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/VariableMap.h"
#include "drivers/orhmet/COrhmet.h"
#include "drivers/posnet/CPosnet.h"
#include "sim/PtyHost.h"
#include "sim/orhmet/OrhmetSimulator.h"
#include "sim/posnet/PosnetSimulator.h"
#include "tests/unit/FakeStore.h"

namespace {

constexpr int kBaud = 9600;
constexpr int kDeviceMs = 5;
constexpr int kLines = 100;
constexpr int kChecks = 30;

struct Family {
    const char* name;
    const char* model;
    std::function<std::unique_ptr<ISimulatedDevice>()> makeSimulator;
    std::function<std::unique_ptr<IAbstractPrinter>(const char* model)> makeDriver;
};

// name | model (configuration section) | simulator | driver
const Family kFamilies[] = {
    {"posnet", "Posnet", [] { return std::make_unique<PosnetSimulator>(); },
     [](const char* model) { return std::make_unique<CPosnet>(model); }},
    {"orhmet", "Orhmet DF-2", [] { return std::make_unique<OrhmetSimulator>(); },
     [](const char* model) { return std::make_unique<COrhmet>(model); }},
};

double ThreadCpuSeconds()
{
    timespec t {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double WallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Measured {
    double wall = 0;
    double wire = 0;
    double cpu = 0;
};

// Runs step and measures it against the line's tally.
bool Measure(PtyHost& host, const std::function<bool()>& step, Measured* measured)
{
    const double wireBefore = host.Tally().wireSeconds;
    const double cpuBefore = ThreadCpuSeconds();
    const double wallBefore = WallSeconds();
    const bool ok = step();
    measured->wall = WallSeconds() - wallBefore;
    measured->cpu = ThreadCpuSeconds() - cpuBefore;
    measured->wire = host.Tally().wireSeconds - wireBefore;
    return ok;
}

bool Run(const Family& family)
{
    std::unique_ptr<ISimulatedDevice> simulator = family.makeSimulator();
    PtyHost host(*simulator);
    host.SetLineRate({kBaud, kDeviceMs});
    std::string error;
    if (!host.Start(std::string(), &error)) {
        std::fprintf(stderr, "receipt_wire_sim: %s\n", error.c_str());
        return false;
    }
    FakeStore store;
    store.Set(CString("kasa:") + family.model + " Parametry", "Port", host.SlavePath());
    std::unique_ptr<IAbstractPrinter> driver = family.makeDriver(family.model);
    if (driver->Initialize(&store, "kasa", nullptr) != 0 || driver->CheckPrinter() != 0) {
        std::fprintf(stderr, "receipt_wire_sim: the %s printer does not answer\n", family.name);
        return false;
    }
    std::vector<double> extras;
    for (int i = 0; i < kChecks; ++i) {
        Measured check;
        if (!Measure(host, [&] { return driver->CheckPrinter() == 0; }, &check))
            return false;
        extras.push_back(check.wall - check.wire);
    }
    std::sort(extras.begin(), extras.end());

    for (int i = 0; i < kLines; ++i)
        driver->AddItem("Towar", "szt", 1 + i % 5, 1.99, 23, 0);
    Measured receipt;
    int32_t number = 0;
    if (!Measure(host, [&] { return driver->PrintReceipt(&number) == 0; }, &receipt)) {
        std::fprintf(stderr, "receipt_wire_sim: the %s receipt failed\n", family.name);
        return false;
    }
    std::printf("receipt_wire_ratio_%s: %.3f\n", family.name, receipt.wall / receipt.wire);
    std::printf("exchange_latency_%s: %.3f ms\n", family.name, 1000 * extras[extras.size() / 2]);
    if (family.name == std::string("posnet"))
        std::printf("receipt_cpu_share: %.2f %%\n", 100 * receipt.cpu / receipt.wall);
    return true;
}

}  // namespace

int main()
{
    bool ok = true;
    for (const Family& family : kFamilies)
        ok = Run(family) && ok;
    return ok ? 0 : 1;
}
