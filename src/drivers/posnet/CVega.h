#pragma once
// Optimus Vega: the Posnet protocol on a printer without on-line mode, packaging or block
// reading. It connects when it is initialised, so a missing printer shows at once.
#include "drivers/posnet/CPosnet.h"

class CVega : public CPosnet {
public:
    explicit CVega(const char* modelName) : CPosnet(modelName, kRowVega) {}

    // Creates the parameters in any case, then opens the port and reads the VAT table.
    ResultCode Initialize(IPersistentParams* store, const CString& configurationKey, WindowHandle parent) override;
    // The enquiry and the error query go straight to the port, each in one write.
    ResultCode WaitForStatus(uint8_t* status, int32_t timeoutMs) override;
};

class CVega_Creator : public CPrinterCreator<CVega> {
public:
    CVega_Creator() : CPrinterCreator<CVega>(kPosnetModels[kRowVega].name) {}
};
