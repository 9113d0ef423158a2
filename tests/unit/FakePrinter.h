/*
 * Stands in for a printer driver in unit tests. Every device call succeeds at once, and each
 * capability getter copies fields from a FakeLimits row. ReadVatRates and SendSettingsToPrinter
 * count their calls, so a test can check how often the code under test reached them. ReadVatRates
 * returns whatever readVatResult holds, which lets a test make it fail. SendSettingsToPrinter
 * counts the call and then still runs the base class's version.
 */
#pragma once
// A driver without a device: its limits come from a row like the real models' tables.
#include "core/MessageIds.h"
#include "core/PrinterError.h"
#include "printer/IAbstractPrinter.h"

// The default values form the row with no discount support. The brace lists below fill fields in
// declaration order: percent, amount, name, price integer and fraction, quantity integer and
// fraction, positions.
struct FakeLimits {
    int32_t discountPercent = 0, discountAmount = 0;
    int32_t maxName = 40;
    int32_t priceInt = 8, priceFrac = 2;
    int32_t quantityInt = 6, quantityFrac = 4;
    int32_t maxPositions = 255;
};

// Rows for the kinds of discount support the models have.
inline FakeLimits NoDiscountModel() { return {}; }                 // like the Posnet family
inline FakeLimits BothDiscountsModel() { return {1, 1, 40, 8, 2, 5, 5, 251}; }
inline FakeLimits PercentOnlyModel() { return {1, 0, 18, 6, 2, 6, 4, 1000}; }

class FakePrinter : public IAbstractPrinter {
public:
    // The base class always gets the same fixed name. The limits are copied, so changing the row
    // afterwards does not reach this printer.
    explicit FakePrinter(FakeLimits limits = {}) : IAbstractPrinter("Fake"), m_limits(limits) {}

    // A test sets this before the call under test, and ReadVatRates hands it back unchanged.
    int32_t readVatResult = kResultOk;
    int32_t readVatCalls = 0;
    int32_t sendSettingsCalls = 0;

    // Hands ownership of params to m_params through reset, which releases any earlier one.
    void SetParams(IPrinterParams* params) { m_params.reset(params); }

    ResultCode Initialize(IPersistentParams*, const CString&, WindowHandle parent) override
    {
        // Only the parent window is kept; the store and name arguments are ignored.
        m_parentWindow = parent;
        return kResultOk;
    }
    ResultCode OpenDrawer(int32_t) override { return kResultOk; }
    ResultCode DisplayText(const char*) override { return kResultOk; }
    ResultCode ClearDisplay() override { return kResultOk; }
    ResultCode CheckPrinter() override { return kResultOk; }
    ResultCode GetClock(int64_t*) override { return kResultOk; }
    ResultCode GetPrinterId(CString&) override { return kResultOk; }
    ResultCode GetPrinterNumber(CString&) override { return kResultOk; }
    // Writes the row's 0 or 1 values into both outputs, so neither pointer may be null.
    ResultCode GetDiscountSupport(YesNo* percent, YesNo* amount) override
    {
        *percent = m_limits.discountPercent;
        *amount = m_limits.discountAmount;
        return kResultOk;
    }
    ResultCode GetMaxNameLength(int32_t* length) override
    {
        *length = m_limits.maxName;
        return kResultOk;
    }
    ResultCode GetPriceFormat(int32_t* i, int32_t* f) override
    {
        *i = m_limits.priceInt;
        *f = m_limits.priceFrac;
        return kResultOk;
    }
    // The double argument is ignored, so the same format is reported whatever quantity is asked
    // about.
    ResultCode GetQuantityFormat(int32_t* i, int32_t* f, double) override
    {
        *i = m_limits.quantityInt;
        *f = m_limits.quantityFrac;
        return kResultOk;
    }
    ResultCode GetMaxPositions(int32_t* count) override
    {
        *count = m_limits.maxPositions;
        return kResultOk;
    }
    ResultCode AdjustClock() override { return kResultOk; }
    ResultCode PrintGoodsBaseReport() override { return kResultOk; }
    ResultCode PrintPeriodicSummaryReport() override { return kResultOk; }
    ResultCode PrintPeriodicDetailedReport() override { return kResultOk; }
    ResultCode PrintDailyReport() override { return kResultOk; }
    ResultCode PrintReceipt(int32_t*) override { return kResultOk; }
    // Always passes the same fixed settings string to OpenPortWith.
    ResultCode OpenPort() override { return OpenPortWith(":9600,n,8,1,x"); }
    ResultCode ReadVatRates() override
    {
        ++readVatCalls;
        return readVatResult;
    }
    ResultCode SendSettingsToPrinter() override
    {
        ++sendSettingsCalls;
        // The call is counted before the base version runs, so it is counted even if that version
        // fails.
        return IAbstractPrinter::SendSettingsToPrinter();
    }

private:
    FakeLimits m_limits;
};
