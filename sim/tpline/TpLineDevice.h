#pragma once
// The TP Line printer behind the wire: its memory (rate records, header and footer lines,
// till and cashier, clock, the open receipt, daily totals, drawer, display, paper) and what
// each command does to it and to the paper. Knows nothing of framing; TpLineSimulator feeds
// it whole frames. Every answer is a status: 0, or the printer's refusal.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "sim/PaperRoll.h"

constexpr int32_t kTpLineSimGroups = 6;  // A to F
constexpr int32_t kTpLineSimUnused = -1;
using TpLineRates = std::array<int32_t, kTpLineSimGroups>;

struct TpLineSimOptions {
    // Programmed as record 1, the current one; builtIn keeps record 0 (22, 7, 12, 17, 0).
    TpLineRates rates{{23, 8, 5, 0, kTpLineSimUnused, kTpLineSimUnused}};
    bool builtIn = false;
    std::string identification = "TP MINI S1";  // at most 10 characters
    std::string serialNumber = "TPL-SIM-000123";
    // The host's clock in seconds since 1970; null for the system clock.
    std::function<int64_t()> hostNow;
};

struct TpLineSimLine {
    std::string name;      // Windows-1250
    int64_t quantity = 0;  // 5 decimals
    int64_t price = 0;     // 2 decimals
    int32_t group = 0;     // 0 exempt, 1-6 A-F
    int64_t value = 0;     // after the discount, 2 decimals
    bool discounted = false;
};

struct TpLineSimReceipt {
    bool open = false;
    std::vector<TpLineSimLine> lines;
};

struct TpLineDeviceState {
    std::vector<TpLineRates> records;  // [0] the built-in table
    int32_t currentRecord = 0;
    std::map<int32_t, std::string> textLines;  // 1-5 header, 7-10 footer, Windows-1250
    std::string till = "0000";
    int32_t cashier = 0;
    std::array<std::string, 2> display;
    int64_t clockOffset = 0;  // seconds the printer's clock is ahead of the host's
    TpLineSimReceipt receipt;
    int32_t receipts = 0;  // closed ones
    int32_t cancelled = 0;
    int32_t dailyReports = 0;
    std::map<int32_t, int64_t> dailyTotals;  // per group
    int32_t drawerOpenings = 0;
    bool paperOut = false;
    bool readOnly = false;  // status 14 for sales and programming
};

class TpLineDevice {
public:
    TpLineDevice(const TpLineSimOptions& options, PaperRoll& roll);

    // Carries out a frame with a good check; *data gets what a query returns.
    uint8_t Execute(uint8_t code, const std::string& frameData, std::string* data);

    const TpLineDeviceState& State() const { return m_state; }
    TpLineDeviceState& MutableState() { return m_state; }
    int64_t PrinterTime() const;

private:
    using Handler = uint8_t (TpLineDevice::*)(const std::string&, std::string*);
    struct Route {
        uint8_t code;
        bool prints;  // refused while the paper is out
        bool writes;  // refused in read-only mode
        Handler handler;
    };
    static const Route kRoutes[];

    int64_t HostTime() const;
    uint8_t OnCheck(const std::string& in, std::string* out);
    uint8_t OnSetClock(const std::string& in, std::string* out);
    uint8_t OnTextLine(const std::string& in, std::string* out);
    uint8_t OnTill(const std::string& in, std::string* out);
    uint8_t OnCashier(const std::string& in, std::string* out);
    uint8_t OnReadClock(const std::string& in, std::string* out);
    uint8_t OnIdentification(const std::string& in, std::string* out);
    uint8_t OnSerialNumber(const std::string& in, std::string* out);
    uint8_t OnCurrentRecord(const std::string& in, std::string* out);
    uint8_t OnReadRecord(const std::string& in, std::string* out);
    uint8_t OnDisplayLine(const std::string& in, std::string* out);
    uint8_t OnDrawer(const std::string& in, std::string* out);
    uint8_t OnClearDisplay(const std::string& in, std::string* out);
    // Receipts (TpLineSimReceipts.cpp).
    uint8_t OnOpenReceipt(const std::string& in, std::string* out);
    uint8_t OnItem(const std::string& in, std::string* out);
    uint8_t OnPercentDiscount(const std::string& in, std::string* out);
    uint8_t OnAmountDiscount(const std::string& in, std::string* out);
    uint8_t OnCloseReceipt(const std::string& in, std::string* out);
    uint8_t OnCancelReceipt(const std::string& in, std::string* out);
    uint8_t ApplyDiscount(int64_t amount, const std::string& label);
    bool GroupInUse(int32_t group) const;
    void PrintLines(int32_t first, int32_t last);
    void PrintStamp(const std::string& label, int32_t number);
    // Reports (TpLineSimReports.cpp).
    uint8_t OnDailyReport(const std::string& in, std::string* out);
    uint8_t OnReportByDates(const std::string& in, std::string* out);
    uint8_t OnReportByNumbers(const std::string& in, std::string* out);

    TpLineDeviceState m_state;
    TpLineSimOptions m_options;
    PaperRoll& m_roll;
};

// Digits of packed BCD into a number; false when a nibble is no digit.
bool SimBcdNumber(const std::string& bytes, int64_t* value);
// A printer text (Mazovia letters) in Windows-1250.
std::string SimWindowsText(const std::string& mazovia);
