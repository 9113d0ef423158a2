/*
 * Keeps driver creators in a chain built by prepending, so lookups see the latest registration
 * first; an unknown name falls back to the default creator, and ThePrinterRegistry gives the one
 * instance, built on its first call.
 */
#include "printer/PrinterRegistry.h"

#include "core/MessageIds.h"
#include "core/PrinterError.h"

void CPrinterRegistry::RegisterModel(CPrinterCollectionItem* entry, bool isDefault)
{
    entry->m_next = m_head;
    m_head = entry;
    // A later default replaces an earlier one.
    if (isDefault)
        m_default = entry;
}

ResultCode CPrinterRegistry::CreatePrinterByName(const CString& name, IAbstractPrinter** printer) const
{
    for (CPrinterCollectionItem* entry = m_head; entry; entry = entry->m_next)
        if (entry->IsNamed(name))
            return entry->Create(printer);
    // Without a default, the out-pointer is nulled and an error is set.
    if (!m_default) {
        *printer = nullptr;
        return SetLastPrinterError(kMsgNoPrinterSelected);
    }
    return m_default->Create(printer);
}

void CPrinterRegistry::GetModelNames(CStringList& names) const
{
    // The chain runs from the latest registration back; inserting at the head restores order.
    for (CPrinterCollectionItem* entry = m_head; entry; entry = entry->m_next)
        names.push_front(entry->GetName());
}

CPrinterRegistry& ThePrinterRegistry()
{
    static CPrinterRegistry registry;
    return registry;
}
