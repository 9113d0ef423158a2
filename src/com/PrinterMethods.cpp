// The methods that only forward to the driver: information, drawer, display, reports and
// limits.
#include "com/FiscalPrinter.h"
#include "com/FiscalStringList.h"
#include "com/HostArgs.h"
#include "core/HostText.h"

namespace {
// Returned by GetVatRates when the host's copy of the rate list cannot be allocated.
constexpr HRESULT kResultOutOfMemory = static_cast<HRESULT>(FISCAL_E_OUTOFMEMORY);
}

HRESULT CFiscalPrinter::CheckPrinter()
{
    return Forward([](IAbstractPrinter& driver) { return driver.CheckPrinter(); });
}

HRESULT CFiscalPrinter::GetClock(int64_t* when)
{
    // The host's pointer goes to the driver unchanged, with no HostLong between them.
    return Forward([&](IAbstractPrinter& driver) { return driver.GetClock(when); });
}

// The buffer gets the driver's text whatever the driver returned.
HRESULT CFiscalPrinter::GetPrinterId(char* out)
{
    return Forward([&](IAbstractPrinter& driver) {
        CString text;
        const ResultCode result = driver.GetPrinterId(text);
        CopyToHost(text, out);
        return result;
    });
}

HRESULT CFiscalPrinter::GetPrinterNumber(char* out)
{
    return Forward([&](IAbstractPrinter& driver) {
        CString text;
        const ResultCode result = driver.GetPrinterNumber(text);
        CopyToHost(text, out);
        return result;
    });
}

// The host gets a copy of its own: the driver's list goes when the driver is replaced.
HRESULT CFiscalPrinter::GetVatRates(IFiscalStringList** list)
{
    *list = nullptr;
    // The host's pointer is cleared before Forward runs, so a refused call, a failed driver or a
    // failed copy all leave it null.
    return Forward([&](IAbstractPrinter& driver) -> HRESULT {
        CStringList* rates = nullptr;
        // A driver may answer success with a null list; the host then gets an empty list rather
        // than null.
        const ResultCode result = driver.GetVatRates(&rates);
        if (result != kResultOk)
            return result;
        *list = CFiscalStringList::Create(rates ? *rates : CStringList());
        // Create's one reference passes to the host, which must release it. Null here can only
        // mean the allocation failed.
        return *list ? kResultOk : kResultOutOfMemory;
    });
}

HRESULT CFiscalPrinter::OpenDrawer()
{
    // Always opens drawer 1; the host has no way to name another.
    return Forward([](IAbstractPrinter& driver) { return driver.OpenDrawer(1); });
}

HRESULT CFiscalPrinter::DisplayText(const char* text)
{
    return Forward([&](IAbstractPrinter& driver) {
        // A null host text is shown as an empty one, after CleanHostText.
        const CString clean = CleanHostText(text ? text : "");
        return driver.DisplayText(clean.c_str());
    });
}

HRESULT CFiscalPrinter::ClearDisplay()
{
    return Forward([](IAbstractPrinter& driver) { return driver.ClearDisplay(); });
}

HRESULT CFiscalPrinter::PrintDailyReport()
{
    return Forward([](IAbstractPrinter& driver) { return driver.PrintDailyReport(); });
}

HRESULT CFiscalPrinter::PrintPeriodicReport()
{
    // The host's periodic report is the driver's detailed periodic report.
    return Forward([](IAbstractPrinter& driver) { return driver.PrintPeriodicDetailedReport(); });
}

HRESULT CFiscalPrinter::GetDiscountSupport(FISCAL_LONG* percent, FISCAL_LONG* amount)
{
    return Forward([&](IAbstractPrinter& driver) {
        // Both values go back to the host when the lambda returns, after the driver has filled
        // them, whatever the driver's result.
        HostLong percentArg(percent), amountArg(amount);
        return driver.GetDiscountSupport(percentArg.get(), amountArg.get());
    });
}

HRESULT CFiscalPrinter::GetMaxNameLength(FISCAL_LONG* length)
{
    return Forward([&](IAbstractPrinter& driver) {
        HostLong lengthArg(length);
        return driver.GetMaxNameLength(lengthArg.get());
    });
}

HRESULT CFiscalPrinter::GetPriceFormat(FISCAL_LONG* intDigits, FISCAL_LONG* fracDigits)
{
    return Forward([&](IAbstractPrinter& driver) {
        HostLong intArg(intDigits), fracArg(fracDigits);
        return driver.GetPriceFormat(intArg.get(), fracArg.get());
    });
}

// The format of the quantity 0, as hosts have always been told.
HRESULT CFiscalPrinter::GetQuantityFormat(FISCAL_LONG* intDigits, FISCAL_LONG* fracDigits)
{
    return Forward([&](IAbstractPrinter& driver) {
        HostLong intArg(intDigits), fracArg(fracDigits);
        return driver.GetQuantityFormat(intArg.get(), fracArg.get(), 0.0);
    });
}

HRESULT CFiscalPrinter::GetMaxPositions(FISCAL_LONG* count)
{
    return Forward([&](IAbstractPrinter& driver) {
        HostLong countArg(count);
        // PrintReceipt asks the driver this same question to decide whether a receipt has too many
        // positions.
        return driver.GetMaxPositions(countArg.get());
    });
}
