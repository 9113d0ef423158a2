#pragma once
// The Elemis GIGA printer. Every command is one frame answered by one reply frame, with a
// status query before and after it (Transact).
#include <cstdint>
#include <optional>
#include <vector>

#include "config/ElemisParams.h"
#include "core/BusyScope.h"
#include "drivers/elemis/CElemisFrame.h"
#include "printer/IAbstractPrinter.h"
#include "printer/PrinterRegistry.h"

constexpr char kElemisPortSettings[] = ":9600,n,8,1";
constexpr int32_t kElemisTimeoutMs = 10000;
constexpr int32_t kElemisSummaryReportMs = 20000;
constexpr int32_t kElemisDetailedReportMs = 60000;
constexpr int32_t kElemisStatusBlock = 7;  // the length of a reply without payload, less one
constexpr int32_t kElemisVatBlock = 45;
constexpr int32_t kElemisClockShiftMinutes = 60;  // each way; the printer refuses more
constexpr int32_t kElemisHeaderLines = 5;

class CElemisPrinter : public IAbstractPrinter {
public:
    explicit CElemisPrinter(const char* modelName);
    ~CElemisPrinter() override;

    ResultCode Initialize(IPersistentParams* store, const CString& configurationKey, WindowHandle parent) override;
    ResultCode OpenDrawer(int32_t how) override;
    ResultCode DisplayText(const char* text) override;
    ResultCode ClearDisplay() override;
    ResultCode CheckPrinter() override;
    ResultCode GetClock(int64_t* when) override;
    ResultCode GetPrinterId(CString& text) override;
    ResultCode GetPrinterNumber(CString& text) override;
    ResultCode GetDiscountSupport(YesNo* percent, YesNo* amount) override;
    ResultCode GetMaxNameLength(int32_t* length) override;
    ResultCode GetPriceFormat(int32_t* intDigits, int32_t* fracDigits) override;
    ResultCode GetQuantityFormat(int32_t* intDigits, int32_t* fracDigits, double quantity) override;
    ResultCode GetMaxPositions(int32_t* count) override;
    ResultCode AdjustClock() override;
    ResultCode PrintGoodsBaseReport() override;
    ResultCode PrintPeriodicSummaryReport() override;
    ResultCode PrintPeriodicDetailedReport() override;
    ResultCode PrintDailyReport() override;
    ResultCode PrintReceipt(int32_t* receiptNumber) override;
    ResultCode SendFooterLines() override;
    ResultCode SendHeaderLines() override;
    ResultCode ReadVatRates() override;
    ResultCode OpenPort() override;

    // The model's own operations, in their fixed order. A result is 0 or the code of the
    // recorded message.
    virtual ResultCode PrintReceiptBody(int32_t* receiptNumber);
    virtual ResultCode BeforeReceipt();
    virtual ResultCode GetDocumentCounter(int32_t* number);
    virtual ResultCode BuildItemFrame(const CFiscalDocPosition* position, CElemisFrame& frame);
    virtual ResultCode BuildDocumentNumberFrame(CElemisFrame& frame);
    // total in grosze
    virtual ResultCode BuildPaymentFrame(CElemisFrame& frame, int64_t total);
    // Status, status, the command and its reply, status.
    virtual ResultCode Transact(CElemisFrame& command, CElemisFrame& reply, int32_t timeoutMs, int32_t blockLength);
    virtual ResultCode PrintPeriodicReport(int32_t detailed);
    virtual ResultCode LoginCashier();
    virtual ResultCode CheckStatus();

protected:
    CElemisParams& Params() const { return static_cast<CElemisParams&>(*m_params); }
    CElemisFrame NewFrame(const char* code, const CString& payload = CString());
    // A command through Transact; reply, when given, receives the answer.
    ResultCode Command(const char* code, const CString& payload = CString(), int32_t timeoutMs = kElemisTimeoutMs,
                    CElemisFrame* reply = nullptr);
    // CheckPrinter, then the busy window with busyText for the caller's scope.
    ResultCode CheckAndShow(std::optional<CBusyScope>& busy, int32_t busyText);
    // Port, busy window.
    ResultCode OpenAndShow(std::optional<CBusyScope>& busy, int32_t busyText);

private:
    struct ReceiptFrames {
        std::vector<CElemisFrame> sales, packaging;
        CElemisFrame payment;
    };
    // Every frame of the receipt, before anything is sent.
    ResultCode BuildReceipt(ReceiptFrames& frames);
    ResultCode SendSales(std::vector<CElemisFrame>& sales, bool* opened);
    ResultCode SendSale(CElemisFrame& frame, bool* opened);
    // Document counter, document number, payment; a failure cancels the receipt.
    ResultCode CloseReceipt(CElemisFrame& payment, int32_t* receiptNumber);
    // After a lost answer to the payment: the printer's answer to the cancel says whether
    // it closed, or else the user.
    ResultCode SettleClosing(int32_t failure);
    ResultCode CancelReceipt(int32_t failure);
    void SendPackaging(std::vector<CElemisFrame>& packaging);
    void EndPackaging();
    bool HasVatRate(int32_t rate) const;
};

class CElemisPrinter_Creator : public CPrinterCreator<CElemisPrinter> {
public:
    CElemisPrinter_Creator() : CPrinterCreator<CElemisPrinter>("Elemis GIGA") {}
};
