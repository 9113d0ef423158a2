/*
 * Wraps texts in a list object that is handed to the host, and reads a host's list back into a
 * CStringList. Each list copies its texts when made and deletes itself on its last Release. The
 * module lock is taken in the constructor and given back in the destructor, so it counts one per
 * live list, not one per reference.
 */
#include "com/FiscalStringList.h"

#include <new>

#include "com/ComIds.h"
#include "com/ModuleLock.h"

namespace {
constexpr HRESULT kResultNoInterface = static_cast<HRESULT>(FISCAL_E_NOINTERFACE);
constexpr HRESULT kResultInvalidArgument = static_cast<HRESULT>(FISCAL_E_INVALIDARG);
}  // namespace

IFiscalStringList* CFiscalStringList::Create(const CStringList& texts)
{
    try {
        // The caller's reference is the initial count of 1. Copying the texts can throw bad_alloc,
        // as can new itself; either way the caller gets null.
        return new CFiscalStringList(texts);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

CFiscalStringList::CFiscalStringList(const CStringList& texts) : m_texts(texts.begin(), texts.end())
{
    LockModule();
}

CFiscalStringList::~CFiscalStringList() { UnlockModule(); }

HRESULT CFiscalStringList::QueryInterface(REFIID iid, void** object)
{
    if (SameId(iid, IID_IUnknown) || SameId(iid, IID_IFiscalStringList)) {
        *object = static_cast<IFiscalStringList*>(this);
        AddRef();
        return 0;
    }
    *object = nullptr;
    return kResultNoInterface;
}

ULONG CFiscalStringList::AddRef() { return ++m_refCount; }

ULONG CFiscalStringList::Release()
{
    const ULONG count = --m_refCount;
    if (count == 0)
        delete this;
    return count;
}

HRESULT CFiscalStringList::GetCount(FISCAL_LONG* count)
{
    *count = static_cast<FISCAL_LONG>(m_texts.size());
    return 0;
}

HRESULT CFiscalStringList::GetItem(FISCAL_LONG index, const char** text)
{
    // Rejects a negative index before the cast to size_t, so -1 cannot wrap to a huge value. An
    // index of size() or more is refused the same way.
    if (index < 0 || static_cast<size_t>(index) >= m_texts.size()) {
        *text = nullptr;
        return kResultInvalidArgument;
    }
    *text = m_texts[static_cast<size_t>(index)].c_str();
    return 0;
}

CStringList ReadHostList(IFiscalStringList* list)
{
    CStringList texts;
    FISCAL_LONG count = 0;
    // A list whose GetCount fails reads as empty, and the loop then runs zero times.
    if (!list || list->GetCount(&count) != 0)
        return texts;
    for (FISCAL_LONG i = 0; i < count; ++i) {
        const char* text = nullptr;
        if (list->GetItem(i, &text) == 0 && text)
            texts.push_back(text);
    }
    return texts;
}
