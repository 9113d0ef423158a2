#pragma once
// Payloads of the Posnet commands, built without a port. Texts are Windows-1250; the
// frame converts the Polish letters when it is sent.
#include <cstdint>
#include <vector>

#include "core/CDecimal.h"
#include "core/DateTime.h"
#include "core/Types.h"

constexpr char kPosnetCr = '\r';
constexpr char kPosnetClearDisplayByte = '\x07';
const char* const kPosnetPreamble = "1#e";
const char* const kPosnetOpenDrawer = "1$d";
const char* const kPosnetReadClock = "1#c";
const char* const kPosnetStatusQuery = "#s";  // also the error query; sent without check
const char* const kPosnetDailyReport = "0#r";
const char* const kPosnetCancelReceipt = "0$e";

// A receipt with more positions than this is opened without announcing their count.
constexpr int32_t kPosnetMaxAnnounced = 48;

// Lines ready for a header or footer field: the non-empty ones, each ended by CR.
struct PosnetLines {
    int32_t count = 0;
    CString text;
};

// Skips empty lines; cuts each to maxLength characters.
PosnetLines BuildPosnetLines(const std::vector<CString>& lines, int32_t maxLength);

// The first maxLength characters (none for a negative length).
CString CutPosnetText(const CString& text, int32_t maxLength);

// The quantity without trailing zeros; with the unit after a space when the unit holds
// no digit and the whole stays within 16 characters.
CString PosnetQuantityText(const CDecimal& quantity, const CString& unit);

// The till number's first character (a space when empty) and the cashier symbol, as
// exactly three characters.
CString BuildPosnetCashierCode(const CString& tillNumber, const CString& cashierSymbol);

// P;H$h and the header lines; announced 0 means "count not given".
CString BuildPosnetBeginReceipt(int32_t announced, const PosnetLines& header);

CString BuildPosnetSalesLine(int32_t lineNumber, const CString& name, const CString& quantity, char letter,
                             const CDecimal& price, const CDecimal& value);

CString BuildPosnetEndReceipt(const CString& cashierCode, const PosnetLines& footer, const CDecimal& total);

CString BuildPosnetBeginPackaging(int32_t announced);

// The packaging number is the number that the name's first four characters start with.
CString BuildPosnetPackagingLine(const CString& name, const CString& quantity, const CDecimal& price);

CString BuildPosnetEndPackaging(const CString& cashierCode);

// The new moment of the printer clock; all six fields with two digits.
CString BuildPosnetClock(const DateTime& moment);

// From and to dates as year modulo 100, month and day; the summary report ends ";1#o".
CString BuildPosnetPeriodicReport(const DateTime& from, const DateTime& to, bool detailed);

CString BuildPosnetDisplayText(const CString& text);
