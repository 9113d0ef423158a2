#pragma once
// The Elzab driver against the simulated Elzab on a pseudo-terminal: the driver opens the
// real serial port named in its configuration, the process clock runs fast and the user's
// answers are scripted while the harness lives. Afterwards the simulator's wire log and
// paper roll show what happened.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FastClock.h"
#include "drivers/elzab/CElzab.h"
#include "sim/PtyHost.h"
#include "sim/elzab/ElzabSimulator.h"
#include "tests/unit/ElzabFixture.h"

struct ElzabOutcome {
    int32_t result = 0;
    int32_t lastError = 0;
    std::optional<int32_t> receiptNumber;  // for PrintReceipt only
};

class ElzabHarness {
public:
    // A 10 s reply time-out takes 0.2 s of wall time.
    static constexpr uint32_t kClockSpeed = 50;
    // Receipts printed before; the next one is 318.
    static constexpr int32_t kReceiptsBefore = 317;

    explicit ElzabHarness(const std::function<void(ElzabSimOptions&)>& configure = nullptr);
    ~ElzabHarness();
    ElzabHarness(const ElzabHarness&) = delete;
    ElzabHarness& operator=(const ElzabHarness&) = delete;

    // The host's moment the simulator's clock follows (it stands still).
    static int64_t Moment();

    void Set(const CString& key, const CString& value);
    CElzab& Driver();
    void Add(const char* name, double quantity, double price, int32_t rate, const char* unit = "");

    ElzabOutcome Run(const std::function<int32_t(CElzab&)>& operation);
    ElzabOutcome PrintReceipt();
    // Waits until the printer has taken everything sent (its log stands still): the driver
    // does not wait for bytes no answer follows.
    void Settle() const;
    // Wall time and harness time of f.
    std::pair<uint32_t, double> Measure(const std::function<void()>& f);

    std::string Transcript(const ElzabOutcome& outcome) const;
    // The command bytes of the units the printer received, ESC left out, in order.
    std::string Commands() const;

    ElzabSimulator& Sim() { return m_sim; }
    ElzabInteraction& Answers() { return m_answers; }

private:
    ElzabSimulator m_sim;
    PtyHost m_host;
    FastClock m_clock;
    ElzabInteraction m_answers;
    FakeStore m_store;
    std::vector<std::pair<CString, CString>> m_settings;
    std::unique_ptr<CElzab> m_driver;
};
