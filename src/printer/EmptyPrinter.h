#pragma once
// The driver used when no printer is selected: every device operation is refused.
#include "printer/IAbstractPrinter.h"
#include "printer/PrinterRegistry.h"

class CEmptyPrinter : public IAbstractPrinter {
public:
    using IAbstractPrinter::IAbstractPrinter;

    int32_t Initialize(IPersistentParams* store, const CString& configurationKey, WindowHandle parent) override;
    int32_t OpenDrawer(int32_t how) override;
    int32_t DisplayText(const char* text) override;
    int32_t ClearDisplay() override;
    int32_t CheckPrinter() override;
    int32_t GetClock(int64_t* when) override;
    int32_t GetPrinterId(CString& text) override;
    int32_t GetPrinterNumber(CString& text) override;
    int32_t GetDiscountSupport(int32_t* percent, int32_t* amount) override;
    int32_t GetMaxNameLength(int32_t* length) override;
    int32_t GetPriceFormat(int32_t* intDigits, int32_t* fracDigits) override;
    int32_t GetQuantityFormat(int32_t* intDigits, int32_t* fracDigits, double quantity) override;
    int32_t GetMaxPositions(int32_t* count) override;
    int32_t AddSetupPages(CPropertySheet* sheet) override;
    int32_t RemoveSetupPages(CPropertySheet* sheet) override;
    int32_t SaveSetup(IPersistentParams* store) override;
    int32_t AdjustClock() override;
    int32_t PrintGoodsBaseReport() override;
    int32_t PrintPeriodicSummaryReport() override;
    int32_t PrintPeriodicDetailedReport() override;
    int32_t PrintDailyReport() override;
    int32_t PrintReceipt(int32_t* receiptNumber) override;
    int32_t OpenPort() override;
};

// The default entry: creates the empty printer and reports that no printer is selected.
class CEmptyPrinter_Creator : public CPrinterCollectionItem {
public:
    CEmptyPrinter_Creator() : CPrinterCollectionItem("<niewybrana>") {}
    int32_t Create(IAbstractPrinter** printer) override;
};
