#pragma once
// Optimus Wiking: the Posnet protocol with returnable packaging sold on the sales receipt
// itself, and six footer lines of which the first three head the receipt.
#include "drivers/posnet/CPosnet.h"

class CWiking : public CPosnet {
public:
    explicit CWiking(const char* modelName) : CPosnet(modelName, kRowWiking) {}

    ResultCode BeginReceipt() override;
    ResultCode EndReceipt(const CDecimal& total) override;
    ResultCode PrintSales(int32_t* receiptNumber) override;
    CString BuildFooter(int32_t* lineCount) override;
    ResultCode CheckPackagingQuantities() override;

private:
    // The "6$d" line of a packaging position; it adds nothing to the total.
    ResultCode SendPackagingLine(const CFiscalDocPosition& position);
    // Sales and packaging positions alike.
    int32_t CountAllPositions() const;
};

class CWiking_Creator : public CPrinterCreator<CWiking> {
public:
    CWiking_Creator() : CPrinterCreator<CWiking>(kPosnetModels[kRowWiking].name) {}
};
