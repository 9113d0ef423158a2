/*
 * Declares the placeholder driver and its registry entry. The driver refuses device operations,
 * and the entry creates it while still returning an error.
 */
#pragma once
// The driver used when no printer is selected: every device operation is refused.
#include "printer/IAbstractPrinter.h"
#include "printer/PrinterRegistry.h"

class CEmptyPrinter : public IAbstractPrinter {
public:
    using IAbstractPrinter::IAbstractPrinter;

    // Keeps only the parent window; no parameters are loaded.
    ResultCode Initialize(IPersistentParams* store, const CString& configurationKey, WindowHandle parent) override;
    ResultCode OpenDrawer(int32_t how) override;
    ResultCode DisplayText(const char* text) override;
    ResultCode ClearDisplay() override;
    ResultCode CheckPrinter() override;
    ResultCode GetClock(int64_t* when) override;
    ResultCode GetPrinterId(CString& text) override;
    ResultCode GetPrinterNumber(CString& text) override;
    ResultCode GetDiscountSupport(YesNo* percent, YesNo* amount) override;
    ResultCode GetMaxNameLength(int32_t* length) override;
    ResultCode GetPriceFormat(int32_t* intDigits, int32_t* fracDigits) override;
    ResultCode GetQuantityFormat(int32_t* intDigits, int32_t* fracDigits, double quantity) override;
    ResultCode GetMaxPositions(int32_t* count) override;
    // Unlike the base versions, these leave the sheet as it is.
    ResultCode AddSetupPages(CPropertySheet* sheet) override;
    ResultCode RemoveSetupPages(CPropertySheet* sheet) override;
    ResultCode SaveSetup(IPersistentParams* store) override;
    ResultCode AdjustClock() override;
    ResultCode PrintGoodsBaseReport() override;
    ResultCode PrintPeriodicSummaryReport() override;
    ResultCode PrintPeriodicDetailedReport() override;
    ResultCode PrintDailyReport() override;
    // Succeeds without printing or setting the number.
    ResultCode PrintReceipt(int32_t* receiptNumber) override;
    // Refused as well, so this driver opens no port.
    ResultCode OpenPort() override;
};

// The default entry: creates the empty printer and reports that no printer is selected.
class CEmptyPrinter_Creator : public CPrinterCollectionItem {
public:
    // The entry's name is the literal passed to the base here.
    CEmptyPrinter_Creator() : CPrinterCollectionItem("<niewybrana>") {}
    ResultCode Create(IAbstractPrinter** printer) override;
};
