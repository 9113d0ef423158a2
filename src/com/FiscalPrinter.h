#pragma once
// The one object the host sees: ten interfaces over the current printer driver. Nearly
// every method makes sure a driver exists and forwards to one of its operations.
#include <cstdint>

#include "config/PrinterSetup.h"
#include "core/MessageIds.h"
#include "core/PrinterError.h"
#include "core/Types.h"
#include "fiscalprinter.h"

// The interfaces in this order, so IPrinterInfo's table comes first; the compiler's
// adjusting thunks make the other nine IUnknown entries forward to the object's own.
class CFiscalPrinter final : public IPrinterInfo,
                             public IDrawer,
                             public IDisplay,
                             public ISetup,
                             public IReport,
                             public IFiscalDoc,
                             public IFiscalVariables,
                             public IPrinterLimits,
                             public IMainWnd,
                             public IError {
public:
    // The process's shared object, made on the first request (reference count 0); null
    // when it cannot be made. The record goes with the object.
    static CFiscalPrinter* Shared();

    // IUnknown
    HRESULT FISCAL_CALL QueryInterface(REFIID iid, void** object) override;
    ULONG FISCAL_CALL AddRef() override;
    ULONG FISCAL_CALL Release() override;
    // IPrinterInfo
    HRESULT FISCAL_CALL CheckPrinter() override;
    HRESULT FISCAL_CALL GetClock(int64_t* when) override;
    HRESULT FISCAL_CALL GetPrinterId(char* out) override;
    HRESULT FISCAL_CALL GetPrinterNumber(char* out) override;
    HRESULT FISCAL_CALL GetVatRates(IFiscalStringList** list) override;
    // IDrawer
    HRESULT FISCAL_CALL OpenDrawer() override;
    // IDisplay
    HRESULT FISCAL_CALL DisplayText(const char* text) override;
    HRESULT FISCAL_CALL ClearDisplay() override;
    // ISetup
    HRESULT FISCAL_CALL ShowSetup(FISCAL_LONG* changed) override;
    HRESULT FISCAL_CALL AddNames(IFiscalStringList* names) override;
    HRESULT FISCAL_CALL SetDiscountMode(FISCAL_LONG mode) override;
    HRESULT FISCAL_CALL SetSortOrder(FISCAL_LONG order) override;
    HRESULT FISCAL_CALL SelectPrinter(const char* name) override;
    HRESULT FISCAL_CALL GetSelectedPrinter(char* out) override;
    HRESULT FISCAL_CALL SetOptions(const char* options) override;
    // IReport
    HRESULT FISCAL_CALL PrintDailyReport() override;
    HRESULT FISCAL_CALL PrintPeriodicReport() override;
    // IFiscalDoc
    HRESULT FISCAL_CALL AddItem(const char* name, const char* unit, double quantity, double price, FISCAL_LONG rate,
                                double discount) override;
    HRESULT FISCAL_CALL ClearDocument() override;
    HRESULT FISCAL_CALL PrintReceipt(FISCAL_LONG* receiptNumber) override;
    // IFiscalVariables
    HRESULT FISCAL_CALL SetVariable(const char* name, const char* value) override;
    HRESULT FISCAL_CALL ClearVariables() override;
    // IPrinterLimits
    HRESULT FISCAL_CALL GetDiscountSupport(FISCAL_LONG* percent, FISCAL_LONG* amount) override;
    HRESULT FISCAL_CALL GetMaxNameLength(FISCAL_LONG* length) override;
    HRESULT FISCAL_CALL GetPriceFormat(FISCAL_LONG* intDigits, FISCAL_LONG* fracDigits) override;
    HRESULT FISCAL_CALL GetQuantityFormat(FISCAL_LONG* intDigits, FISCAL_LONG* fracDigits) override;
    HRESULT FISCAL_CALL GetMaxPositions(FISCAL_LONG* count) override;
    // IMainWnd
    HRESULT FISCAL_CALL SetMainWindow(FISCAL_WINDOW window) override;
    // IError
    HRESULT FISCAL_CALL GetErrorText(char* out) override;

private:
    CFiscalPrinter();
    ~CFiscalPrinter();
    CFiscalPrinter(const CFiscalPrinter&) = delete;
    CFiscalPrinter& operator=(const CFiscalPrinter&) = delete;

    void* InterfaceFor(REFIID iid);
    // The driver of the current configuration, made again while the last try failed;
    // returns the state of that try.
    int32_t EnsurePrinter();

    // Runs a method body; an exception must not reach the host, so it becomes a failure.
    template <typename Body>
    static HRESULT Guarded(Body body) noexcept;
    // Guarded, for a method that reaches the driver or the configuration list. While the
    // printer is waited for, the host's window messages are dispatched, and its handlers
    // may call in again: such a call is refused with 57665 ("Prosze czekać ..."), so that
    // nothing clears, replaces or deletes what the running method is using.
    template <typename Body>
    HRESULT Exclusive(Body body) noexcept;
    // EnsurePrinter, then call(driver); a failed EnsurePrinter returns its state.
    template <typename Call>
    HRESULT Forward(Call call) noexcept;

    ULONG m_refCount = 0;
    PrinterSlot m_printer;
    int32_t m_printerState;
    WindowHandle m_mainWindow = nullptr;
    int32_t m_operationDepth = 0;  // methods of Exclusive running
};

template <typename Body>
HRESULT CFiscalPrinter::Guarded(Body body) noexcept
{
    try {
        return body();
    } catch (...) {
        return SetLastPrinterError(kMsgUnknownError);
    }
}

template <typename Body>
HRESULT CFiscalPrinter::Exclusive(Body body) noexcept
{
    if (m_operationDepth > 0)
        return SetLastPrinterError(kMsgBusyWait);
    // A host that lets go of its last reference from a nested call must not destroy the
    // object under the running method: the method holds a reference of its own.
    AddRef();
    ++m_operationDepth;
    const HRESULT result = Guarded(body);
    --m_operationDepth;
    Release();
    return result;
}

template <typename Call>
HRESULT CFiscalPrinter::Forward(Call call) noexcept
{
    return Exclusive([&]() -> HRESULT {
        const int32_t state = EnsurePrinter();
        return state < 0 ? state : call(*m_printer);
    });
}
