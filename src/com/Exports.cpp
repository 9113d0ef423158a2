// The module's two entry points. The export table spells them in upper case (rovo8.def on
// Windows); natively they are the only symbols the shared object shows.
#include <new>

#include "com/ClassFactory.h"
#include "com/ComIds.h"
#include "com/ModuleLock.h"
#include "com/ModuleStartup.h"

#ifdef _WIN32
#define FISCAL_MODULE_EXPORT
#else
#define FISCAL_MODULE_EXPORT __attribute__((visibility("default")))
#endif

namespace {
constexpr HRESULT kResultClassNotAvailable = static_cast<HRESULT>(FISCAL_E_CLASSNOTAVAILABLE);
constexpr HRESULT kResultFail = static_cast<HRESULT>(FISCAL_E_FAIL);
}  // namespace

// A fresh factory for every call.
extern "C" FISCAL_MODULE_EXPORT HRESULT FISCAL_EXPORT_CALL DLLGETCLASSOBJECT(REFCLSID clsid, REFIID iid,
                                                                            void** object)
{
    *object = nullptr;
    if (!SameId(clsid, CLSID_FiscalPrinter))
        return kResultClassNotAvailable;
    StartModule();
    CFiscalPrinter_ClassFactory* factory = new (std::nothrow) CFiscalPrinter_ClassFactory;
    if (!factory)
        return kResultClassNotAvailable;
    const HRESULT result = factory->QueryInterface(iid, object);
    if (result != 0)
        delete factory;
    return result;
}

// E_FAIL, not S_FALSE, while in use: hosts have always been told so.
extern "C" FISCAL_MODULE_EXPORT HRESULT FISCAL_EXPORT_CALL DLLCANUNLOADNOW()
{
    return ModuleLockCount() == 0 ? 0 : kResultFail;
}
