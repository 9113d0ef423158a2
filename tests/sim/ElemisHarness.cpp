/*
 * Runs the real Elemis driver against the simulator served on a pseudo-terminal, with the process
 * clock and the user dialogs replaced for as long as the harness lives. Keys collected by Set are
 * written to a fake store only when Driver first builds and initialises the driver. Run and
 * PrintReceipt clear the last printer error, time the operation on the fast clock and bundle the
 * result, the error and the receipt number. Transcript and Commands read back the simulator's wire
 * log. Construction and destruction both reset the Elemis sequence, so each harness starts alike.
 */
#include "ElemisHarness.h"

#include <gtest/gtest.h>

#include "HarnessParts.h"
#include "core/PrinterError.h"
#include "core/UserInteraction.h"
#include "core/VariableMap.h"
#include "drivers/elemis/ElemisCodec.h"

namespace {

const char kConfigurationKey[] = "drukarka1";
const char kSection[] = "drukarka1:Elemis GIGA Parametry";

ElemisSimOptions HarnessOptions()
{
    ElemisSimOptions options;
    options.hostNow = &ElemisHarnessMoment;
    // With 1041 documents before, the next receipt number is 1042, the number the failure tests
    // expect.
    options.lastDocument = ElemisHarness::kDocumentsBefore;
    return options;
}

}  // namespace

int64_t ElemisHarnessMoment() { return ToTimeValue(DateTime{2024, 3, 7, 10, 30, 0}); }

ElemisHarness::ElemisHarness()
    : m_sim(HarnessOptions()), m_host(m_sim), m_clock(kClockSpeed, ElemisHarnessMoment())
{
    StartHarnessHost(m_host);
    TakeProcessSeams(m_clock, m_answers);
    ResetElemisSequence();
}

ElemisHarness::~ElemisHarness()
{
    // The driver is destroyed first, while the terminal it opened is still being served, and only
    // then is the host stopped.
    m_driver.reset();
    m_host.Stop();
    ReleaseProcessSeams();
    ResetElemisSequence();
}

void ElemisHarness::Set(const CString& key, const CString& value)
{
    // A key set after the driver exists would never be read, so it fails the test instead of being
    // silently ignored.
    EXPECT_EQ(nullptr, m_driver) << key << ": the driver has read its configuration already";
    m_settings.emplace_back(key, value);
}

CElemisPrinter& ElemisHarness::Driver()
{
    if (!m_driver) {
        m_store.Set(kSection, "Port", m_host.SlavePath());
        m_store.Set(kSection, "Symbol kasjera", "Ala");
        for (const auto& setting : m_settings)
            m_store.Set(kSection, setting.first, setting.second);
        m_driver = std::make_unique<CElemisPrinter>("Elemis GIGA");
        EXPECT_EQ(kResultOk, m_driver->Initialize(&m_store, kConfigurationKey, nullptr));
    }
    return *m_driver;
}

void ElemisHarness::Add(const char* name, double quantity, double price, int32_t rate, const char* unit)
{
    EXPECT_EQ(kResultOk, Driver().AddItem(name, unit, quantity, price, rate, 0)) << name;
}

ElemisOutcome ElemisHarness::Run(const std::function<int32_t(CElemisPrinter&)>& operation)
{
    CElemisPrinter& driver = Driver();
    ResetLastPrinterError();
    ElemisOutcome outcome;
    const uint32_t start = m_clock.TickCount();
    outcome.result = operation(driver);
    // Unsigned subtraction gives the right elapsed ticks even if the counter wraps between the two
    // reads.
    outcome.testMs = m_clock.TickCount() - start;
    outcome.lastError = GetLastPrinterError();
    return outcome;
}

ElemisOutcome ElemisHarness::PrintReceipt()
{
    // If the driver never writes the number, the transcript still shows -1.
    int32_t number = -1;  // shows a number the driver left alone
    ElemisOutcome outcome = Run([&number](CElemisPrinter& driver) { return driver.PrintReceipt(&number); });
    outcome.receiptNumber = number;
    return outcome;
}

std::string ElemisHarness::Transcript(const ElemisOutcome& outcome) const
{
    return HarnessTranscript(m_sim, outcome);
}

std::vector<std::string> ElemisHarness::Commands() const
{
    std::vector<std::string> codes;
    for (const WireEntry& entry : m_sim.LogEntries()) {
        const std::string& bytes = entry.bytes;
        // Only frames starting with 0xC0 and at least 8 bytes long count; the length check keeps
        // the code read at offsets 4 to 5 inside the string.
        if (entry.direction == WireDirection::ToDevice && bytes.size() >= 8 && bytes[0] == '\xC0' &&
            bytes.compare(4, 2, "47") != 0)
            codes.push_back(bytes.substr(4, 2));
    }
    return codes;
}
