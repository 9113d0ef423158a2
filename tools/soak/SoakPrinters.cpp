/*
 * Builds the soak's five printers, one simulator per family, each wrapped in a SimPrinter that
 * serves the simulator on a pseudo-terminal through its PtyHost. Receipt counts come from a lambda
 * given per family, and faults go to the simulator's own fault set. Hosts are started only after
 * all five are built, and one that fails empties the result.
 */
#include "SoakPrinters.h"

#include <functional>

#include "sim/elemis/ElemisSimulator.h"
#include "sim/elzab/ElzabSimulator.h"
#include "sim/orhmet/OrhmetSimulator.h"
#include "sim/posnet/PosnetSimulator.h"
#include "sim/tpline/TpLineSimulator.h"

namespace {

// What a day of printing leaves in a simulator's memory: enough to read a failure by, and
// full within the soak's first round, so that what grows after it is the module's.
constexpr size_t kRollLines = 100;
constexpr size_t kLogEntries = 200;

template <class Simulator>
class SimPrinter : public SoakPrinter {
public:
    using Counting = std::function<int64_t(const Simulator&)>;
    SimPrinter(const char* family, const char* model, bool packaging, Counting counter)
        : m_family(family), m_model(model), m_packaging(packaging), m_counter(std::move(counter))
    {
        // Caps what the simulator keeps at the latest kRollLines and kLogEntries, before any host
        // serves it.
        m_sim.KeepLatest(kRollLines, kLogEntries);
    }

    const char* Family() const override { return m_family; }
    const char* Model() const override { return m_model; }
    bool TakesPackaging() const override { return m_packaging; }
    int64_t Counter() const override { return m_counter(m_sim); }
    void AtReply(int32_t reply, LineFaults::ReplyFault fault) override
    {
        // The generic lambda lets one call reach whatever fault type each simulator's WithFaults
        // passes.
        m_sim.WithFaults([&](auto& faults) { faults.AtReply(reply, fault); });
    }
    void Heal() override
    {
        m_sim.WithFaults([](auto& faults) { faults.Clear(); });
    }
    PtyHost& Host() override { return m_host; }

private:
    const char* m_family;
    const char* m_model;
    bool m_packaging;
    Counting m_counter;
    Simulator m_sim;
    // Members are built in declaration order, so m_sim exists before m_host is given it and is
    // destroyed after it; placing m_host above m_sim would hand it an unbuilt simulator.
    PtyHost m_host {m_sim};
};

template <class Simulator>
std::unique_ptr<SoakPrinter> Make(const char* family, const char* model, bool packaging,
                                  typename SimPrinter<Simulator>::Counting counter)
{
    // Returns the base pointer so that all five families fit one vector.
    return std::make_unique<SimPrinter<Simulator>>(family, model, packaging, std::move(counter));
}

}  // namespace

std::vector<std::unique_ptr<SoakPrinter>> StartSoakPrinters(std::string* error)
{
    std::vector<std::unique_ptr<SoakPrinter>> printers;
    printers.push_back(Make<PosnetSimulator>("posnet", "Posnet", true,
                                             [](const PosnetSimulator& s) { return s.State().lastReceiptNumber; }));
    printers.push_back(
        Make<ElzabSimulator>("elzab", "Elzab", true, [](const ElzabSimulator& s) { return s.State().receiptNumber; }));
    printers.push_back(Make<OrhmetSimulator>("orhmet", "Orhmet DF-2", false,
                                             [](const OrhmetSimulator& s) { return s.State().receipts; }));
    printers.push_back(
        Make<TpLineSimulator>("tpline", "TP MINI", false, [](const TpLineSimulator& s) { return s.State().receipts; }));
    printers.push_back(Make<ElemisSimulator>("elemis", "Elemis GIGA", true,
                                             [](const ElemisSimulator& s) { return s.State().receiptsClosed; }));
    for (auto& printer : printers) {
        if (!printer->Host().Start(std::string(), error))
            return {};
    }
    return printers;
}
