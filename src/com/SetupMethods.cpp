// Configuration and window methods: they go to the configuration list, not to a driver.
#include "com/FiscalPrinter.h"
#include "com/FiscalStringList.h"
#include "com/HostArgs.h"

#include <cstdint>

HRESULT CFiscalPrinter::ShowSetup(FISCAL_LONG* changed)
{
    return Exclusive([&]() -> HRESULT {
        EnsurePrinter();
        HostLong changedArg(changed);
        bool shown = false;
        const ResultCode result = ThePrinterSetup().ShowSetupDialog(m_printer, changedArg.get(), &shown);
        // Without a sheet nothing was made or chosen: a failed creation must still be
        // retried, or a configuration selected afterwards would never get its driver.
        if (shown)
            m_printerState = result;
        return kResultOk;
    });
}

// The state of the driver is left alone: a failed creation is still retried.
HRESULT CFiscalPrinter::AddNames(IFiscalStringList* names)
{
    return Exclusive([&]() -> HRESULT {
        EnsurePrinter();
        ThePrinterSetup().AddNames(ReadHostList(names));
        return kResultOk;
    });
}

HRESULT CFiscalPrinter::SetDiscountMode(FISCAL_LONG mode)
{
    return Forward([&](IAbstractPrinter& driver) { return driver.SetDiscountMode(mode); });
}

HRESULT CFiscalPrinter::SetSortOrder(FISCAL_LONG order)
{
    return Forward([&](IAbstractPrinter& driver) { return driver.SetSortOrder(order); });
}

// Takes effect when a driver is next made.
HRESULT CFiscalPrinter::SelectPrinter(const char* name)
{
    return Exclusive([&]() -> HRESULT { return ThePrinterSetup().SelectPrinterByName(name); });
}

HRESULT CFiscalPrinter::GetSelectedPrinter(char* out)
{
    return Exclusive([&]() -> HRESULT {
        CString name;
        const ResultCode result = ThePrinterSetup().GetCurrentPrinterName(name);
        CopyToHost(name, out);
        return result;
    });
}

HRESULT CFiscalPrinter::SetOptions(const char* options)
{
    return Exclusive([&]() -> HRESULT { return ThePrinterSetup().SetOptions(options); });
}

// A host has no other window to give than its own: it owns the progress window and the
// dialogs, of a driver made later and of the one in use, and the setup sheet, which gives
// the driver back to it when it closes.
HRESULT CFiscalPrinter::SetMainWindow(FISCAL_WINDOW window)
{
    return Exclusive([&]() -> HRESULT {
        m_mainWindow = reinterpret_cast<WindowHandle>(window);
        if (m_printer)
            m_printer->SetParentWindow(m_mainWindow);
        ThePrinterSetup().SetParentWindow(m_mainWindow);
        return kResultOk;
    });
}
