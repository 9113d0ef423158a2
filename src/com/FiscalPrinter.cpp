// The object's life, its interfaces and its driver.
#include "com/FiscalPrinter.h"

#include <new>

#include "com/ComIds.h"
#include "com/ModuleLock.h"

namespace {

CFiscalPrinter* g_sharedPrinter = nullptr;

constexpr HRESULT kResultNoInterface = static_cast<HRESULT>(FISCAL_E_NOINTERFACE);

}  // namespace

CFiscalPrinter* CFiscalPrinter::Shared()
{
    if (!g_sharedPrinter)
        g_sharedPrinter = new (std::nothrow) CFiscalPrinter;
    return g_sharedPrinter;
}

// The host reads "Błąd podczas inicjalizacji drukarki" until the first driver is made.
CFiscalPrinter::CFiscalPrinter() : m_printerState(SetLastPrinterError(kMsgPrinterInitFailed)) {}

CFiscalPrinter::~CFiscalPrinter()
{
    if (g_sharedPrinter == this)
        g_sharedPrinter = nullptr;
}

// The ids are tested in the module's long-standing order; IUnknown gives IPrinterInfo.
void* CFiscalPrinter::InterfaceFor(REFIID iid)
{
    if (SameId(iid, IID_IFiscalDoc))
        return static_cast<IFiscalDoc*>(this);
    if (SameId(iid, IID_IReport))
        return static_cast<IReport*>(this);
    if (SameId(iid, IID_IPrinterInfo))
        return static_cast<IPrinterInfo*>(this);
    if (SameId(iid, IID_ISetup))
        return static_cast<ISetup*>(this);
    if (SameId(iid, IID_IError))
        return static_cast<IError*>(this);
    if (SameId(iid, IID_IDisplay))
        return static_cast<IDisplay*>(this);
    if (SameId(iid, IID_IDrawer))
        return static_cast<IDrawer*>(this);
    if (SameId(iid, IID_IFiscalVariables))
        return static_cast<IFiscalVariables*>(this);
    if (SameId(iid, IID_IPrinterLimits))
        return static_cast<IPrinterLimits*>(this);
    if (SameId(iid, IID_IMainWnd))
        return static_cast<IMainWnd*>(this);
    if (SameId(iid, IID_IUnknown))
        return static_cast<IPrinterInfo*>(this);
    return nullptr;
}

HRESULT CFiscalPrinter::QueryInterface(REFIID iid, void** object)
{
    *object = InterfaceFor(iid);
    if (!*object)
        return kResultNoInterface;
    AddRef();
    return 0;
}

ULONG CFiscalPrinter::AddRef()
{
    LockModule();
    return ++m_refCount;
}

ULONG CFiscalPrinter::Release()
{
    UnlockModule();
    const ULONG count = --m_refCount;
    if (count == 0)
        delete this;
    return count;
}

// A setup dialog that ended without a driver leaves none to forward to: make one then too.
int32_t CFiscalPrinter::EnsurePrinter()
{
    if (m_printerState >= 0 && m_printer)
        return m_printerState;
    m_printer.reset();
    m_printerState = ThePrinterSetup().CreateCurrentPrinter(m_printer, m_mainWindow);
    return m_printerState;
}
