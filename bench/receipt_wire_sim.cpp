// Receipts and status checks against each family's simulator on a pseudo-terminal paced as
// a real line (the family's own baud and bits a byte, the device taking kDeviceMs before
// each answer). Prints, per family:
//   receipt_wire_ratio_<family>  a receipt's wall time (100 lines, or as many as the model
//                                takes) over the least time its bytes, the device's answers
//                                and the pauses the protocol prescribes take (1.00 is the line)
//   exchange_latency_<family>    median time of one command-status exchange beyond its wire
//                                time (a CheckPrinter, over the exchanges it takes)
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
#include "core/Clock.h"
#include "drivers/elemis/CElemisPrinter.h"
#include "drivers/elzab/CElzab.h"
#include "drivers/orhmet/COrhmet.h"
#include "drivers/posnet/CPosnet.h"
#include "drivers/tpline/CTPLine.h"
#include "sim/PtyHost.h"
#include "sim/elemis/ElemisSimulator.h"
#include "sim/elzab/ElzabSimulator.h"
#include "sim/orhmet/OrhmetSimulator.h"
#include "sim/posnet/PosnetSimulator.h"
#include "sim/tpline/TpLineSimulator.h"
#include "tests/unit/FakeStore.h"

namespace {

constexpr int kDeviceMs = 5;
constexpr int kChecks = 30;

struct Family {
    const char* name;
    const char* model;
    int baud;
    int byteBits;  // on the real line: start, data, parity, stop
    int lines;
    std::function<std::unique_ptr<ISimulatedDevice>()> makeSimulator;
    std::function<std::unique_ptr<IAbstractPrinter>(const char* model)> makeDriver;
};

template <class Simulator>
std::unique_ptr<ISimulatedDevice> Make()
{
    return std::make_unique<Simulator>();
}
template <class Driver>
std::unique_ptr<IAbstractPrinter> MakeDriver(const char* model)
{
    return std::make_unique<Driver>(model);
}

// name | model (configuration section) | baud | bits a byte | receipt lines | simulator | driver
const Family kFamilies[] = {
    {"posnet", "Posnet", 9600, 10, 100, Make<PosnetSimulator>, MakeDriver<CPosnet>},
    {"orhmet", "Orhmet DF-2", 9600, 10, 100, Make<OrhmetSimulator>, MakeDriver<COrhmet>},
    {"elzab", "Elzab", 9600, 11, 100, Make<ElzabSimulator>, MakeDriver<CElzab>},
    {"tpline", "TP MINI", 4800, 10, 100, Make<TpLineSimulator>, MakeDriver<CTPLine>},
    {"elemis", "Elemis GIGA", 9600, 10, 50, Make<ElemisSimulator>, MakeDriver<CElemisPrinter>},  // 50 at most
};

// The system clock, with the pauses the driver takes summed: they are the printer's time
// by its protocol (Elzab's 500 ms), so the bound counts them.
class PauseCountingClock : public IClock {
public:
    explicit PauseCountingClock(IClock& system) : m_system(system) {}
    uint32_t TickCount() override { return m_system.TickCount(); }
    void Sleep(uint32_t milliseconds) override
    {
        pausedMs += milliseconds;
        m_system.Sleep(milliseconds);
    }
    int64_t Now() override { return m_system.Now(); }
    uint64_t pausedMs = 0;

private:
    IClock& m_system;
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
    long long answers = 0;
};

// Runs step and measures it against the line's tally.
bool Measure(PtyHost& host, PauseCountingClock& clock, const std::function<bool()>& step, Measured* measured)
{
    const LineTally before = host.Tally();
    const uint64_t pausedBefore = clock.pausedMs;
    const double cpuBefore = ThreadCpuSeconds();
    const double wallBefore = WallSeconds();
    const bool ok = step();
    measured->wall = WallSeconds() - wallBefore;
    measured->cpu = ThreadCpuSeconds() - cpuBefore;
    const LineTally after = host.Tally();
    measured->wire = after.wireSeconds - before.wireSeconds + static_cast<double>(clock.pausedMs - pausedBefore) / 1000;
    measured->answers = after.answers - before.answers;
    return ok;
}

bool Run(const Family& family, PauseCountingClock& clock)
{
    std::unique_ptr<ISimulatedDevice> simulator = family.makeSimulator();
    PtyHost host(*simulator);
    host.SetLineRate({family.baud, kDeviceMs, family.byteBits});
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
        if (!Measure(host, clock, [&] { return driver->CheckPrinter() == 0; }, &check))
            return false;
        // A check of several exchanges (Elemis GIGA signs its cashier on) counts per exchange.
        extras.push_back((check.wall - check.wire) / static_cast<double>(std::max(check.answers, 1LL)));
    }
    std::sort(extras.begin(), extras.end());

    for (int i = 0; i < family.lines; ++i)
        driver->AddItem("Towar", "szt", 1 + i % 5, 1.99, 23, 0);
    Measured receipt;
    int32_t number = 0;
    if (!Measure(host, clock, [&] { return driver->PrintReceipt(&number) == 0; }, &receipt)) {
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

// Families named on the command line, or all.
int main(int argc, char** argv)
{
    PauseCountingClock clock(TheClock());
    SetClock(&clock);
    bool ok = true;
    for (const Family& family : kFamilies)
        if (argc < 2 || std::find(argv + 1, argv + argc, std::string(family.name)) != argv + argc)
            ok = Run(family, clock) && ok;
    SetClock(nullptr);
    return ok ? 0 : 1;
}
