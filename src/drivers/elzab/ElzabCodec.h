#pragma once
// The Elzab wire: command bytes, the frame buffer, the payloads the driver builds and the
// replies it reads. Numbers travel little-endian, dates and times as digit values (0 to 9
// in one byte each), texts in Latin 2.
#include <cstdint>
#include <vector>

#include "core/CDecimal.h"
#include "core/DateTime.h"
#include "core/Types.h"

constexpr char kElzabEsc = '\x1B';
constexpr char kElzabAck = '\x06';
constexpr char kElzabNak = '\x15';
constexpr char kElzabLineEnd = '\x0A';

// Command bytes, sent after ESC.
namespace ElzabCmd {
constexpr char kGoodsBaseReport = '"';
constexpr char kDailyReport = '%';
constexpr char kDetailedReport = '(';
constexpr char kSummaryReport = ')';
constexpr char kReadClock = '5';
constexpr char kMoveClock = '6';
constexpr char kBeginReceipt = 'C';
constexpr char kReceiptOption = 't';
constexpr char kOpenOffLine = ' ';
constexpr char kOpenOnLine = '!';
constexpr char kSaleLine = '\x06';
constexpr char kPackagingLine = '\x17';
constexpr char kEndOfLines = '\x07';
constexpr char kFooterLine = '\x09';
constexpr char kEndReceipt = '$';
constexpr char kCancelReceipt = '#';
constexpr char kReceiptNumber = 'f';
constexpr char kDrawer1 = 'W', kDrawer2 = 'X', kDrawer3 = 'Y';
constexpr char kIdentification = 'q';
constexpr char kPresence = '\x9B';
constexpr char kDisplayPresent = '\x96';
constexpr char kDisplayText = 'R';
constexpr char kReadiness = '\x95';
constexpr char kProtocolVariant = '\xFF';
constexpr char kRatesBasic = 'p';
constexpr char kRatesExtended = '\xD0';
constexpr char kStatus1 = 'T';
constexpr char kStatus2 = 'U';
}  // namespace ElzabCmd

constexpr size_t kElzabFrameCapacity = 1000;
constexpr size_t kElzabNameField = 28;
constexpr size_t kElzabUnitField = 4;
constexpr size_t kElzabDisplayWidth = 9;
constexpr int32_t kElzabBasicVariant = 2;  // the variant byte that chooses the 4-byte table

// Sends made of several parts, assembled to go out in one write. An append that would
// pass the capacity adds nothing and marks the frame overflowed.
class ElzabFrame {
public:
    ElzabFrame& Byte(uint8_t value);
    ElzabFrame& Short(uint16_t value);
    ElzabFrame& ShortBigEndian(uint16_t value);
    ElzabFrame& Long(uint32_t value);
    ElzabFrame& Text(const CString& text, bool convert);
    ElzabFrame& Command(char command) { return Byte(kElzabEsc).Byte(static_cast<uint8_t>(command)); }

    const CString& Bytes() const { return m_bytes; }
    bool Overflowed() const { return m_overflowed; }

private:
    ElzabFrame& Raw(const CString& bytes);

    CString m_bytes;
    bool m_overflowed = false;
};

// Windows-1250 host text as the printer reads it: control bytes become spaces (they would
// act as commands), Polish letters go to Latin 2.
CString ConvertElzabText(const CString& text);

// A line's name: lengthened with dots to 10 letters, digits, commas or dots, then padded
// with spaces and cut to 28 characters (still Windows-1250).
CString ElzabNameField(const CString& name);

// A value scaled by 10^decimals when it fits the 32-bit field, else false.
bool ElzabScaled(double value, int32_t decimals, int32_t* scaled);
// Amounts in grosze.
bool ElzabGrosze(const CDecimal& amount, int32_t* grosze);

struct ElzabSaleLine {
    CString name;  // Windows-1250, as the host gave it
    CString unit;
    int32_t quantity = 0;  // scaled, without trailing zero decimals
    uint8_t decimals = 0;
    int32_t price = 0;  // grosze
    char group = 'A';
    int32_t value = 0;  // grosze
};

// ESC 06 | 20 | name (28) | '0' | quantity (4) | decimals (1) | unit (4) | price (4) |
// ESC | group | value (4)
CString BuildElzabSaleLine(const ElzabSaleLine& line);
// ESC 17 | 20 | 'S' | packaging number (2) | quantity (2) | price (4)
CString BuildElzabPackagingLine(uint16_t number, uint16_t quantity, int32_t price);
// ESC 09 | type character and text, cut to fit | LF
CString BuildElzabFooterLine(const CString& storedLine);
// text (9) | LF | ESC | 'S'
CString BuildElzabDisplayText(const CString& text);
// till (2) | cashier (2)
CString BuildElzabBeginData(const CString& till, const CString& cashier);
// direction (1 forward, 0 back) | tens of minutes | units of minutes
CString BuildElzabClockMove(int32_t minutes);
// YY MM DD of from, then of to, two digit values each
CString BuildElzabReportDates(const DateTime& from, const DateTime& to);

// The packaging number a line's name field stands for; false when it is no 16-bit number.
bool ElzabPackagingNumber(const CString& name, uint16_t* number);

// Clock reply: YY MM DD hh mm as ten digit values; false when it holds no valid moment.
bool ParseElzabClock(const CString& reply, DateTime* moment);

struct ElzabVatGroup {
    char key;      // 'A' to 'D', or 0x05 to 0x07
    int32_t rate;  // whole percent, -1 exempt
};
// The groups in use in table order, the exempt group 05 after D included.
// Basic table: one signed byte of whole percent per group A to D, FF unused.
std::vector<ElzabVatGroup> ParseElzabBasicRates(const CString& reply);
// Extended table: six rates of two bytes, high byte first, in hundredths of a percent
// (high byte FF unused), for groups A to D, 06 and 07.
std::vector<ElzabVatGroup> ParseElzabExtendedRates(const CString& reply);

// The message of the first set bit of a status byte (1 or 2), 0 when none is set.
int32_t ElzabStatusMessage(int32_t statusByte, uint8_t value);
// Status byte 1: a document in the printer's memory still to be printed.
constexpr uint8_t kElzabDocumentInMemory = 0x02;
