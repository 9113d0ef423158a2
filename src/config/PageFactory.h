#pragma once
// Where the parameter set gets its setup pages. The Windows user interface installs a
// factory that makes the real pages; without one no page is made, so a sheet shows only
// what its owner adds itself.
#include <memory>

#include "config/ModelCaps.h"
#include "config/ParamRecord.h"
#include "core/SetupSheet.h"
#include "core/Types.h"

// A page that edits one text chosen from a list: the port page, the cash-desk page (the
// margin VAT letter).
class CValuePage : public CPropertyPage {
public:
    virtual void SetValue(const CString& value) = 0;
    // The value now chosen on the page.
    virtual CString GetValue() = 0;
    // The choices, in the order in which the page lists them.
    virtual void SetList(const CStringList& values) = 0;
};

// Pages that edit a record keep its address and the capability record's; both outlive them.
class IPageFactory {
public:
    virtual ~IPageFactory() = default;
    virtual std::unique_ptr<CPropertyPage> CreateFunctionsPage(const ModelCaps& caps) = 0;
    virtual std::unique_ptr<CPropertyPage> CreateFunctions2Page(const ModelCaps& caps) = 0;
    virtual std::unique_ptr<CValuePage> CreateCashDeskPage(ParamRecord& record, const ModelCaps& caps) = 0;
    virtual std::unique_ptr<CPropertyPage> CreateHeaderPage(ParamRecord& record, const ModelCaps& caps) = 0;
    virtual std::unique_ptr<CPropertyPage> CreateFooterPage(ParamRecord& record, const ModelCaps& caps) = 0;
    // The Elzab footer page, whose lines carry a line type.
    virtual std::unique_ptr<CPropertyPage> CreateElzabFooterPage(ParamRecord& record, const ModelCaps& caps) = 0;
    virtual std::unique_ptr<CValuePage> CreatePortPage(ParamRecord& record, const ModelCaps& caps) = 0;
};

IPageFactory& ThePageFactory();
void SetPageFactory(IPageFactory* factory);  // not owned; null restores the one that makes no pages
