#pragma once
// The models that speak the Posnet protocol, one row each: what differs between them as
// data. A class of its own (CPosnet2, CWiking, CVega, CInnova) holds only what a model does
// differently.
#include <cstdint>

#include "config/ModelCaps.h"

// Quirks of a model, as bits.
constexpr uint32_t kPosnetNoSummaryReport = 0x1;  // the periodic summary report is not offered

struct PosnetModelInfo {
    const char* name;  // in the model list
    const ModelCaps* caps;
    int32_t maxNameLength;
    int32_t priceIntDigits, priceFracDigits;
    int32_t quantityIntDigits, quantityFracDigits;
    int32_t maxPositions;
    int32_t errorReplyLength;  // what the error query's reply is read with
    uint32_t quirks;
};

enum PosnetModelRow { kRowPosnet, kRowPosnet2001, kRowWiking, kRowVega, kRowInnova };

extern const PosnetModelInfo kPosnetModels[];
