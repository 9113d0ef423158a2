#pragma once
// Elemis GIGA command payloads and reply parsers. Payloads are Windows-1250 text before
// escaping; numbers are decimal digits, zero-filled on the left to their field.
#include <cstdint>
#include <vector>

#include "core/DateTime.h"
#include "core/Types.h"

// Command codes (two ASCII characters, first one first on the wire).
constexpr char kElemisHeaderLine[] = "01";
constexpr char kElemisSetClock[] = "04";
constexpr char kElemisDailyReport[] = "20";
constexpr char kElemisPeriodicReport[] = "22";
constexpr char kElemisSale[] = "30";
constexpr char kElemisPayment[] = "33";
constexpr char kElemisFooter[] = "34";
constexpr char kElemisCancel[] = "37";
constexpr char kElemisClockAndCounter[] = "41";
constexpr char kElemisStatus[] = "47";
constexpr char kElemisDrawer[] = "82";
constexpr char kElemisPackaging[] = "84";
constexpr char kElemisPackagingEnd[] = "85";
constexpr char kElemisDocumentNumber[] = "86";
constexpr char kElemisVatTable[] = "91";
constexpr char kElemisSignOn[] = "98";
constexpr char kElemisSignOff[] = "99";

// Reply codes.
constexpr char kElemisDone[] = "O0";
constexpr char kElemisPrinted[] = "P0";
constexpr char kElemisRefused[] = "E0";

constexpr size_t kElemisTextWidth = 32;  // names, header and footer lines
constexpr size_t kElemisSymbolWidth = 17;  // cashier symbol, document number

// One receipt line in the device's units.
struct ElemisLine {
    int64_t quantity = 0;  // thousandths
    int64_t price = 0;     // grosze
    CString unit;
    CString name;
    char taxLetter = 'A';  // sales lines only
};

// Host text for a field: control bytes become spaces; cut to width, and padded with
// spaces to it when pad is set.
CString ElemisText(const CString& text, size_t width, bool pad);
// value zero-filled to width; false when it is negative or needs more digits.
bool ElemisDigits(int64_t value, size_t width, CString* out);

// "30": quantity(9) unit(4) price(10) "0"+tax(2) "00000000000" name(32)
bool BuildElemisSale(const ElemisLine& line, CString* payload);
// "84": quantity(9) unit(4) price(10) name(32)
bool BuildElemisPackagingLine(const ElemisLine& line, CString* payload);
// "33": total(10) "0" and 20 spaces
bool BuildElemisPayment(int64_t total, CString* payload);
// "86": the number, at most 17 characters
CString BuildElemisDocumentNumber(const CString& number);
// "01": the line number and "0", then the text (at most 32)
CString BuildElemisHeaderLine(int32_t line, const CString& text);
// "04": hhmmss
CString BuildElemisClock(const DateTime& time);
// "22": DDMMYYYY DDMMYYYY, then 1 detailed or 0 summary
CString BuildElemisPeriodicReport(const DateTime& from, const DateTime& to, bool detailed);
// "98": access code, cashier symbol (at most 17); "99": access code
CString BuildElemisSignOn(const CString& accessCode, const CString& cashier);

struct ElemisVatRate {
    char letter;
    int32_t rate;  // whole percent, -1 exempt
};
// "91" reply: nine 4-digit rates x100 for A to I, then the exempt letter (37 characters).
// Letters whose rate is no whole percent are left out. False when the length is wrong.
bool ParseElemisVatTable(const CString& payload, std::vector<ElemisVatRate>* rates);
// "41" reply: DDMMYYYYhhmmss, then the document counter in six digits. The clock is false
// for a moment that does not exist.
bool ParseElemisClock(const CString& payload, DateTime* moment);
bool ParseElemisDocumentCounter(const CString& payload, int32_t* number);
// "E0" reply: the device error number; its message, or "Inny błąd" for an unknown one.
int32_t ElemisErrorMessageId(const CString& payload);
