#pragma once
// Data replies (what stood between STX and ETX), each with its layout.
#include <cstdint>
#include <vector>

#include "core/DateTime.h"
#include "core/Types.h"

// "U5": first reply YYMMDD, second HHMM; years below 90 are 20YY; seconds 0. False when
// either is not all digits of its length or the moment does not exist.
bool ParseOrhmetClock(const CString& date, const CString& time, DateTime* moment);

// "B1": identification in characters 1..10, the printer number in 11..20; false when the
// reply is shorter.
bool ParseOrhmetIdentification(const CString& reply, CString* id, CString* number);

struct OrhmetVatRate {
    char letter;
    int32_t rate;  // whole percent
};

// "D4": 7 groups of 4 digits, the rate times 100, for A to G:
//   0..3 A   4..7 B   8..11 C  ...  24..27 G
// false when the reply is not 28 digits.
bool ParseOrhmetVatRates(const CString& reply, std::vector<OrhmetVatRate>* rates);

// "K3": Latin 2 when the reply begins with "L", else the Mazovia-style table.
inline bool IsOrhmetLatin2(const CString& reply) { return !reply.empty() && reply[0] == 'L'; }
