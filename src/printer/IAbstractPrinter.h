#pragma once
// The base of every printer-model driver: the operations the public object and the
// configuration list call, and what does not depend on the device.
#include <cstdint>
#include <list>
#include <map>
#include <memory>

#include "core/CDecimal.h"
#include "core/CFiscalDocPosition.h"
#include "core/IPrinterParams.h"
#include "core/Observer.h"
#include "core/Types.h"
#include "port/IAbstractPort.h"

class CPropertySheet;
class IPersistentParams;

class IAbstractPrinter : public CObserverClass {
public:
    explicit IAbstractPrinter(const char* modelName);
    ~IAbstractPrinter() override;

    // Operations in their fixed order; "pure" ones are every driver's own.
    virtual ResultCode Initialize(IPersistentParams* store, const CString& configurationKey,
                                  WindowHandle parent) = 0;
    virtual ResultCode OpenDrawer(int32_t how) = 0;
    virtual ResultCode DisplayText(const char* text) = 0;
    virtual ResultCode ClearDisplay() = 0;
    virtual ResultCode GetModelName(CString& name);
    virtual ResultCode CheckPrinter() = 0;
    virtual ResultCode GetClock(int64_t* when) = 0;
    virtual ResultCode GetPrinterId(CString& text) = 0;
    virtual ResultCode GetPrinterNumber(CString& text) = 0;
    virtual ResultCode GetDiscountSupport(YesNo* percent, YesNo* amount) = 0;
    virtual ResultCode GetMaxNameLength(int32_t* length) = 0;
    virtual ResultCode GetPriceFormat(int32_t* intDigits, int32_t* fracDigits) = 0;
    virtual ResultCode GetQuantityFormat(int32_t* intDigits, int32_t* fracDigits, double quantity) = 0;
    virtual ResultCode GetMaxPositions(int32_t* count) = 0;
    virtual ResultCode GetVatRates(CStringList** list);
    virtual ResultCode AddSetupPages(CPropertySheet* sheet);
    virtual ResultCode RemoveSetupPages(CPropertySheet* sheet);
    virtual ResultCode SaveSetup(IPersistentParams* store);
    virtual ResultCode AdjustClock() = 0;
    virtual ResultCode PrintGoodsBaseReport() = 0;
    virtual ResultCode PrintPeriodicSummaryReport() = 0;
    virtual ResultCode PrintPeriodicDetailedReport() = 0;
    virtual ResultCode PrintDailyReport() = 0;
    virtual void AddPosition(CFiscalDocPosition* position);
    virtual ResultCode AddItem(const char* name, const char* unit, double quantity, double price,
                               int32_t rate, double discount);
    virtual ResultCode ClearDocument();
    virtual ResultCode PrintReceipt(int32_t* receiptNumber) = 0;
    virtual void SetParentWindow(WindowHandle window);
    virtual YesNo IsDocumentEmpty();
    virtual int32_t GetPositionCount();
    virtual ResultCode SetDiscountMode(int32_t mode);
    virtual ResultCode SetSortOrder(int32_t order);
    virtual ResultCode ServiceFunction();
    virtual ResultCode SendSettingsToPrinter();
    virtual ResultCode SendFooterLines();
    virtual ResultCode SendHeaderLines();
    virtual ResultCode ConfirmShortName(CString& name, YesNo* accepted);
    virtual ResultCode ReadVatRates();
    virtual ResultCode BuildVatRateList();
    virtual YesNo ComparePositions(const CFiscalDocPosition* existing, const CFiscalDocPosition* added);
    virtual void ConvertPercentDiscount(CDecimal quantity, CDecimal price, CDecimal* discount);
    virtual ResultCode OpenPort() = 0;

    // frameEnd ends a unit in the wire trace, when the configuration keeps one.
    ResultCode OpenPortWith(const char* settings, const char* frameEnd = "");
    // Keeps secret out of the wire trace, if there is one.
    void HideFromWireTrace(const CString& secret);
    ResultCode LookupVatLetter(int32_t rate, char* letter);
    // Before anything is sent: a margin-scheme line needs the configured margin letter.
    ResultCode CheckMarginLetter();
    // The letter a line is taxed under: its rate's, or for the margin scheme the configured
    // letter, which must carry 0% in the table read from the printer.
    ResultCode ResolveRateLetter(const CFiscalDocPosition& position, char* letter);
    void SetVatLetter(int32_t rate, const char* letter);
    // Every family's ReadVatRates calls this once the printer's table has arrived, before
    // its first SetVatLetter: the letters are then exactly those of the table just read.
    // Kept letters from an older table would tax an item at a rate the printer has since
    // moved to another letter, with no error anywhere.
    void ClearVatLetters() { m_vatLetters.clear(); }
    // A closing went out, its answer was lost and the printer cannot be asked either: the
    // user, who sees the paper, says whether it printed. kResultOk on Yes; on No or with
    // nobody to ask, the failure lostError. A printed receipt reported as failed is printed
    // again by the host.
    ResultCode AskWhetherPrinted(const char* question, int32_t lostError);

    // Read access for drivers and tests.
    const std::list<std::unique_ptr<CFiscalDocPosition>>& GetPositions() const { return m_positions; }
    int32_t GetDiscountMode() const { return m_discountMode; }
    int32_t GetSortOrder() const { return m_sortOrder; }
    IAbstractPort* GetPort() const { return m_port.get(); }
    IPrinterParams* GetParams() const { return m_params.get(); }
    WindowHandle GetParentWindow() const { return m_parentWindow; }

protected:
    std::unique_ptr<IAbstractPort> m_port;
    std::unique_ptr<IPrinterParams> m_params;
    std::map<CString, int32_t> m_vatLetters;  // letter -> whole percent, -1 exempt
    CStringList m_vatRateList;
    std::list<std::unique_ptr<CFiscalDocPosition>> m_positions;
    WindowHandle m_parentWindow = nullptr;
    const char* m_modelName;
    int32_t m_discountMode = 0;  // 0: host gives amounts, 1: percentages
    int32_t m_sortOrder = 0;
    int32_t m_vatListStale = 1;
};
