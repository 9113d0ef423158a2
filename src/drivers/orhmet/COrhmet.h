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
    int32_t ReadVatRates() override;
    int32_t OpenPort() override;

    // The model's own operations, in their fixed order. A result is 0 or the code of the
    // recorded message.
    virtual int32_t PeriodicReportByDates(const DateTime& first, const DateTime& last);
    virtual int32_t SignOn();
    virtual int32_t ProgramHeader();
    virtual int32_t ReadCodePageMode(bool* latin2);
    virtual int32_t TranslateCompletion(const CString& command, const CString& code);
    virtual int32_t TranslateState(const CString& code);
    virtual int32_t EndReceipt(const CString& totalText);
    virtual int32_t BeginReceipt();
    virtual int32_t CancelReceipt();
    virtual int32_t CloseItemList(CString& totalText);
    virtual int32_t SellItem(const CString& record);
    virtual int32_t SetOnLine(bool on);

protected:
    COrhmet(const char* modelName, const OrhmetModel& model);
    CCommonParams& Params() const { return static_cast<CCommonParams&>(*m_params); }
    const OrhmetModel& Model() const { return m_model; }

    // One command: its frame, the device state, the data frame (when data is given), the
    // data replies wanted, the completion message waited for up to completionMs.
    int32_t Exchange(const char* command, const std::optional<CString>& data, std::vector<CString>* replies,
                     size_t replyCount, int32_t completionMs);
    // The port, a busy window with busyText, one exchange.
    int32_t RunOperation(int32_t busyText, const char* command, const std::optional<CString>& data,
                         std::vector<CString>* replies, size_t replyCount, int32_t completionMs);
    int32_t SendFrame(const CString& text);
    void DiscardInput();
    // A short reply's code; false on a time-out or a reply not framed as one.
    bool ReadShortReply(CString* code, int32_t timeoutMs);
    bool ReadDataReply(CString* data);

private:
    // The receipt's steps once the busy window shows.
    int32_t PrepareReceipt(bool* latin2);
    int32_t SendReceipt(const std::vector<CString>& records);
    // Every item record, built before anything is sent: a rate without a letter, or a
    // field that does not fit, refuses the receipt.
    int32_t BuildItemRecords(bool latin2, std::vector<CString>* records);
    int32_t BuildItemRecord(const CFiscalDocPosition& position, bool latin2, CString* record);
    int32_t CheckAmounts();
    int32_t ResolveVatLetter(const CFiscalDocPosition& position, char* letter);
    int32_t CheckMarginLetter();
    // A failure once the receipt is open: cancel, keep the failure's message.
    int32_t CancelAfterFailure(int32_t result);
    // A lost answer to "P3": the cancel tells whether the receipt is still open.
    int32_t SettleLostPayment(int32_t result);
    int32_t ReadIdentification(CString* id, CString* number);

    const OrhmetModel& m_model;
};

class COrhmet_Creator : public CPrinterCreator<COrhmet> {
public:
    COrhmet_Creator() : CPrinterCreator<COrhmet>(kOrhmetDF2.name) {}
};
