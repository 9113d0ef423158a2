#pragma once
// The TP Line printer ("TP MINI"): checksummed binary frames at 4800 baud, a status byte
// after each, packed BCD numbers, per-line discounts of both kinds.
#include <cstdint>
#include <optional>

#include "config/CommonParams.h"
#include "core/BusyScope.h"
#include "core/DateTime.h"
#include "core/MessageIds.h"
#include "printer/IAbstractPrinter.h"
#include "printer/PrinterRegistry.h"

constexpr char kTpLinePortSettings[] = ":4800,n,8,1";
constexpr int32_t kTpLineTimeoutMs = 40000;         // each read of a reply
constexpr int32_t kTpLineReportTimeoutMs = 200000;  // the reports print before they answer
constexpr int32_t kTpLineClockShiftMinutes = 60;    // each way; the printer takes 30
constexpr int32_t kTpLineReceiptNumber = 30000;     // the printer tells none; hosts get this

class CTPLine : public IAbstractPrinter {
public:
    explicit CTPLine(const char* modelName);
    ~CTPLine() override;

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
    int32_t SendSettingsToPrinter() override;
    int32_t ReadVatRates() override;
    int32_t OpenPort() override;

    // The model's own operations, in their fixed order. A result is 0 or the code of the
    // recorded message; ReceiveReply answers 1 (all came) or 0.
    virtual int32_t PeriodicReportByNumbers(int32_t first, int32_t last);
    virtual int32_t PeriodicReportByDates(const DateTime& first, const DateTime& last);
    virtual int32_t OpenReceipt();
    virtual int32_t CancelReceipt();
    virtual int32_t CloseReceipt();
    virtual int32_t ProgramCashierTillAndHeader();
    virtual int32_t ProgramHeaderLines();
    virtual int32_t ProgramFooterLines();
    // The frame, then the status reply; the status as a result.
    virtual int32_t SendFrame(uint8_t code, const CString& data, int32_t timeoutMs);
    // Lead, length bytes into reply, trail, all within timeoutMs.
    virtual int32_t ReceiveReply(CString& reply, uint16_t length, int32_t timeoutMs);
    virtual uint8_t ComputeChecksum(uint8_t code, const CString& data);
    virtual int32_t MapStatus(uint8_t status);
    virtual int32_t SendItemDiscount(const CFiscalDocPosition& position);

private:
    CCommonParams& Params() const { return static_cast<CCommonParams&>(*m_params); }
    // Port, then the busy window (none for busyText 0) kept in busy for the caller's scope.
    int32_t StartOperation(std::optional<CBusyScope>& busy, int32_t busyText);
    // StartOperation and one frame.
    int32_t RunCommand(int32_t busyText, uint8_t code, const CString& data, int32_t timeoutMs);
    // A frame, its status, then its data reply of length bytes.
    int32_t Query(uint8_t code, const CString& data, uint16_t length, CString& reply);
    int32_t RunQuery(int32_t busyText, uint8_t code, uint16_t length, CString& reply);
    int32_t WriteFrame(uint8_t code, const CString& data);
    void DrainInput();
    // After a failed exchange: reads away what still comes until the line is quiet, so a
    // late answer is not taken for the answer to the cancel that follows.
    void WaitForQuietLine();
    int32_t ReadClock(DateTime* moment);
    int32_t ReadRateRecord(int32_t record);
    void SetBuiltInRates();
    void AddRate(int32_t rate, char letter);
    // Lines first..last of the header or footer as numbered frames; empty ones are skipped.
    int32_t ProgramLines(void (CCommonParams::*line)(CString&, int32_t), int32_t count, int32_t firstNumber);

    // The receipt's steps.
    int32_t CheckDocument();
    int32_t CheckAmounts(const CFiscalDocPosition& position);
    int32_t ResolveGroup(const CFiscalDocPosition& position, char* letter);
    int32_t CheckGroups();
    int32_t SellPositions();
    int32_t SellPosition(const CFiscalDocPosition& position);
    bool IsAnswerUnknown() const;
    int32_t OpenOrCancel();
    int32_t CloseOrSettle();
    // Cancels the open receipt after a failure, keeping the failure's message.
    int32_t CancelAfterFailure(int32_t result);
};

class CTpLine_Creator : public CPrinterCreator<CTPLine> {
public:
    CTpLine_Creator() : CPrinterCreator<CTPLine>("TP MINI") {}
};
