#pragma once
// A simulated Elzab fiscal printer, from the device's side: it takes the units the line
// brings (ESC, a command byte and the bytes that belong to it; or the data a command asked
// for after its acknowledge), keeps the receipt, the VAT table, the clock and the
// counters, prints on its paper roll and answers with ACK, NAK or data. The status bytes
// (ESC 'T', ESC 'U') tell why a command was refused.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "sim/PaperRoll.h"

constexpr int32_t kElzabUnusedRate = -1;
constexpr int32_t kElzabGroupCount = 6;  // A to D, 06 and 07; 05 is always exempt

struct ElzabSimOptions {
    // Hundredths of a percent for A, B, C, D, 06, 07; kElzabUnusedRate when not used.
    int32_t rates[kElzabGroupCount] = {2300, 800, 500, 0, kElzabUnusedRate, kElzabUnusedRate};
    bool basicTable = false;  // protocol variant 2: the 4-byte table of whole percents
    std::string identification = "ELZAB SIM01";
    int32_t lastReceiptNumber = 0;
    bool displayPresent = true;
    bool paperOut = false;
    bool staleDailyReport = false;
    int32_t busyPolls = 0;  // readiness polls answered busy first
    std::function<int64_t()> hostNow;  // the computer's time; the system clock when empty
};

// Status bits.
namespace ElzabStatus {
constexpr uint8_t kStaleDailyReport = 0x08;  // byte 1
constexpr uint8_t kNoDisplay = 0x40;         // byte 1
constexpr uint8_t kPaperOut = 0x02;          // byte 2
constexpr uint8_t kReceiptVoided = 0x10;     // byte 2
constexpr uint8_t kPrintingStopped = 0x40;   // byte 2
}  // namespace ElzabStatus

struct ElzabUnit {
    std::string bytes;
    char command = 0;   // the command byte, or the one whose data this is
    bool data = false;  // data sent after the command's acknowledge
};

enum class ElzabScan { NeedMore, Unit, Noise };

enum class ElzabStage { Idle, Begun, OptionSet, Open, LinesEnded };

struct ElzabDeviceState {
    ElzabStage stage = ElzabStage::Idle;
    bool onLine = false;
    int32_t receiptNumber = 0;
    int64_t receiptTotal = 0;  // grosze, of the open receipt
    int64_t dailyTotal = 0;    // grosze since the daily report
    int32_t drawerOpened = 0;
    int32_t dailyReports = 0;
    int32_t periodicReports = 0;
    int64_t clockOffset = 0;  // seconds the printer's clock is ahead of the computer's
    std::string display;
    bool paperOut = false;
    bool staleDailyReport = false;
};

class ElzabDevice {
public:
    ElzabDevice(const ElzabSimOptions& options, PaperRoll& roll);

    // What the start of input is: a whole unit (its length in *length), noise up to the
    // next ESC, or the start of a unit still arriving.
    ElzabScan Scan(const std::string& input, ElzabUnit* unit, size_t* length) const;
    void Execute(const ElzabUnit& unit, std::string* reply);
    // A unit the printer did not hear: data it waited for is waited for no more.
    void Ignore(const ElzabUnit& unit);
    // Refuses the unit with these status bytes (status1 << 8 | status2).
    void Refuse(const ElzabUnit& unit, int32_t status, std::string* reply);
    // The paper runs out at the lines-th sale line from now.
    void PaperOutAtLine(int32_t lines) { m_paperOutAtLine = lines; }
    void SetPaperOut(bool out) { m_state.paperOut = out; }

    const ElzabDeviceState& State() const { return m_state; }
    // A new rate table programmed while the printer runs, as after a daily report.
    void ReprogramRates(const std::array<int32_t, kElzabGroupCount>& rates)
    {
        std::copy(rates.begin(), rates.end(), m_options.rates);
    }
    int64_t PrinterTime() const;

private:
    enum class Awaiting { Command, BeginData, OptionByte, ReportDates, ClockMove, DisplayText };

    size_t CommandLength(char command) const;
    size_t DataLength() const;
    void OnData(const ElzabUnit& unit, std::string* reply);
    void OnCommand(const ElzabUnit& unit, std::string* reply);
    bool OnQuery(char command, std::string* reply);
    bool OnReport(char command, std::string* reply);
    bool OnReceipt(const ElzabUnit& unit, std::string* reply);
    void Await(Awaiting what, char command, std::string* reply);
    void Nak(std::string* reply, uint8_t transient1 = 0, uint8_t transient2 = 0);
    // Refusals that every printing command meets.
    bool RefusedForPrinting(std::string* reply);

    void BeginData(const std::string& bytes);
    void OpenTransaction(const std::string& bytes, bool onLine, std::string* reply);
    void SaleLine(const std::string& bytes);
    void PackagingLine(const std::string& bytes, std::string* reply);
    void EndOfLines(const std::string& bytes);
    void FooterLine(const std::string& bytes);
    void EndReceipt(std::string* reply);
    void CancelReceipt(std::string* reply);
    void Void(const std::string& why);
    void MoveClock(const std::string& bytes);
    void PeriodicReport(char command, const std::string& bytes);
    void DailyReport();
    void ShowOnDisplay(const std::string& bytes);

    std::string StatusReply(int32_t statusByte);
    std::string ClockDigits() const;
    std::string RatesBasic() const;
    std::string RatesExtended() const;
    int32_t GroupRate(char group) const;  // hundredths, or kElzabUnusedRate

    ElzabSimOptions m_options;
    PaperRoll& m_roll;
    ElzabDeviceState m_state;
    Awaiting m_awaiting = Awaiting::Command;
    char m_awaitingCommand = 0;
    int64_t m_announced = 0;
    int32_t m_busyPolls = 0;
    int32_t m_paperOutAtLine = 0;
    uint8_t m_transient1 = 0, m_transient2 = 0;  // refusal reasons until read
    std::string m_till, m_cashier;
};

// Latin 2 as the printer prints it, to Windows-1250 for the roll.
std::string ElzabLatin2ToCp1250(const std::string& text);
// Grosze as "12,50".
std::string ElzabAmountText(int64_t grosze);
