#include "drivers/posnet/PosnetModels.h"

// In PosnetModelRow order. Name length, price and quantity digits are the printer's
// limits; the error reply is the expected length the error query's reply is read with.
//  name                          caps              name   price     quantity  positions  error  quirks
//                                                  length int,frac  int,frac             reply
const PosnetModelInfo kPosnetModels[] = {
    {"Posnet",                    &kPosnetCaps,     40,    8, 2,     6, 4,     255,       80,    0},
    {"Posnet (homologacja 2001)", &kPosnet2001Caps, 40,    8, 2,     6, 4,     255,       80,    0},
    {"Optimus Wiking",            &kWikingCaps,     40,    8, 2,     6, 4,     250,       80,    kPosnetNoSummaryReport},
    {"Optimus Vega",              &kVegaCaps,       40,    8, 2,     6, 4,     255,       0,     kPosnetNoSummaryReport},
    {"Innova Profit",             &kInnovaCaps,     40,    8, 2,     6, 4,     255,       80,    0},
};
