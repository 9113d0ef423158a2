#pragma once
// Posnet printers of the 2001 approval: the Posnet protocol with a closing command that
// carries the till, the cashier on lines of their own and the host's document number.
#include "drivers/posnet/CPosnet.h"

class CPosnet2 : public CPosnet {
public:
    explicit CPosnet2(const char* modelName) : CPosnet(modelName, kRowPosnet2001) {}

    ResultCode EndReceipt(const CDecimal& total) override;
    // Till number (at most 8 characters) and cashier symbol (at most 17), each ended by CR.
    CString BuildCashierCode() override;
};

class CPosnet2_Creator : public CPrinterCreator<CPosnet2> {
public:
    CPosnet2_Creator() : CPrinterCreator<CPosnet2>(kPosnetModels[kRowPosnet2001].name) {}
};
