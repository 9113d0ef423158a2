/*
 * Runs an Orhmet driver against the simulated printer, which is served on a pseudo-terminal host.
 * The constructor takes over the process clock and the scripted answers, and the destructor hands
 * them back. The driver is built only on first use: settings queued by Set are written then, with
 * the terminal's path as the port, into a fake store the driver reads once. Run, PrintReceipt and
 * Measure wrap driver calls to capture the result, the last printer error and the time taken.
 * Received reads back what the simulator logged.
 */
#include "OrhmetHarness.h"

#include <gtest/gtest.h>

#include <chrono>

#include "HarnessParts.h"
#include "core/PrinterError.h"
#include "core/UserInteraction.h"
#include "core/VariableMap.h"
#include "drivers/orhmet/COrhmetDF3.h"

namespace {

const char kConfigurationKey[] = "drukarka1";

// The simulator's host clock is HarnessMoment, the same moment the fast clock starts from, so
// printer time and process time begin together.
OrhmetSimOptions HarnessOptions(const OrhmetSetup& setup)
{
    OrhmetSimOptions options;
    options.hostNow = &HarnessMoment;
    options.df3 = setup.df3;
    options.latin2 = setup.latin2;
    options.reportDue = setup.reportDue;
    options.paperOut = setup.paperOut;
    return options;
}

const char* ModelName(const OrhmetSetup& setup) { return setup.df3 ? "Orhmet DF-3" : "Orhmet DF-2"; }

}  // namespace

OrhmetHarness::OrhmetHarness(const OrhmetSetup& setup)
    : m_setup(setup), m_sim(HarnessOptions(setup)), m_host(m_sim), m_clock(kClockSpeed, HarnessMoment())
{
    StartHarnessHost(m_host);
    TakeProcessSeams(m_clock, m_answers);
}

OrhmetHarness::~OrhmetHarness()
{
    // The driver goes first, while the terminal host and the process seams it may still touch are
    // alive.
    m_driver.reset();
    m_host.Stop();
    ReleaseProcessSeams();
}

void OrhmetHarness::Set(const CString& key, const CString& value)
{
    // Settings reach the driver only when it is built. A late Set is recorded as a test failure
    // and then has no effect, since the section is never written again.
    EXPECT_EQ(nullptr, m_driver) << key << ": the driver has read its configuration already";
    m_settings.emplace_back(key, value);
}

COrhmet& OrhmetHarness::Driver()
{
    if (!m_driver) {
        // For a DF-3 setup this gives "drukarka1:Orhmet DF-3 Parametry".
        const CString section = CString(kConfigurationKey) + ":" + ModelName(m_setup) + " Parametry";
        m_store.Set(section, "Port", m_host.SlavePath());
        for (const auto& setting : m_settings)
            m_store.Set(section, setting.first, setting.second);
        if (m_setup.df3)
            m_driver = std::make_unique<COrhmetDF3>(ModelName(m_setup));
        else
            m_driver = std::make_unique<COrhmet>(ModelName(m_setup));
        m_driver->Initialize(&m_store, kConfigurationKey, nullptr);
    }
    return *m_driver;
}

void OrhmetHarness::Add(const char* name, double quantity, double price, int32_t rate, const char* unit,
                        double discount)
{
    EXPECT_EQ(kResultOk, Driver().AddItem(name, unit, quantity, price, rate, discount)) << name;
}

PosnetOutcome OrhmetHarness::Run(const std::function<int32_t(COrhmet&)>& operation)
{
    COrhmet& driver = Driver();
    ResetLastPrinterError();
    PosnetOutcome outcome;
    outcome.result = operation(driver);
    outcome.lastError = GetLastPrinterError();
    return outcome;
}

PosnetOutcome OrhmetHarness::PrintReceipt()
{
    // Starts at -1, so a receipt that fails before the driver writes its number reports -1.
    int32_t number = -1;
    PosnetOutcome outcome = Run([&number](COrhmet& driver) { return driver.PrintReceipt(&number); });
    outcome.receiptNumber = number;
    return outcome;
}

Elapsed OrhmetHarness::Measure(const std::function<void()>& f)
{
    const uint32_t startTick = m_clock.TickCount();
    const auto startReal = std::chrono::steady_clock::now();
    f();
    Elapsed elapsed;
    elapsed.testMs = m_clock.TickCount() - startTick;
    elapsed.realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - startReal).count();
    return elapsed;
}

std::string OrhmetHarness::Transcript(const PosnetOutcome& outcome) const
{
    return HarnessTranscript(m_sim, outcome);
}

std::vector<std::string> OrhmetHarness::Received() const
{
    std::vector<std::string> frames;
    for (const WireEntry& entry : m_sim.LogEntries()) {
        if (entry.direction != WireDirection::ToDevice)
            continue;
        const std::string& bytes = entry.bytes;
        // Only a unit with STX first and ETX last is unwrapped, so "\x02L4\x03" gives "L4". Noise
        // and cut units are kept whole.
        const bool framed = bytes.size() >= 2 && bytes.front() == '\x02' && bytes.back() == '\x03';
        frames.push_back(framed ? bytes.substr(1, bytes.size() - 2) : bytes);
    }
    return frames;
}
