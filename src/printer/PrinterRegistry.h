#pragma once
// The printer models the module knows: each has a creator carrying its display name.
#include "core/Types.h"

class IAbstractPrinter;

class CPrinterCollectionItem {
public:
    explicit CPrinterCollectionItem(const char* name) : m_name(name) {}
    virtual ~CPrinterCollectionItem() = default;
    CPrinterCollectionItem(const CPrinterCollectionItem&) = delete;
    CPrinterCollectionItem& operator=(const CPrinterCollectionItem&) = delete;

    // Exact, case-sensitive comparison of the whole name.
    virtual YesNo IsNamed(const CString& name) const { return AsYesNo(name == m_name); }
    // Creates the model's driver (its ModelName points at this entry's name).
    virtual ResultCode Create(IAbstractPrinter** printer) = 0;
    virtual const char* GetName() const { return m_name.c_str(); }

private:
    friend class CPrinterRegistry;
    CPrinterCollectionItem* m_next = nullptr;  // toward earlier registrations
    CString m_name;
};

// Creator of a model whose driver is constructed from the model name alone.
template <class Driver>
class CPrinterCreator : public CPrinterCollectionItem {
public:
    using CPrinterCollectionItem::CPrinterCollectionItem;
    ResultCode Create(IAbstractPrinter** printer) override
    {
        *printer = new Driver(GetName());
        return 0;
    }
};

class CPrinterRegistry {
public:
    // The entry is not owned and must outlive the registry.
    void RegisterModel(CPrinterCollectionItem* entry, bool isDefault);
    // The first entry named so creates the driver; else the default entry does.
    ResultCode CreatePrinterByName(const CString& name, IAbstractPrinter** printer) const;
    // Adds every registered name in registration order.
    void GetModelNames(CStringList& names) const;

private:
    CPrinterCollectionItem* m_head = nullptr;
    CPrinterCollectionItem* m_default = nullptr;
};

// The module's registry: empty until the model list (a layer above) fills it at start.
CPrinterRegistry& ThePrinterRegistry();
