#pragma once
// The list type that crosses the boundary: the module's own, handed to the host, and the
// host's, read during a call.
#include <vector>

#include "core/Types.h"
#include "fiscalprinter.h"

class CFiscalStringList final : public IFiscalStringList {
public:
    // A list holding a copy of texts, with one reference for the caller; null when it
    // cannot be made. While it lives the module stays loaded.
    static IFiscalStringList* Create(const CStringList& texts);

    HRESULT FISCAL_CALL QueryInterface(REFIID iid, void** object) override;
    ULONG FISCAL_CALL AddRef() override;
    ULONG FISCAL_CALL Release() override;
    HRESULT FISCAL_CALL GetCount(FISCAL_LONG* count) override;
    HRESULT FISCAL_CALL GetItem(FISCAL_LONG index, const char** text) override;

private:
    explicit CFiscalStringList(const CStringList& texts);
    ~CFiscalStringList();

    ULONG m_refCount = 1;
    std::vector<CString> m_texts;
};

// The texts of a host's list; items it cannot give are left out. A null list is empty.
CStringList ReadHostList(IFiscalStringList* list);
