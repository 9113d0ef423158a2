// The receipt, the text variables and the last error.
#include "com/FiscalPrinter.h"
#include "com/HostArgs.h"
#include "com/ItemName.h"
#include "core/VariableMap.h"

HRESULT CFiscalPrinter::AddItem(const char* name, const char* unit, double quantity, double price, FISCAL_LONG rate,
                                double discount)
{
    return Forward([&](IAbstractPrinter& driver) {
        const CString cleanName = CleanItemName(name);
        return driver.AddItem(cleanName.c_str(), unit, quantity, price, rate, discount);
    });
}

HRESULT CFiscalPrinter::ClearDocument()
{
    return Forward([](IAbstractPrinter& driver) { return driver.ClearDocument(); });
}

// Nothing goes to the printer for an empty receipt or one the model cannot hold.
HRESULT CFiscalPrinter::PrintReceipt(FISCAL_LONG* receiptNumber)
{
    return Forward([&](IAbstractPrinter& driver) {
        if (driver.IsDocumentEmpty())
            return SetLastPrinterError(kMsgEmptyReceipt);
        // What the object's GetMaxPositions answers; asked of the driver, as that method
        // would be refused while this one runs.
        int32_t maxPositions = 0;
        driver.GetMaxPositions(&maxPositions);
        if (maxPositions < driver.GetPositionCount())
            return SetLastPrinterError(kMsgTooManyPositions);
        HostLong numberArg(receiptNumber);
        return driver.PrintReceipt(numberArg.get());
    });
}

HRESULT CFiscalPrinter::SetVariable(const char* name, const char* value)
{
    return Guarded([&]() -> HRESULT { return TheVariableMap().SetVariable(FromHost(name), FromHost(value)); });
}

HRESULT CFiscalPrinter::ClearVariables()
{
    return Guarded([]() -> HRESULT {
        TheVariableMap().ClearVariables();
        return kResultOk;
    });
}

HRESULT CFiscalPrinter::GetErrorText(char* out)
{
    return Guarded([&]() -> HRESULT {
        CString text;
        const ResultCode result = GetLastPrinterErrorText(text);
        CopyToHost(text, out);
        return result;
    });
}
