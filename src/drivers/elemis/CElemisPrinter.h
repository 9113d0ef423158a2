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

    int32_t Initialize(IPersistentParams* store, const CString& configurationKey, WindowHandle parent) override;
    int32_t OpenDrawer(int32_t how) override;
    int32_t DisplayText(const char* text) override;
    int32_t ClearDisplay() override;
    int32_t CheckPrinter() override;
    int32_t GetClock(int64_t* when) override;
    int32_t GetPrinterId(CString& text) override;
    int32_t GetPrinterNumber(CString& text) override;
    int32_t GetDiscountSupport(int32_t* percent, int32_t* amount) override;
    int32_t GetMaxNameLength(int32_t* length) override;
    int32_t GetPriceFormat(int32_t* intDigits, int32_t* fracDigits) override;
    int32_t GetQuantityFormat(int32_t* intDigits, int32_t* fracDigits, double quantity) override;
    int32_t GetMaxPositions(int32_t* count) override;
    int32_t AdjustClock() override;
    int32_t PrintGoodsBaseReport() override;
    int32_t PrintPeriodicSummaryReport() override;
    int32_t PrintPeriodicDetailedReport() override;
    int32_t PrintDailyReport() override;
    int32_t PrintReceipt(int32_t* receiptNumber) override;
    int32_t SendFooterLines() override;
    int32_t SendHeaderLines() override;
    int32_t ReadVatRates() override;
    int32_t OpenPort() override;

    // The model's own operations, in their fixed order. A result is 0 or the code of the
    // recorded message.
    virtual int32_t PrintReceiptBody(int32_t* receiptNumber);
    virtual int32_t BeforeReceipt();
    virtual int32_t GetDocumentCounter(int32_t* number);
    virtual int32_t BuildItemFrame(const CFiscalDocPosition* position, CElemisFrame& frame);
    virtual int32_t BuildDocumentNumberFrame(CElemisFrame& frame);
    // total in grosze
    virtual int32_t BuildPaymentFrame(CElemisFrame& frame, int64_t total);
    // Status, status, the command and its reply, status.
    virtual int32_t Transact(CElemisFrame& command, CElemisFrame& reply, int32_t timeoutMs, int32_t blockLength);
    virtual int32_t PrintPeriodicReport(int32_t detailed);
    virtual int32_t LoginCashier();
    virtual int32_t CheckStatus();

protected:
    CElemisParams& Params() const { return static_cast<CElemisParams&>(*m_params); }
    CElemisFrame NewFrame(const char* code, const CString& payload = CString());
    // A command through Transact; reply, when given, receives the answer.
    int32_t Command(const char* code, const CString& payload = CString(), int32_t timeoutMs = kElemisTimeoutMs,
                    CElemisFrame* reply = nullptr);
    // CheckPrinter, then the busy window with busyText for the caller's scope.
    int32_t CheckAndShow(std::optional<CBusyScope>& busy, int32_t busyText);
    // Port, busy window.
    int32_t OpenAndShow(std::optional<CBusyScope>& busy, int32_t busyText);

private:
    struct ReceiptFrames {
        std::vector<CElemisFrame> sales, packaging;
        CElemisFrame payment;
    };
    // Every frame of the receipt, before anything is sent.
    int32_t BuildReceipt(ReceiptFrames& frames);
    int32_t SendSales(std::vector<CElemisFrame>& sales, bool* opened);
    // Document counter, document number, payment; a failure cancels the receipt.
    int32_t CloseReceipt(CElemisFrame& payment, int32_t* receiptNumber);
    // After a failed payment: the printer's answer to the cancel says whether it closed.
    int32_t SettleClosing(int32_t failure);
    int32_t CancelReceipt(int32_t failure);
    void SendPackaging(std::vector<CElemisFrame>& packaging);
    int32_t TaxLetter(const CFiscalDocPosition& position, char* letter);
    bool HasVatRate(int32_t rate) const;
};

class CElemisPrinter_Creator : public CPrinterCreator<CElemisPrinter> {
public:
    CElemisPrinter_Creator() : CPrinterCreator<CElemisPrinter>("Elemis GIGA") {}
};
