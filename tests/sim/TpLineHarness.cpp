/*
 * Makes the TP Line driver lazily against the simulator served on a pseudo-terminal. The fast
 * process clock and the scripted answers are held for as long as the harness lives. Settings are
 * collected first and written to a fake store, together with the pseudo-terminal path as the port,
 * only on the first call to Driver. A Set after that call fails the test. Run and PrintReceipt
 * clear the last printer error before an operation and read it afterwards. Transcript and Received
 * are read back from the simulator's wire log.
 */
#include "TpLineHarness.h"

#include <gtest/gtest.h>

#include <chrono>

#include "HarnessParts.h"
#include "core/PrinterError.h"
#include "core/UserInteraction.h"
#include "core/VariableMap.h"

namespace {

const char kConfigurationKey[] = "drukarka1";
const char kSection[] = "drukarka1:TP MINI Parametry";

// Both the printer clock (through TpLineHarnessOptions) and the process clock start from this
// moment.
int64_t Moment() { return ToTimeValue(DateTime{2024, 3, 7, 10, 30, 0}); }

}  // namespace

TpLineSimOptions TpLineHarnessOptions()
{
    TpLineSimOptions options;
    options.hostNow = &Moment;
    return options;
}

TpLineHarness::TpLineHarness(const TpLineSimOptions& options)
    : m_sim(options), m_host(m_sim), m_clock(kClockSpeed, Moment())
{
    StartHarnessHost(m_host);
    TakeProcessSeams(m_clock, m_answers);
}

TpLineHarness::~TpLineHarness()
{
    // The driver goes first, while its port and the process seams still stand; then the host stops
    // and the seams are handed back.
    m_driver.reset();
    m_host.Stop();
    ReleaseProcessSeams();
}

void TpLineHarness::Set(const CString& key, const CString& value)
{
    EXPECT_EQ(nullptr, m_driver) << key << ": the driver has read its configuration already";
    m_settings.emplace_back(key, value);
}

void TpLineHarness::TapPort(PortTap* tap) { InstallPortTap(tap); }

CTPLine& TpLineHarness::Driver()
{
    if (!m_driver) {
        // The driver reads the store during Initialize, so every setting must be written before it
        // is made.
        m_store.Set(kSection, "Port", m_host.SlavePath());
        for (const auto& setting : m_settings)
            m_store.Set(kSection, setting.first, setting.second);
        m_driver = std::make_unique<CTPLine>("TP MINI");
        m_driver->Initialize(&m_store, kConfigurationKey, nullptr);
    }
    return *m_driver;
}

void TpLineHarness::Add(const char* name, double quantity, double price, int32_t rate, double discount)
{
    EXPECT_EQ(kResultOk, Driver().AddItem(name, "", quantity, price, rate, discount)) << name;
}

TpLineOutcome TpLineHarness::Run(const std::function<int32_t(CTPLine&)>& operation)
{
    CTPLine& driver = Driver();
    // Cleared so lastError shows only what this operation left.
    ResetLastPrinterError();
    TpLineOutcome outcome;
    outcome.result = operation(driver);
    outcome.lastError = GetLastPrinterError();
    return outcome;
}

TpLineOutcome TpLineHarness::PrintReceipt()
{
    // Stays -1 if the driver fills in no number.
    int32_t number = -1;
    TpLineOutcome outcome = Run([&number](CTPLine& driver) { return driver.PrintReceipt(&number); });
    outcome.receiptNumber = number;
    return outcome;
}

uint32_t TpLineHarness::Measure(const std::function<void()>& f)
{
    const uint32_t start = m_clock.TickCount();
    f();
    // Unsigned subtraction still gives the right span if the tick count wraps.
    return m_clock.TickCount() - start;
}

std::string TpLineHarness::Transcript(const TpLineOutcome& outcome) const
{
    return HarnessTranscript(m_sim, outcome);
}

std::vector<std::string> TpLineHarness::Received() const
{
    std::vector<std::string> units;
    // Only units sent toward the device are kept, one per log entry.
    for (const WireEntry& entry : m_sim.LogEntries())
        if (entry.direction == WireDirection::ToDevice)
            units.push_back(entry.bytes);
    return units;
}
