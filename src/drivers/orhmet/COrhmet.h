#pragma once
// The Orhmet DF-2 printer, and through its model row the DF-3 (COrhmetDF3). Every command
// is a frame answered by the device state; then its data frame, its data replies and the
// completion message.
#include <cstdint>
#include <optional>
#include <vector>

#include "config/CommonParams.h"
#include "core/BusyScope.h"
#include "core/DateTime.h"
#include "drivers/orhmet/OrhmetModel.h"
#include "printer/IAbstractPrinter.h"
#include "printer/PrinterRegistry.h"

constexpr char kOrhmetPortSettings[] = ":9600,n,8,1";
constexpr int32_t kOrhmetReplyTimeoutMs = 10000;        // per byte of every reply
constexpr int32_t kOrhmetDailyReportTimeoutMs = 20000;  // its completion message
constexpr int32_t kOrhmetPaymentTimeoutMs = 10000;      // "P3"'s completion, plus
constexpr int32_t kOrhmetPaymentPerPositionMs = 2000;   // this per position
constexpr int32_t kOrhmetOnLineFrom = 71;               // positions always printed on-line

class COrhmet : public IAbstractPrinter {
public:
    explicit COrhmet(const char* modelName);
    ~COrhmet() override;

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
    ResultCode ReadVatRates() override;
    ResultCode OpenPort() override;

    // The model's own operations, in their fixed order. A result is 0 or the code of the
    // recorded message.
    virtual ResultCode PeriodicReportByDates(const DateTime& first, const DateTime& last);
    virtual ResultCode SignOn();
    virtual ResultCode ProgramHeader();
    virtual ResultCode ReadCodePageMode(bool* latin2);
    virtual ResultCode TranslateCompletion(const CString& command, const CString& code);
    virtual ResultCode TranslateState(const CString& code);
    virtual ResultCode EndReceipt(const CString& totalText);
    virtual ResultCode BeginReceipt();
    virtual ResultCode CancelReceipt();
    virtual ResultCode CloseItemList(CString& totalText);
    virtual ResultCode SellItem(const CString& record);
    virtual ResultCode SetOnLine(bool on);

protected:
    COrhmet(const char* modelName, const OrhmetModel& model);
    CCommonParams& Params() const { return static_cast<CCommonParams&>(*m_params); }
    const OrhmetModel& Model() const { return m_model; }

    // One command: its frame, the device state, the data frame (when data is given), the
    // data replies wanted, the completion message waited for up to completionMs.
    ResultCode Exchange(const char* command, const std::optional<CString>& data, std::vector<CString>* replies,
                     size_t replyCount, int32_t completionMs);
    // The port, a busy window with busyText, one exchange.
    ResultCode RunOperation(int32_t busyText, const char* command, const std::optional<CString>& data,
                         std::vector<CString>* replies, size_t replyCount, int32_t completionMs);
    bool SendFrame(const CString& text);
    // The command's frame; state receives the device state that answers it.
    bool SendCommand(const char* command, CString* state);
    void DiscardInput();
    // A short reply's code; false on a time-out or a reply not framed as one.
    bool ReadShortReply(CString* code, int32_t timeoutMs);
    bool ReadDataReply(CString* data);

private:
    // The receipt's steps once the busy window shows.
    ResultCode PrepareReceipt(bool* latin2);
    ResultCode SendReceipt(const std::vector<CString>& records);
    // Every item record, built before anything is sent: a rate without a letter, or a
    // field that does not fit, refuses the receipt.
    ResultCode BuildItemRecords(bool latin2, std::vector<CString>* records);
    ResultCode BuildItemRecord(const CFiscalDocPosition& position, bool latin2, CString* record);
    ResultCode CheckAmounts();
    // A failure once the receipt is open: cancel, keep the failure's message.
    ResultCode CancelAfterFailure(int32_t result);
    // A lost answer to "P3": the cancel tells whether the receipt is still open, or else
    // the user.
    ResultCode SettleLostPayment(int32_t result);
    ResultCode ReadIdentification(CString* id, CString* number);

    const OrhmetModel& m_model;
    bool m_dataSent = false;  // the last exchange's data frame went out
};

class COrhmet_Creator : public CPrinterCreator<COrhmet> {
public:
    COrhmet_Creator() : CPrinterCreator<COrhmet>(kOrhmetDF2.name) {}
};
