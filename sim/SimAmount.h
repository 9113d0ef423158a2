#pragma once
// Amounts and quantities as a device reads them: decimal text into integers scaled by a
// power of ten, exactly (the device does not round what it is sent).
#include <cstdint>
#include <string>

// Digits with an optional "." and at most `decimals` decimals; no sign, at most
// integerDigits digits before the point (integerDigits + decimals at most 18, so that any
// such number fits). False for anything else, *value unchanged.
bool ParseScaled(const std::string& text, int32_t integerDigits, int32_t decimals, int64_t* value);

// 1234 with 2 decimals → "12.34".
std::string FormatScaled(int64_t value, int32_t decimals);

// a (aDecimals) times b (bDecimals), rounded half away from zero to resultDecimals. False
// when the result does not fit in 64 bits, *result unchanged.
bool MultiplyScaled(int64_t a, int32_t aDecimals, int64_t b, int32_t bDecimals, int32_t resultDecimals,
                    int64_t* result);

// The tax contained in a gross amount at a rate in whole percent, rounded half away.
int64_t TaxOfGross(int64_t gross, int32_t ratePercent);
