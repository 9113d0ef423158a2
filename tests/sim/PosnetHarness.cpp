/*
 * Builds a Posnet-family driver for a chosen model and runs its operations against the simulator
 * behind a pseudo-terminal. Configuration set before first use goes into a FakeStore section,
 * together with a "Port" naming the terminal. The driver is created and initialised lazily on
 * first use. Run clears the last printer error before each operation so that the outcome reflects
 * that operation alone. The constructor starts the terminal host and takes the process clock and
 * user-answer seams. The destructor drops the driver, stops the host and releases the seams, in
 * that order.
 */
#include "PosnetHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "HarnessParts.h"
#include "core/PrinterError.h"
#include "core/UserInteraction.h"
#include "core/VariableMap.h"
#include "drivers/posnet/CInnova.h"
#include "drivers/posnet/CPosnet2.h"
#include "drivers/posnet/CVega.h"
#include "drivers/posnet/CWiking.h"

namespace {

const char kConfigurationKey[] = "drukarka1";
const char kRollNumberLabel[] = "NR PARAGONU ";

PosnetSimOptions HarnessOptions()
{
    PosnetSimOptions options;
    // The host clock is pinned to the harness moment. With the receipt counter at 1041, the next
    // receipt is number 1042.
    options.hostNow = &HarnessMoment;
    options.lastReceiptNumber = PosnetHarness::kReceiptsBefore;
    return options;
}

std::unique_ptr<CPosnet> MakeDriver(PosnetModel model)
{
    // The same name picks the driver class and forms part of the configuration section name.
    const char* name = PosnetModelName(model);
    switch (model) {
    case PosnetModel::Posnet2001:
        return std::make_unique<CPosnet2>(name);
    case PosnetModel::Wiking:
        return std::make_unique<CWiking>(name);
    case PosnetModel::Vega:
        return std::make_unique<CVega>(name);
    case PosnetModel::Innova:
        return std::make_unique<CInnova>(name);
    case PosnetModel::Posnet:
        break;
    }
    // PosnetModel::Posnet falls out of the switch and gets the base CPosnet driver.
    return std::make_unique<CPosnet>(name);
}

}  // namespace

const char* PosnetModelName(PosnetModel model)
{
    switch (model) {
    case PosnetModel::Posnet2001:
        return "Posnet (homologacja 2001)";
    case PosnetModel::Wiking:
        return "Optimus Wiking";
    case PosnetModel::Vega:
        return "Optimus Vega";
    case PosnetModel::Innova:
        return "Innova Profit";
    case PosnetModel::Posnet:
        break;
    }
    return "Posnet";
}

int64_t HarnessMoment() { return ToTimeValue(DateTime{2024, 3, 7, 10, 30, 0}); }

PosnetHarness::PosnetHarness(PosnetModel model)
    : m_model(model), m_sim(HarnessOptions()), m_host(m_sim), m_clock(kClockSpeed, HarnessMoment())
{
    StartHarnessHost(m_host);
    TakeProcessSeams(m_clock, m_answers);
}

PosnetHarness::~PosnetHarness()
{
    // The driver goes first, so it releases its port while the terminal host is still running.
    m_driver.reset();
    m_host.Stop();
    ReleaseProcessSeams();
}

void PosnetHarness::Set(const CString& key, const CString& value)
{
    // A key set after the driver exists is stored but never read again, so the call is flagged as
    // a test failure.
    EXPECT_EQ(nullptr, m_driver) << key << ": the driver has read its configuration already";
    m_settings.emplace_back(key, value);
}

void PosnetHarness::TapPort(PortTap* tap) { InstallPortTap(tap); }

CPosnet& PosnetHarness::Driver()
{
    if (!m_driver) {
        // For the default model the section is "drukarka1:Posnet Parametry".
        const CString section = CString(kConfigurationKey) + ":" + PosnetModelName(m_model) + " Parametry";
        m_store.Set(section, "Port", m_host.SlavePath());
        for (const auto& setting : m_settings)
            m_store.Set(section, setting.first, setting.second);
        m_driver = MakeDriver(m_model);
        // The init result is kept for InitResult, which forces the driver to be created if it does
        // not exist yet.
        m_initResult = m_driver->Initialize(&m_store, kConfigurationKey, nullptr);
    }
    return *m_driver;
}

int32_t PosnetHarness::InitResult()
{
    Driver();
    return m_initResult;
}

void PosnetHarness::Add(const char* name, double quantity, double price, int32_t rate, const char* unit,
                        double discount)
{
    EXPECT_EQ(kResultOk, Driver().AddItem(name, unit, quantity, price, rate, discount)) << name;
}

PosnetOutcome PosnetHarness::Run(const std::function<int32_t(CPosnet&)>& operation)
{
    CPosnet& driver = Driver();
    // Clearing the last error first makes lastError say nothing about earlier operations.
    ResetLastPrinterError();
    PosnetOutcome outcome;
    outcome.result = operation(driver);
    outcome.lastError = GetLastPrinterError();
    return outcome;
}

PosnetOutcome PosnetHarness::PrintReceipt()
{
    // -1 shows when the driver never wrote a number. receiptNumber is then set in every case, even
    // for -1.
    int32_t number = -1;  // shows a number the driver left alone
    PosnetOutcome outcome = Run([&number](CPosnet& driver) { return driver.PrintReceipt(&number); });
    outcome.receiptNumber = number;
    return outcome;
}

bool PosnetHarness::WaitFor(const std::function<bool(const PosnetSimulator&)>& done) const
{
    // The wait polls every millisecond for at most 5 s of wall-clock time, independent of the fast
    // harness clock.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done(m_sim)) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

Elapsed PosnetHarness::Measure(const std::function<void()>& f)
{
    const uint32_t startTick = m_clock.TickCount();
    const auto startReal = std::chrono::steady_clock::now();
    f();
    Elapsed elapsed;
    // testMs counts ticks of the fast clock and realSeconds counts wall time. At kClockSpeed 50,
    // 20 000 test ms take about 0.4 s of real time.
    elapsed.testMs = m_clock.TickCount() - startTick;
    elapsed.realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - startReal).count();
    return elapsed;
}

std::string PosnetHarness::Transcript(const PosnetOutcome& outcome) const
{
    return HarnessTranscript(m_sim, outcome);
}

std::vector<std::string> PosnetHarness::Received() const
{
    std::vector<std::string> units;
    for (const WireEntry& entry : m_sim.LogEntries())
        if (entry.direction == WireDirection::ToDevice)
            units.push_back(entry.bytes);
    return units;
}

int32_t PosnetHarness::LastNumberOnRoll() const
{
    const std::string roll = m_sim.RollText();
    const size_t at = roll.rfind(kRollNumberLabel);
    // rfind finds the last label on the roll. sizeof counts the label's NUL, hence the -1, which
    // gives the label's 12 characters. For example, "NR PARAGONU 1042" yields 1042. atoi gives 0
    // when no digits follow the label.
    return at == std::string::npos ? -1 : std::atoi(roll.c_str() + at + sizeof kRollNumberLabel - 1);
}
