/*
 * Status bytes the simulated printer answers with. 0 lets a command's data follow; any other value
 * is a refusal sent alone.
 */
#pragma once
// The status bytes this printer answers with.
#include <cstdint>

constexpr uint8_t kTpLineOk = 0;
constexpr uint8_t kTpLineUnknownCommand = 1;
constexpr uint8_t kTpLineBadRecord = 2;
constexpr uint8_t kTpLineBadCheck = 3;
constexpr uint8_t kTpLineOutOfOrder = 4;
constexpr uint8_t kTpLineAmountTooLarge = 5;
constexpr uint8_t kTpLineClockShift = 6;
constexpr uint8_t kTpLineReadOnly = 14;
constexpr uint8_t kTpLineBadGroup = 19;
constexpr uint8_t kTpLineBadReportDate = 22;
constexpr uint8_t kTpLineTooManyLines = 30;
constexpr uint8_t kTpLinePaperOut = 32;
