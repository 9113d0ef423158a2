/*
 * Implements the factory's IUnknown and IClassFactory methods. Each reference the factory counts
 * also holds a module lock, and LockServer takes or drops one directly.
 */
#include "com/ClassFactory.h"

#include "com/ComIds.h"
#include "com/FiscalPrinter.h"
#include "com/ModuleLock.h"

namespace {
constexpr HRESULT kResultNoInterface = static_cast<HRESULT>(FISCAL_E_NOINTERFACE);
constexpr HRESULT kResultNoAggregation = static_cast<HRESULT>(FISCAL_E_NOAGGREGATION);
constexpr HRESULT kResultOutOfMemory = static_cast<HRESULT>(FISCAL_E_OUTOFMEMORY);
}  // namespace

HRESULT CFiscalPrinter_ClassFactory::QueryInterface(REFIID iid, void** object)
{
    if (SameId(iid, IID_IUnknown) || SameId(iid, IID_IClassFactory)) {
        *object = static_cast<IClassFactory*>(this);
        AddRef();
        // Returns 0 for success once the caller's reference has been added.
        return 0;
    }
    *object = nullptr;
    return kResultNoInterface;
}

ULONG CFiscalPrinter_ClassFactory::AddRef()
{
    LockModule();
    return ++m_refCount;
}

ULONG CFiscalPrinter_ClassFactory::Release()
{
    // Each Release drops the module lock its AddRef took, before the object may delete itself.
    UnlockModule();
    const ULONG count = --m_refCount;
    if (count == 0)
        delete this;
    return count;
}

// The request holds its own reference while it asks: a new object that has no such
// interface is destroyed, and an object the host already holds keeps its count.
HRESULT CFiscalPrinter_ClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object)
{
    *object = nullptr;
    // Aggregation is refused; *object is already null on every failure path.
    if (outer)
        return kResultNoAggregation;
    CFiscalPrinter* printer = CFiscalPrinter::Shared();
    if (!printer)
        return kResultOutOfMemory;
    IPrinterInfo* held = printer;
    held->AddRef();
    const HRESULT result = printer->QueryInterface(iid, object);
    held->Release();
    return result;
}

HRESULT CFiscalPrinter_ClassFactory::LockServer(int lock)
{
    if (lock)
        LockModule();
    else
        UnlockModule();
    return 0;
}
