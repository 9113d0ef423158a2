#pragma once
// The Orhmet DF-2 or DF-3 as the device sees its commands: each command frame is answered
// by the device state; a command that carries data waits for its data frame; then the
// data replies and the completion message. Knows nothing of the wire's faults.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sim/PaperRoll.h"

constexpr int32_t kOrhmetRateGroups = 7;
constexpr int32_t kOrhmetUnusedRate = 9999;  // hundredths; the group carries no rate

struct OrhmetSimOptions {
    bool df3 = false;     // names of 40, "L1" and "P8" in place of 18, "P5" and "P2"
    bool latin2 = false;  // the code-page mode "K3" answers
    std::array<int32_t, kOrhmetRateGroups> rates{{2300, 800, 500, 0, kOrhmetUnusedRate, kOrhmetUnusedRate,
                                                  kOrhmetUnusedRate}};  // A-G, hundredths of a percent
    std::string identification = "ORHMET SIM";  // 10 characters of "B1"
    std::string number = "ABC1234567";          // and the printer number
    bool reportDue = false;  // yesterday's daily report is missing
    bool paperOut = false;   // the mechanism is blocked
    int32_t maxLines = 1000;
    std::function<int64_t()> hostNow;  // the host's clock; the system's when empty
};

struct OrhmetDeviceState {
    bool receiptOpen = false;
    bool itemsClosed = false;  // "PA" given
    int32_t lines = 0;
    int64_t total = 0;  // grosze
    int32_t receipts = 0;
    int32_t cancelled = 0;
    int32_t dailyReports = 0;
    int64_t dailyTotal = 0;
    std::string till, cashier;
    bool onLine = false;
    int64_t clockShift = 0;  // seconds added to the host's clock
};

// One command's answer: the replies after its state, and the completion code.
struct OrhmetAnswer {
    std::vector<std::string> data;
    std::string completion = "D1";
};

class OrhmetDevice {
public:
    OrhmetDevice(const OrhmetSimOptions& options, PaperRoll& roll);

    // The state a command frame is answered with ("I1": accepted).
    std::string Accept(const std::string& command) const;
    bool TakesData(const std::string& command) const;
    OrhmetAnswer Execute(const std::string& command, const std::string& data);
    // A refused command still ends an expired transaction as the device would.
    void ExpireTransaction();

    const OrhmetDeviceState& State() const { return m_state; }
    void ReprogramRates(const std::array<int32_t, kOrhmetRateGroups>& rates) { m_options.rates = rates; }
    int64_t PrinterTime() const;

private:
    using Handler = OrhmetAnswer (OrhmetDevice::*)(const std::string& data);
    struct CommandRow {
        const char* command;
        bool takesData;
        bool inTransaction;  // allowed while a receipt is open
        Handler handler;
    };
    const CommandRow* Find(const std::string& command) const;
    int32_t NameLength() const { return m_options.df3 ? 40 : 18; }

    OrhmetAnswer SignOn(const std::string& data);
    OrhmetAnswer StateQuery(const std::string& data);
    OrhmetAnswer ReadClock(const std::string& data);
    OrhmetAnswer Identification(const std::string& data);
    OrhmetAnswer VatRates(const std::string& data);
    OrhmetAnswer ShiftHour(const std::string& data);
    OrhmetAnswer CodePage(const std::string& data);
    OrhmetAnswer OnLine(const std::string& data);
    OrhmetAnswer Header(const std::string& data);
    OrhmetAnswer BeginReceipt(const std::string& data);
    OrhmetAnswer Item(const std::string& data);
    OrhmetAnswer CloseItems(const std::string& data);
    OrhmetAnswer Payment(const std::string& data);
    OrhmetAnswer Cancel(const std::string& data);
    OrhmetAnswer PeriodicReport(const std::string& data);
    OrhmetAnswer DailyReport(const std::string& data);

    // The item record's fields, or false when one is malformed.
    bool ParseItem(const std::string& data, std::string* name, int32_t* group, int64_t* value,
                   std::string* quantityText, std::string* priceText) const;
    std::string Readable(const std::string& deviceText) const;
    void EndReceipt(const char* closing);

    OrhmetSimOptions m_options;
    PaperRoll& m_roll;
    OrhmetDeviceState m_state;
    std::vector<std::string> m_header;
    std::vector<int64_t> m_reportDays;  // days (since 1970) with a daily report
    int64_t m_groupTotals[kOrhmetRateGroups + 1] = {};  // A-G, then Z
};
