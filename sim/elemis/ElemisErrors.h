/*
 * Named error numbers the simulated Elemis printer sends back instead of carrying out a request.
 * The values are not consecutive, and each name only picks which number a refusal carries. Other
 * parts of the simulator refer to them by name rather than by value.
 */
#pragma once
// The device error numbers the simulated printer answers "E0" with.
#include <cstdint>

// The receipt and report handlers return this when the command was carried out; every other value
// here is a reason for refusing it.
constexpr int32_t kElemisOk = 0;
constexpr int32_t kElemisUnknownCommand = 1;
constexpr int32_t kElemisTooLong = 2;
constexpr int32_t kElemisBadMessage = 3;
constexpr int32_t kElemisBadCheck = 4;
constexpr int32_t kElemisWrongOrder = 5;
constexpr int32_t kElemisPaperOut = 8;  // printing stopped: the print buffer is full
constexpr int32_t kElemisBusy = 9;
constexpr int32_t kElemisBadHeader = 10;
constexpr int32_t kElemisBadTimeText = 12;
constexpr int32_t kElemisBadTime = 13;
constexpr int32_t kElemisQuantityNotNumeric = 16;
constexpr int32_t kElemisBadQuantity = 17;
constexpr int32_t kElemisPriceNotNumeric = 18;
constexpr int32_t kElemisDailyTotalTooBig = 21;
constexpr int32_t kElemisPaymentNotNumeric = 27;
constexpr int32_t kElemisReportOrder = 33;
constexpr int32_t kElemisReportNotNumeric = 36;
constexpr int32_t kElemisReportDate = 39;
constexpr int32_t kElemisPaymentMismatch = 46;
constexpr int32_t kElemisTooManyLines = 50;
constexpr int32_t kElemisBadCashier = 64;
constexpr int32_t kElemisNotSignedOn = 65;
constexpr int32_t kElemisBadRate = 69;
constexpr int32_t kElemisClockShiftTooBig = 73;
constexpr int32_t kElemisPackagingPriceNotNumeric = 76;
