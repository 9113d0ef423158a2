#pragma once
// One configuration's parameters, as the setup pages edit them in place.
#include <cstdint>

#include "core/Types.h"

constexpr int32_t kMaxExtraLines = 10;

struct ParamRecord {
    int32_t CutAfterReceipt = 0;
    int32_t OpenDrawerAfterReceipt = 0;
    CString TillNumber;
    CString CashierSymbol;
    int32_t OnLineMode = 0;
    int32_t ReturnablePackaging = 0;
    CString HeaderLine[kMaxExtraLines];
    CString FooterLine[kMaxExtraLines];
    CString PortName;
    int32_t PrintDocumentNumber = 0;
    int32_t BlockRead = 0;             // 0 off; the port page stores 0 or 2, drivers also know 1
    int32_t BlockReadTimeout = 5000;   // milliseconds
    CString MarginVatRate;             // empty or one letter "A" to "G"
};
