#pragma once
// What the host sends a TP Line printer: command codes and the data of each frame. Builders
// that can meet a value the field cannot hold answer false and build nothing, so that no
// cut or wrapped number ever reaches the printer.
#include <cstdint>

#include "core/CDecimal.h"
#include "core/DateTime.h"
#include "core/Types.h"

enum TpLineCode : uint8_t {
    kTpLineSellItem = 0x09,
    kTpLineSetClock = 0x11,
    kTpLineTextLine = 0x12,  // one header or footer line
    kTpLineCheck = 0x13,
    kTpLineTillNumber = 0x16,
    kTpLineCashier = 0x17,
    kTpLineOpenReceipt = 0x30,
    kTpLinePercentDiscount = 0x32,
    kTpLineAmountDiscount = 0x33,
    kTpLineCloseReceipt = 0x36,
    kTpLineCancelReceipt = 0x38,
    kTpLineDailyReport = 0x40,
    kTpLineReportByDates = 0x41,
    kTpLineReportByNumbers = 0x42,
    kTpLineReadClock = 0x53,
    kTpLineIdentification = 0x55,
    kTpLineSerialNumber = 0x57,
    kTpLineCurrentRateRecord = 0x58,
    kTpLineReadRateRecord = 0x59,
    kTpLineDisplayLine = 0x82,
    kTpLineOpenDrawer = 0x83,
    kTpLineClearDisplay = 0x84,
};

constexpr int32_t kTpLineMaxText = 40;         // item names, header and footer lines
constexpr int32_t kTpLineDisplayWidth = 20;    // each of the display's two lines
constexpr int32_t kTpLineFirstFooterLine = 7;  // header lines are 1-5, footer lines 7-10
constexpr int32_t kTpLineMaxReportNumber = 9999;

// Host text as the printer takes it: at most maxLength characters, every control byte a
// blank, Polish letters in the printer's Mazovia set when convert is set.
CString TpLineDeviceText(const CString& text, size_t maxLength, bool convert);

// The item record:
//   +0 quantity (5 BCD, 10 digits at its precision)  +5 unit price (5 BCD, same)
//   +10 group (letter - 0x40: A=1 .. F=6, @=0)  +11 00  +12 BCD(n)  +13 name (n bytes)
// name is already device text.
bool BuildTpLineItem(const CDecimal& quantity, const CDecimal& price, char letter, const CString& name, CString* data);
// Ten digits of an amount at its precision (0x33), or four of a percentage with two
// decimals (0x32); a percentage with more decimals does not fit either.
bool BuildTpLineAmountDiscount(const CDecimal& amount, CString* data);
bool BuildTpLinePercentDiscount(const CDecimal& percent, CString* data);

// +0 line number 1 or 2, +1 20 characters, blank-filled.
CString BuildTpLineDisplayLine(int32_t line, const CString& text);
// +0 line number (plain), +1 01, +2 BCD(n), +3 text (n bytes of device text).
CString BuildTpLineTextLine(int32_t number, const CString& text);
// BCD hour, BCD minute, 00.
CString BuildTpLineClock(int32_t hour, int32_t minute);
// BCD day, month, year % 100 of the first date, then of the last.
CString BuildTpLineReportDates(const DateTime& first, const DateTime& last);
// BCD first / 100, first % 100, last / 100, last % 100: numbers of 0 to 9999 only.
bool BuildTpLineReportNumbers(int32_t first, int32_t last, CString* data);
// The till number's characters 1-2 and 3-4, each a BCD byte; digits only, 1 to 4 of them.
bool BuildTpLineTillNumber(const CString& till, CString* data);
// One BCD byte: a number of one or two digits.
bool BuildTpLineCashier(const CString& cashier, CString* data);
