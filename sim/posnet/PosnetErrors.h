#pragma once
// Device error codes a Posnet printer reports through "#s" (the driver's table has the
// texts). Only the codes this device model raises by itself are named.
#include <cstdint>

constexpr int32_t kPosnetNoError = -1;
constexpr int32_t kPosnetUnknownCommand = 0;
constexpr int32_t kPosnetBadCheck = 2;
constexpr int32_t kPosnetParameterCount = 3;
constexpr int32_t kPosnetBadData = 4;
constexpr int32_t kPosnetBadHeader = 12;
constexpr int32_t kPosnetBadExtraLines = 15;
constexpr int32_t kPosnetBadName = 16;
constexpr int32_t kPosnetBadQuantity = 17;
constexpr int32_t kPosnetBadVatLetter = 18;
constexpr int32_t kPosnetBadPrice = 19;
constexpr int32_t kPosnetBadValue = 20;
constexpr int32_t kPosnetNoTransaction = 21;
constexpr int32_t kPosnetBadLineCount = 23;
constexpr int32_t kPosnetBadCashierCode = 25;
constexpr int32_t kPosnetBadTotal = 27;
constexpr int32_t kPosnetTotalizerOverflow = 28;
constexpr int32_t kPosnetEndWithoutTransaction = 29;
constexpr int32_t kPosnetBadTillNumber = 41;
constexpr int32_t kPosnetBadCashierName = 42;
constexpr int32_t kPosnetSaleLimitExceeded = 94;
constexpr int32_t kPosnetTransactionOpen = 95;

// The status byte the device answers to ENQ.
constexpr uint8_t kPosnetStatusOk = 0x64;
constexpr uint8_t kPosnetStatusFailed = 0x60;
