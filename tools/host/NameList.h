#pragma once
// A list of texts as a host hands one to the module (ISetup::AddNames). The module copies
// the texts during the call and keeps no reference, so the list lives on the stack; the
// count of references taken lets a test see that none is kept.
#include <cstring>
#include <string>
#include <vector>

#include "fiscalprinter.h"

class NameList : public IFiscalStringList {
public:
    explicit NameList(std::vector<std::string> texts) : m_texts(std::move(texts)) {}
    virtual ~NameList() = default;

    // References the module took and has not given back.
    int References() const { return m_references; }

    HRESULT FISCAL_CALL QueryInterface(REFIID iid, void** object) override
    {
        if (std::memcmp(&iid, &IID_IUnknown, sizeof iid) == 0 ||
            std::memcmp(&iid, &IID_IFiscalStringList, sizeof iid) == 0) {
            *object = this;
            AddRef();
            return 0;
        }
        *object = nullptr;
        return FISCAL_E_NOINTERFACE;
    }
    ULONG FISCAL_CALL AddRef() override { return static_cast<ULONG>(++m_references); }
    ULONG FISCAL_CALL Release() override { return static_cast<ULONG>(--m_references); }
    HRESULT FISCAL_CALL GetCount(FISCAL_LONG* count) override
    {
        *count = static_cast<FISCAL_LONG>(m_texts.size());
        return 0;
    }
    HRESULT FISCAL_CALL GetItem(FISCAL_LONG index, const char** text) override
    {
        if (index < 0 || static_cast<size_t>(index) >= m_texts.size()) {
            *text = nullptr;
            return FISCAL_E_INVALIDARG;
        }
        *text = m_texts[static_cast<size_t>(index)].c_str();
        return 0;
    }

private:
    std::vector<std::string> m_texts;  // Windows-1250
    int m_references = 0;
};
