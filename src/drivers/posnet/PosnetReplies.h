#pragma once
// Reading the Posnet printer's replies. Safe on any bytes: a reply that is cut short,
// overlong or garbled gives "not found" or a default, never a read past its end.
//
// The "#s" reply:  ESC P 1#X<error>;<open>/<rate A>/.../<rate F>/<last receipt>/<cash>/0/.../<id> ESC '\'
// The "1#c" reply: ESC P 1#C<yy>;<mm>;<dd>;<hh>;<mi>;<ss> ESC '\'
#include <cstdint>
#include <vector>

#include "core/DateTime.h"
#include "core/Types.h"

// The reply up to its frame end; bytes after ESC '\' are not part of the answer.
CString PosnetReplyBody(const CString& reply);

// At least one of 0x20 and 0x40, and 0x04.
bool IsPosnetStatusOk(uint8_t status);
// A byte with neither 0x20 nor 0x40 is no status at all: line noise, not a refusal.
bool IsPosnetStatusByte(uint8_t byte);

// The number after the first "1#X", low 8 bits kept. False when there is no "1#X" or no
// digit follows it: such a reply names no device error.
bool ParsePosnetErrorCode(const CString& reply, uint8_t* code);

// ("/" count − 4) / 2, so fewer than six "/" give zero or less.
int32_t CountPosnetVatRates(const CString& reply);

struct PosnetVatRate {
    char letter;
    int32_t rate;
};

// The rates of the first count letters (at most A to F) read from the first "/" on; a
// rate of 99 marks an unused letter and is left out. Stops at the first token that is
// not a number.
std::vector<PosnetVatRate> ParsePosnetVatRates(const CString& reply, int32_t count);

// The number after the first S/2 − 1 of the S "/" of the reply. False, with *number 0,
// when there are not that many.
bool ParsePosnetReceiptNumber(const CString& reply, int32_t* number);

// Year, month, day, hour and minute from the first five numbers after "#C", as five
// consecutive number tokens; seconds 0. A two-digit year below 90 is 20xx, else 19xx.
// False, *moment untouched, when "#C" is missing, fewer than five numbers follow or a
// field is out of its range.
bool ParsePosnetClock(const CString& reply, DateTime* moment);

// The text after the last "/" up to the frame end; empty when there is no "/".
CString ParsePosnetPrinterId(const CString& reply);
