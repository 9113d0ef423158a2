#pragma once
// Commands and the data frames the driver sends after them, built in Windows-1250 (item
// names in the printer's code page). Texts from the host reach no frame with a control
// byte in them, which would end or break it.
#include <cstdint>
#include <vector>

#include "core/CDecimal.h"
#include "core/DateTime.h"
#include "core/Types.h"
#include "drivers/orhmet/OrhmetModel.h"

const char* const kOrhmetSignOn = "I1";
const char* const kOrhmetStateQuery = "I2";
const char* const kOrhmetReadClock = "U5";
const char* const kOrhmetReadIdentification = "B1";
const char* const kOrhmetReadVatRates = "D4";
const char* const kOrhmetShiftHour = "K2";
const char* const kOrhmetCodePageMode = "K3";
const char* const kOrhmetOnLine = "K4";
const char* const kOrhmetBeginReceipt = "P1";
const char* const kOrhmetCloseItems = "PA";
const char* const kOrhmetEndReceipt = "P3";
const char* const kOrhmetCancelReceipt = "L4";
const char* const kOrhmetPeriodicReport = "R1";
const char* const kOrhmetDailyReport = "Z1";

constexpr int32_t kOrhmetFieldWidth = 9;  // price, quantity, payment, change

// Cut to length, padded with blanks to it, control bytes as blanks.
CString FitOrhmetText(const CString& text, int32_t length);

// "I1": till (2 digits), cashier (2 characters), "T"
//        0..1          2..3                    4
CString BuildOrhmetSignOn(const CString& till, const CString& cashier);

// "P5"/"L1": the lines one after another, each fitted to the length.
CString BuildOrhmetHeader(const std::vector<CString>& lines, int32_t length);

// "K4": "T" on, "N" off.
CString BuildOrhmetOnLine(bool on);

// "K2": "+" one hour forward, "-" back.
CString BuildOrhmetHourShift(bool forward);

// "R1": YYYYMMDD of the first day, then of the last.
CString BuildOrhmetPeriod(const DateTime& first, const DateTime& last);

// The unit price with its decimals, right-aligned in 9; false when it is longer.
bool OrhmetPriceText(const CDecimal& price, CString* text);

// The quantity without trailing zeros, with " unit" when the unit does not begin with a
// digit and both fit, right-aligned in 9; false when the quantity alone is longer.
bool OrhmetQuantityText(const CDecimal& quantity, const CString& unit, CString* text);

// The item name fitted to length, in capitals, in the printer's code page.
CString OrhmetItemName(const CString& name, int32_t length, bool latin2);

// "P2"/"P8": name, letter, price (9), quantity (9), the model's fixed fields
//            0..n-1 n     n+1..n+9   n+10..n+18     n+19..
CString BuildOrhmetItem(const OrhmetModel& model, const CString& name, char letter, const CString& price,
                        const CString& quantity);

// "P3": "G", the "PA" total text without its first character, "     0.00" (change).
CString BuildOrhmetPayment(const CString& totalText);
