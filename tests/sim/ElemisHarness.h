#pragma once
// The Elemis GIGA driver against the simulated printer on a pseudo-terminal: the driver
// opens the real serial port named in its configuration, the process clock runs fast and
// the user's answers are scripted for as long as the harness lives. Afterwards the
// simulator's wire log and paper roll show what happened.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FastClock.h"
#include "drivers/elemis/CElemisPrinter.h"
#include "sim/PtyHost.h"
#include "sim/elemis/ElemisSimulator.h"
#include "tests/unit/FakeStore.h"
#include "tests/unit/PosnetFixture.h"

struct ElemisOutcome {
    int32_t result = 0;
    int32_t lastError = 0;
    std::optional<int32_t> receiptNumber;  // for PrintReceipt only
    uint32_t testMs = 0;                   // on the harness clock
};

class ElemisHarness {
public:
    // The wall clock runs this many times slower: a 10 s reply time-out takes 0.2 s.
    static constexpr uint32_t kClockSpeed = 50;
    // Documents the simulated printer has printed before; the next one is 1042.
    static constexpr int32_t kDocumentsBefore = 1041;

    ElemisHarness();
    ~ElemisHarness();
    ElemisHarness(const ElemisHarness&) = delete;
    ElemisHarness& operator=(const ElemisHarness&) = delete;

    // A key of the configuration section, before the driver is made.
    void Set(const CString& key, const CString& value);
    // Made and initialised at the first use, with "Port" naming the terminal.
    CElemisPrinter& Driver();
    void Add(const char* name, double quantity, double price, int32_t rate, const char* unit = "szt");

    // Runs an operation with the last error cleared first, timed on the harness clock.
    ElemisOutcome Run(const std::function<int32_t(CElemisPrinter&)>& operation);
    ElemisOutcome PrintReceipt();

    // The wire log, the paper roll and the outcome, as the checked files hold them.
    std::string Transcript(const ElemisOutcome& outcome) const;
    // The command codes the printer received, in order, status queries left out.
    std::vector<std::string> Commands() const;

    ElemisSimulator& Sim() { return m_sim; }
    ScriptedInteraction& Answers() { return m_answers; }

private:
    ElemisSimulator m_sim;
    PtyHost m_host;
    FastClock m_clock;
    ScriptedInteraction m_answers;
    FakeStore m_store;
    std::vector<std::pair<CString, CString>> m_settings;
    std::unique_ptr<CElemisPrinter> m_driver;
};

// The moment the simulator's host clock stands still at.
int64_t ElemisHarnessMoment();
