#pragma once
// The TP Line driver against the simulated printer on a pseudo-terminal: the driver opens
// the real serial port named in its configuration, the process clock runs fast and the
// user's answers are scripted for as long as the harness lives. Afterwards the simulator's
// wire log and paper roll show what happened.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FastClock.h"
#include "TappedPort.h"
#include "drivers/tpline/CTPLine.h"
#include "sim/PtyHost.h"
#include "sim/tpline/TpLineSimulator.h"
#include "tests/unit/FakeStore.h"
#include "tests/unit/PosnetFixture.h"

// The options the harness's printer starts with: its clock at the harness moment.
TpLineSimOptions TpLineHarnessOptions();

struct TpLineOutcome {
    int32_t result = 0;
    int32_t lastError = 0;
    std::optional<int32_t> receiptNumber;  // for PrintReceipt only
};

class TpLineHarness {
public:
    // A 40 s read time-out takes 0.8 s of real time.
    static constexpr uint32_t kClockSpeed = 50;

    explicit TpLineHarness(const TpLineSimOptions& options = TpLineHarnessOptions());
    ~TpLineHarness();
    TpLineHarness(const TpLineHarness&) = delete;
    TpLineHarness& operator=(const TpLineHarness&) = delete;

    // A key of the configuration section, before the driver is made.
    void Set(const CString& key, const CString& value);
    void TapPort(PortTap* tap);

    CTPLine& Driver();
    void Add(const char* name, double quantity, double price, int32_t rate, double discount = 0);

    // Runs an operation with the last error cleared first.
    TpLineOutcome Run(const std::function<int32_t(CTPLine&)>& operation);
    TpLineOutcome PrintReceipt();
    // Runs f and gives the harness clock's milliseconds it took.
    uint32_t Measure(const std::function<void()>& f);

    // The wire log, the paper roll and the outcome, as the checked files hold them.
    std::string Transcript(const TpLineOutcome& outcome) const;
    // The frames the printer received, in order.
    std::vector<std::string> Received() const;

    TpLineSimulator& Sim() { return m_sim; }
    ScriptedInteraction& Answers() { return m_answers; }

private:
    TpLineSimulator m_sim;
    PtyHost m_host;
    FastClock m_clock;
    ScriptedInteraction m_answers;
    FakeStore m_store;
    std::vector<std::pair<CString, CString>> m_settings;
    std::unique_ptr<CTPLine> m_driver;
};
