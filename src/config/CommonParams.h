#pragma once
// One configuration's parameter set: loaded from the configuration's section when the
// driver is set up, saved from the setup sheet, asked by the driver while it prints.
#include <cstdint>
#include <memory>

#include "config/ModelCaps.h"
#include "config/PageFactory.h"
#include "config/ParamKeys.h"
#include "config/ParamRecord.h"
#include "core/IPrinterParams.h"

class IPersistentParams;

// A configured block-reading time-out above this is read as this: a value meant as "wait
// long" (the store takes up to 2,000,000,000 ms) must not hold the host for weeks.
constexpr int32_t kMaxBlockReadTimeoutMs = 60000;

class CCommonParams : public IPrinterParams {
public:
    // Loads at once; the store is not kept. caps must outlive the set.
    CCommonParams(IPersistentParams* store, const CString& configurationKey, const CString& modelName,
                  const ModelCaps* caps);
    ~CCommonParams() override;

    void AddPages(CPropertySheet* sheet) override;
    void RemovePages(CPropertySheet* sheet) override;
    ResultCode Save(IPersistentParams* store) override;
    // Line 1 to 10 with its ##name## variables replaced and control bytes as spaces (see
    // core/HostText.h); another number leaves text alone.
    virtual void GetHeaderLine(CString& text, int32_t line);
    virtual void GetFooterLine(CString& text, int32_t line);
    virtual int32_t GetHeaderLineCount();
    virtual int32_t GetFooterLineCount();
    virtual CString GetTillNumber();
    virtual CString GetCashierSymbol();
    virtual int32_t GetCutAfterReceipt();
    virtual int32_t GetOpenDrawerAfterReceipt();
    virtual int32_t GetOnLineMode();
    virtual int32_t GetReturnablePackaging();
    virtual int32_t GetPrintDocumentNumber();
    virtual int32_t GetBlockRead();
    // At most kMaxBlockReadTimeoutMs.
    virtual int32_t GetBlockReadTimeout();
    // While the sheet is open, the port chosen on its port page.
    CString GetPort() override;
    // "Zapis transmisji": read from the file only, so saving the sheet keeps it as it stands.
    CString GetWireTrace() override { return m_wireTrace; }
    // 1 and the letter when the margin rate starts with a letter or digit; else 0, letter untouched.
    bool GetMarginVatRate(char* letter) override;
    virtual void AddPage(CPropertySheet* sheet, CPropertyPage* page);
    // Takes the page off the sheet and destroys it.
    virtual void RemovePage(CPropertySheet* sheet, std::unique_ptr<CPropertyPage>& page);
    virtual std::unique_ptr<CPropertyPage> CreateFunctionsPage();
    virtual std::unique_ptr<CPropertyPage> CreateFunctions2Page();
    virtual std::unique_ptr<CValuePage> CreateCashDeskPage();
    virtual std::unique_ptr<CPropertyPage> CreateHeaderPage();
    virtual std::unique_ptr<CPropertyPage> CreateFooterPage();
    virtual std::unique_ptr<CValuePage> CreatePortPage();

    // The keys of this model's section, in the order Save writes them, with their defaults.
    virtual std::vector<ParamKey> Keys() const;

    const CString& GetSectionName() const { return m_section; }
    const ParamRecord& GetRecord() const { return m_record; }

protected:
    ParamRecord& Record() { return m_record; }
    const ModelCaps& Caps() const { return *m_caps; }

private:
    enum PageSlot { kFunctionsPage, kFunctions2Page, kCashDeskPage, kHeaderPage, kFooterPage, kPortPage, kPageCount };

    void Load(IPersistentParams& store);
    bool Has(uint32_t feature) const { return (m_caps->Features & feature) != 0; }
    int32_t HeaderCount() const;
    int32_t FooterCount() const;

    std::unique_ptr<CPropertyPage> m_pages[kPageCount];
    CValuePage* m_cashDeskPage = nullptr;  // views of their slots in m_pages
    CValuePage* m_portPage = nullptr;
    CString m_section;
    ParamRecord m_record;
    CString m_wireTrace;
    const ModelCaps* m_caps;
};
