#pragma once
// The Posnet printer behind the wire: its memory (rates, clock, counters, the open
// receipt, daily totals, drawer, display) and what each command does to it and to the
// paper. Knows nothing of bytes; PosnetSimulator feeds it parsed commands.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "sim/PaperRoll.h"
#include "sim/posnet/PosnetCommand.h"

constexpr int32_t kPosnetRateCount = 6;  // letters A-F
constexpr int32_t kPosnetUnusedRate = 99;
constexpr char kPosnetExemptLetter = 'Z';

struct PosnetSimOptions {
    std::array<int32_t, kPosnetRateCount> vatRates {{23, 8, 5, 0, kPosnetUnusedRate, kPosnetUnusedRate}};
    std::string identification = "POSNET SIM 1.0";
    int32_t lastReceiptNumber = 0;
    // The host's clock in seconds since 1970; null for the system clock.
    std::function<int64_t()> hostNow;
};

struct PosnetReceipt {
    bool open = false;
    bool titled = false;         // the kind of printout is on the paper
    int32_t announcedLines = 0;  // P of "$h"; 0: not announced
    int32_t linesReceived = 0;   // every kind of line, as counted against P
    int32_t salesLines = 0;
    int32_t packagingLines = 0;  // lines of the returnable-packaging printout (letter P)
    int32_t depositLines = 0;    // deposits taken inside a sales receipt ("6$d")
    std::map<char, int64_t> totals;  // gross per VAT letter, in grosze
    int64_t total = 0;
    int64_t packagingTotal = 0;
    int64_t depositTotal = 0;
    bool packagingClosing = false;  // closed by "$x" with neither sales nor deposits

    bool IsPackaging() const
    {
        return packagingClosing || (packagingLines > 0 && salesLines == 0 && depositLines == 0);
    }
};

struct PosnetDailyReport {
    int32_t number = 0;
    int32_t year = 0, month = 0, day = 0;
    int64_t total = 0;
};

struct PosnetDeviceState {
    std::array<int32_t, kPosnetRateCount> vatRates {};
    uint8_t status = 0;
    int32_t lastError = 0;
    int32_t lastReceiptNumber = 0;
    PosnetReceipt receipt;
    std::map<char, int64_t> dailyTotals;
    int32_t dailyReceipts = 0;
    int32_t dailyCancelled = 0;
    std::vector<PosnetDailyReport> dailyReports;
    int64_t cashTotal = 0;
    int64_t clockOffset = 0;  // seconds the printer's clock is ahead of the host's
    int32_t drawerOpenings = 0;
    std::string displayText;  // Windows-1250
};

// What a closing command adds to the paper besides the totals.
struct PosnetClosing {
    std::vector<std::string> cashierLines;
    std::vector<std::string> footerLines;
};

class PosnetDevice {
public:
    PosnetDevice(const PosnetSimOptions& options, PaperRoll& roll);

    // Carries the command out and records its outcome for the status byte and "#s";
    // *reply gets the frame the device sends at once ("#s", "#c"), else stays empty.
    // Returns kPosnetNoError or the device error code.
    int32_t Execute(const PosnetCommand& command, std::string* reply);
    // A command the device refused before carrying it out.
    void Reject(int32_t code);
    void ClearDisplay() { m_state.displayText.clear(); }
    void ReprogramRates(const std::array<int32_t, kPosnetRateCount>& rates) { m_state.vatRates = rates; }

    uint8_t Status() const { return m_state.status; }
    const PosnetDeviceState& State() const { return m_state; }
    int64_t PrinterTime() const;

private:
    using Handler = int32_t (PosnetDevice::*)(const PosnetCommand&, std::string*);
    struct Route {
        const char* key;  // as PosnetCommand::Matches reads it
        Handler handler;
    };
    static const Route kRoutes[];

    int64_t HostTime() const;
    int32_t OnPreamble(const PosnetCommand& command, std::string* reply);
    int32_t OnStatusQuery(const PosnetCommand& command, std::string* reply);
    int32_t OnClockQuery(const PosnetCommand& command, std::string* reply);
    int32_t OnSetClock(const PosnetCommand& command, std::string* reply);
    int32_t OnDrawer(const PosnetCommand& command, std::string* reply);
    int32_t OnDisplay(const PosnetCommand& command, std::string* reply);
    // Receipts (PosnetReceipts.cpp).
    int32_t OnBeginReceipt(const PosnetCommand& command, std::string* reply);
    int32_t OnLine(const PosnetCommand& command, std::string* reply);
    int32_t OnDeposit(const PosnetCommand& command, std::string* reply);
    int32_t OnEndReceipt(const PosnetCommand& command, std::string* reply);
    int32_t OnEndWithPackaging(const PosnetCommand& command, std::string* reply);
    int32_t OnEndWithDocumentNumber(const PosnetCommand& command, std::string* reply);
    int32_t SalesLine(const std::vector<std::string>& fields, const std::vector<std::string>& amounts);
    int32_t PackagingLine(const std::vector<std::string>& fields, const std::vector<std::string>& amounts);
    int32_t CountLine();
    bool IsUsableLetter(const std::string& letter) const;
    void Title();
    void CancelReceipt();
    // Refused when the receipt would overflow the cash totalizer.
    int32_t FinishSales(const PosnetClosing& closing);
    void FinishPackaging(const PosnetClosing& closing);
    // Reports (PosnetReports.cpp).
    int32_t OnDailyReport(const PosnetCommand& command, std::string* reply);
    int32_t OnPeriodicReport(const PosnetCommand& command, std::string* reply);
    void PrintVatSummary(const std::map<char, int64_t>& totals);
    void PrintNumberAndTime(const std::string& label);

    PosnetDeviceState m_state;
    std::string m_identification;
    std::function<int64_t()> m_hostNow;
    PaperRoll& m_roll;
};
