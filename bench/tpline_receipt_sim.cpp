// Processor time the TP Line driver uses for a whole receipt with discounts against the
// simulated printer on a pseudo-terminal, as a share of the receipt's wall time. The
// simulator answers at the pace of a printer on a 4800-baud line that prints a line per
// frame, so the figure shows how the driver waits, not how fast the simulator is. Native
// only.
#include <time.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "drivers/tpline/CTPLine.h"
#include "sim/PtyHost.h"
#include "sim/tpline/TpLineSimulator.h"
#include "tests/unit/FakeStore.h"

namespace {

constexpr int kFrameMs = 30;                // the printer's own work per frame
constexpr double kByteMs = 10000.0 / 4800;  // 10 bits a byte at 4800 baud
constexpr int kPositions = 20;

class PacedDevice : public ISimulatedDevice {
public:
    explicit PacedDevice(TpLineSimulator& sim) : m_sim(sim) {}
    std::string Receive(const std::string& bytes) override
    {
        std::string reply = m_sim.Receive(bytes);
        if (!reply.empty())
            std::this_thread::sleep_for(std::chrono::microseconds(
                static_cast<int64_t>((kFrameMs + kByteMs * static_cast<double>(reply.size())) * 1000)));
        return reply;
    }

private:
    TpLineSimulator& m_sim;
};

double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

}  // namespace

int main()
{
    TpLineSimulator sim;
    PacedDevice paced(sim);
    PtyHost host(paced);
    std::string error;
    if (!host.Start(std::string(), &error)) {
        std::fprintf(stderr, "tpline_receipt_sim: %s\n", error.c_str());
        return 1;
    }
    FakeStore store;
    store.Set("kasa:TP MINI Parametry", "Port", host.SlavePath());
    store.Set("kasa:TP MINI Parametry", "Linia stopki nr 1", "Dziekujemy");
    CTPLine driver("TP MINI");
    driver.Initialize(&store, "kasa", nullptr);
    for (int i = 0; i < kPositions; ++i)
        driver.AddItem("Towar", "szt", 1 + i, 1.99, 23, i % 2 ? 0.50 : 0);

    const double cpuStart = ThreadCpuSeconds();
    const auto wallStart = std::chrono::steady_clock::now();
    int32_t number = 0;
    const int32_t result = driver.PrintReceipt(&number);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double cpu = ThreadCpuSeconds() - cpuStart;
    host.Stop();
    if (result != 0 || sim.State().receipts != 1) {
        std::fprintf(stderr, "tpline_receipt_sim: the receipt failed\n");
        return 1;
    }
    std::printf("tpline_receipt_cpu_share: %.2f %%\n", 100.0 * cpu / wall);
    return 0;
}
