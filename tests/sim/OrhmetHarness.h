#pragma once
// An Orhmet driver (DF-2 or DF-3) against the simulated printer on a pseudo-terminal: the
// driver opens the real serial port named in its configuration, the process clock runs
// fast and the user's answers are scripted while the harness lives.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FastClock.h"
#include "PosnetHarness.h"
#include "drivers/orhmet/COrhmet.h"
#include "sim/PtyHost.h"
#include "sim/orhmet/OrhmetSimulator.h"
#include "tests/unit/FakeStore.h"
#include "tests/unit/OrhmetFixture.h"

struct OrhmetSetup {
    bool df3 = false;
    bool latin2 = false;
    bool reportDue = false;
    bool paperOut = false;
};

class OrhmetHarness {
public:
    static constexpr uint32_t kClockSpeed = 50;

    explicit OrhmetHarness(const OrhmetSetup& setup = OrhmetSetup());
    ~OrhmetHarness();
    OrhmetHarness(const OrhmetHarness&) = delete;
    OrhmetHarness& operator=(const OrhmetHarness&) = delete;

    void Set(const CString& key, const CString& value);
    COrhmet& Driver();
    void Add(const char* name, double quantity, double price, int32_t rate, const char* unit = "",
             double discount = 0);

    PosnetOutcome Run(const std::function<int32_t(COrhmet&)>& operation);
    PosnetOutcome PrintReceipt();
    Elapsed Measure(const std::function<void()>& f);

    std::string Transcript(const PosnetOutcome& outcome) const;
    // The frames the printer received, as text between STX and ETX (noise as it came).
    std::vector<std::string> Received() const;

    OrhmetSimulator& Sim() { return m_sim; }
    OrhmetInteraction& Answers() { return m_answers; }

private:
    OrhmetSetup m_setup;
    OrhmetSimulator m_sim;
    PtyHost m_host;
    FastClock m_clock;
    OrhmetInteraction m_answers;
    FakeStore m_store;
    std::vector<std::pair<CString, CString>> m_settings;
    std::unique_ptr<COrhmet> m_driver;
};
