#pragma once
// A Posnet-family driver against the simulated printer on a pseudo-terminal: the driver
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
#include "TappedPort.h"
#include "drivers/posnet/CPosnet.h"
#include "sim/PtyHost.h"
#include "sim/posnet/PosnetSimulator.h"
#include "tests/unit/FakeStore.h"
#include "tests/unit/PosnetFixture.h"

enum class PosnetModel { Posnet, Posnet2001, Wiking, Vega, Innova };

const char* PosnetModelName(PosnetModel model);

// What an operation gave the host.
struct PosnetOutcome {
    int32_t result = 0;
    int32_t lastError = 0;
    std::optional<int32_t> receiptNumber;  // for PrintReceipt only
};

struct Elapsed {
    uint32_t testMs = 0;     // on the harness clock
    double realSeconds = 0;  // on the wall clock
};

// The moment the simulator's host clock stands still at.
int64_t HarnessMoment();

class PosnetHarness {
public:
    // The wall clock runs this many times slower: a 20 s device time-out takes 0.4 s, and
    // a reply still has 0.2 s of real time to arrive on a busy machine.
    static constexpr uint32_t kClockSpeed = 50;
    // Receipts the simulated printer has printed before; the next one is 1042.
    static constexpr int32_t kReceiptsBefore = 1041;

    explicit PosnetHarness(PosnetModel model = PosnetModel::Posnet);
    ~PosnetHarness();
    PosnetHarness(const PosnetHarness&) = delete;
    PosnetHarness& operator=(const PosnetHarness&) = delete;

    // A key of the model's configuration section, before the driver is made.
    void Set(const CString& key, const CString& value);
    // Drivers open their port through the tap from now on.
    void TapPort(PortTap* tap);

    // Made and initialised at the first use, with "Port" naming the terminal.
    CPosnet& Driver();
    int32_t InitResult();
    void Add(const char* name, double quantity, double price, int32_t rate, const char* unit = "",
             double discount = 0);

    // Runs an operation with the last error cleared first.
    PosnetOutcome Run(const std::function<int32_t(CPosnet&)>& operation);
    PosnetOutcome PrintReceipt();
    // Waits (a few seconds at most) until done holds: for bytes the driver sent without
    // awaiting an answer, which the simulator may not have taken yet.
    bool WaitFor(const std::function<bool(const PosnetSimulator&)>& done) const;
    // Runs f and measures it on both clocks.
    Elapsed Measure(const std::function<void()>& f);

    // The wire log, the paper roll and the outcome, as the checked files hold them.
    std::string Transcript(const PosnetOutcome& outcome) const;
    // The units the printer received (frames, ENQ bytes, noise), in order.
    std::vector<std::string> Received() const;
    // The number after the last "NR PARAGONU" on the roll; -1 when there is none.
    int32_t LastNumberOnRoll() const;

    PosnetSimulator& Sim() { return m_sim; }
    ScriptedInteraction& Answers() { return m_answers; }
    FastClock& Clock() { return m_clock; }

private:
    PosnetModel m_model;
    PosnetSimulator m_sim;
    PtyHost m_host;
    FastClock m_clock;
    ScriptedInteraction m_answers;
    FakeStore m_store;
    std::vector<std::pair<CString, CString>> m_settings;
    std::unique_ptr<CPosnet> m_driver;
    int32_t m_initResult = 0;
};
