#pragma once
// The Elemis GIGA printer behind the wire: its memory (rates, clock, counters, the open
// receipt, the cashier signed on) and what each command does to it and to the paper.
// Not thread-safe; ElemisSimulator locks around it.
#include <cstdint>
#include <functional>
#include <string>

#include "sim/PaperRoll.h"

struct ElemisSimOptions {
    // Nine 4-digit rates x100 for A to I (9999: unused), then the exempt letter.
    std::string vatTable = "230008000500000000009999999999999999E";
    std::string accessCode = "7305";
    int32_t lastDocument = 1041;  // the number of the last document printed
    // The host's clock in seconds since 1970; null for the system clock.
    std::function<int64_t()> hostNow;
    // A reply comes when a line of this speed would have carried the request and the reply
    // (ten bits a byte); 0: at once.
    int32_t lineBaud = 0;
};

struct ElemisDeviceState {
    bool signOnStarted = false;  // "98" accepted, "99" awaited
    bool signedOn = false;
    std::string cashier;
    bool receiptOpen = false;
    bool packagingOpen = false;
    int32_t lines = 0;          // sales lines on the open receipt
    int64_t receiptTotal = 0;   // grosze
    int64_t packagingTotal = 0;
    int32_t lastDocument = 0;
    int32_t receiptsClosed = 0, receiptsCancelled = 0;
    int64_t dailyTotal = 0;
    int32_t dailyReports = 0, periodicReports = 0, drawerOpenings = 0;
    std::string header[5];
    std::string footer;
    int64_t clockOffset = 0;  // seconds the printer's clock is ahead of the host's
    bool paperOut = false;
    int32_t busyRequests = 0;  // requests still to be answered "busy"
};

struct ElemisAnswer {
    std::string code;  // "O0", "P0" or "E0"
    std::string payload;
};

class ElemisDevice {
public:
    ElemisDevice(const ElemisSimOptions& options, PaperRoll& roll);

    // One command as the line delivered it.
    ElemisAnswer Execute(const std::string& code, const std::string& payload);
    // The refusal with the device error number.
    static ElemisAnswer Refusal(int32_t error);

    const ElemisDeviceState& State() const { return m_state; }
    // A new rate table (the vatTable layout) programmed while the printer runs.
    void ReprogramRates(const std::string& vatTable) { m_options.vatTable = vatTable; }
    ElemisDeviceState& Conditions() { return m_state; }  // paper and busy, for the faults
    int64_t PrinterTime() const;

    struct Command;

private:
    // The row of a command code, null for an unknown one.
    static const Command* FindCommand(const std::string& code);
    int32_t SignOn(const std::string& payload, std::string* reply);
    int32_t SignOnConfirm(const std::string& payload, std::string* reply);
    int32_t VatTable(const std::string& payload, std::string* reply);
    int32_t ClockAndCounter(const std::string& payload, std::string* reply);
    int32_t Status(const std::string& payload, std::string* reply);
    int32_t Sale(const std::string& payload, std::string* reply);
    int32_t Payment(const std::string& payload, std::string* reply);
    int32_t Cancel(const std::string& payload, std::string* reply);
    int32_t DocumentNumber(const std::string& payload, std::string* reply);
    int32_t Packaging(const std::string& payload, std::string* reply);
    int32_t PackagingEnd(const std::string& payload, std::string* reply);
    int32_t DailyReport(const std::string& payload, std::string* reply);
    int32_t PeriodicReport(const std::string& payload, std::string* reply);
    int32_t HeaderLine(const std::string& payload, std::string* reply);
    int32_t Footer(const std::string& payload, std::string* reply);
    int32_t SetClock(const std::string& payload, std::string* reply);
    int32_t Drawer(const std::string& payload, std::string* reply);

    int64_t HostTime() const;
    // The rate of tax field digit d (1 to 9): percent, -1 exempt; false when unused.
    bool RateOf(char digit, int32_t* rate) const;
    void PrintReceiptStart();
    void PrintNumberAndTime(const std::string& label, int32_t number);

    ElemisSimOptions m_options;
    PaperRoll& m_roll;
    ElemisDeviceState m_state;
};
