#pragma once
// The factory the class-object entry hands out: every instance request gets interfaces
// of the one shared printer object.
#include "fiscalprinter.h"

class CFiscalPrinter_ClassFactory final : public IClassFactory {
public:
    // Reference count 0: the first QueryInterface gives the caller its reference.
    CFiscalPrinter_ClassFactory() = default;

    HRESULT FISCAL_CALL QueryInterface(REFIID iid, void** object) override;
    ULONG FISCAL_CALL AddRef() override;
    ULONG FISCAL_CALL Release() override;
    HRESULT FISCAL_CALL CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
    HRESULT FISCAL_CALL LockServer(int lock) override;

private:
    ULONG m_refCount = 0;
};
