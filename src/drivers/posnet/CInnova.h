#pragma once
// Innova Profit: the Posnet protocol with its own cashier code and its own meaning of the
// device error codes above 51.
#include "drivers/posnet/CPosnet.h"

class CInnova : public CPosnet {
public:
    explicit CInnova(const char* modelName) : CPosnet(modelName, kRowInnova) {}

    ResultCode MapDeviceError(uint8_t code) override;
    // Two characters of the till number and one of the cashier symbol, space-padded.
    CString BuildCashierCode() override;
};

class CInnova_Creator : public CPrinterCreator<CInnova> {
public:
    CInnova_Creator() : CPrinterCreator<CInnova>(kPosnetModels[kRowInnova].name) {}
};
