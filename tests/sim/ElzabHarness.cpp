/*
 * Wires the CElzab driver to the Elzab simulator through a pseudo-terminal and the fast process
 * clock. Settings gathered by Set reach the fake store only when Driver() first runs, which also
 * builds and initializes the driver, so every Set must come before the first Add or Run. Run
 * captures the result and the last error, then waits for the simulator's log to stop growing, and
 * Transcript and Commands read that log afterwards.
 */
#include "ElzabHarness.h"

#include <chrono>
#include <thread>

#include "HarnessParts.h"
#include "core/PrinterError.h"
#include "core/UserInteraction.h"
#include "core/VariableMap.h"

namespace {

const char kConfigurationKey[] = "drukarka1";
const char kSection[] = "drukarka1:Elzab Parametry";

ElzabSimOptions HarnessOptions(const std::function<void(ElzabSimOptions&)>& configure)
{
    ElzabSimOptions options;
    // The simulator's clock follows the fixed Moment(). configure runs after these defaults and
    // may override them.
    options.hostNow = &ElzabHarness::Moment;
    options.lastReceiptNumber = ElzabHarness::kReceiptsBefore;
    if (configure)
        configure(options);
    return options;
}

}  // namespace

int64_t ElzabHarness::Moment() { return ToTimeValue(DateTime{2024, 3, 7, 10, 30, 0}); }

ElzabHarness::ElzabHarness(const std::function<void(ElzabSimOptions&)>& configure)
    : m_sim(HarnessOptions(configure)), m_host(m_sim), m_clock(kClockSpeed, Moment())
{
    StartHarnessHost(m_host);
    TakeProcessSeams(m_clock, m_answers);
    m_settings.emplace_back("Numer kasy", "1");
    m_settings.emplace_back("Symbol kasjera", "A");
}

ElzabHarness::~ElzabHarness()
{
    // Torn down in this order so that the driver is gone before the pseudo-terminal host stops and
    // the process seams are released.
    m_driver.reset();
    m_host.Stop();
    ReleaseProcessSeams();
}

void ElzabHarness::Set(const CString& key, const CString& value)
{
    // A late setting would never reach the driver that is already built, so it is flagged, though
    // it is still stored.
    EXPECT_EQ(nullptr, m_driver) << key << ": the driver has read its configuration already";
    m_settings.emplace_back(key, value);
}

CElzab& ElzabHarness::Driver()
{
    if (!m_driver) {
        m_store.Set(kSection, "Port", m_host.SlavePath());
        for (const auto& setting : m_settings)
            m_store.Set(kSection, setting.first, setting.second);
        m_driver = std::make_unique<CElzab>("Elzab");
        m_driver->Initialize(&m_store, kConfigurationKey, nullptr);
    }
    return *m_driver;
}

void ElzabHarness::Add(const char* name, double quantity, double price, int32_t rate, const char* unit)
{
    EXPECT_EQ(kResultOk, Driver().AddItem(name, unit, quantity, price, rate, 0)) << name;
}

ElzabOutcome ElzabHarness::Run(const std::function<int32_t(CElzab&)>& operation)
{
    CElzab& driver = Driver();
    // Cleared first so that lastError reflects only this operation.
    ResetLastPrinterError();
    ElzabOutcome outcome;
    outcome.result = operation(driver);
    outcome.lastError = GetLastPrinterError();
    Settle();
    return outcome;
}

void ElzabHarness::Settle() const
{
    SettleLog([this] { return m_sim.LogEntries().size(); });
}

ElzabOutcome ElzabHarness::PrintReceipt()
{
    // Stays -1 unless the driver writes it, which is the value the failure tests expect on a
    // failed receipt.
    int32_t number = -1;
    ElzabOutcome outcome = Run([&number](CElzab& driver) { return driver.PrintReceipt(&number); });
    outcome.receiptNumber = number;
    return outcome;
}

std::pair<uint32_t, double> ElzabHarness::Measure(const std::function<void()>& f)
{
    const uint32_t startTick = m_clock.TickCount();
    const auto startReal = std::chrono::steady_clock::now();
    f();
    // Unsigned subtraction gives the right tick span even if the counter wraps during f.
    return {m_clock.TickCount() - startTick,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - startReal).count()};
}

std::string ElzabHarness::Transcript(const ElzabOutcome& outcome) const
{
    return HarnessTranscript(m_sim, outcome);
}

std::string ElzabHarness::Commands() const
{
    std::string commands;
    for (const WireEntry& entry : m_sim.LogEntries())
        if (entry.direction == WireDirection::ToDevice && entry.bytes.size() >= 2 && entry.bytes[0] == '\x1B')
            commands += entry.bytes[1];
    return commands;
}
