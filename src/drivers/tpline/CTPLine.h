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
    ResultCode SendSettingsToPrinter() override;
    ResultCode ReadVatRates() override;
    ResultCode OpenPort() override;

    // The model's own operations, in their fixed order. A result is 0 or the code of the
    // recorded message; ReceiveReply answers 1 (all came) or 0.
    virtual ResultCode PeriodicReportByNumbers(int32_t first, int32_t last);
    virtual ResultCode PeriodicReportByDates(const DateTime& first, const DateTime& last);
    virtual ResultCode OpenReceipt();
    virtual ResultCode CancelReceipt();
    virtual ResultCode CloseReceipt();
    virtual ResultCode ProgramCashierTillAndHeader();
    virtual ResultCode ProgramHeaderLines();
    virtual ResultCode ProgramFooterLines();
    // The frame, then the status reply; the status as a result.
    virtual ResultCode SendFrame(uint8_t code, const CString& data, int32_t timeoutMs);
    // Lead, length bytes into reply, trail, all within timeoutMs.
    virtual bool ReceiveReply(CString& reply, uint16_t length, int32_t timeoutMs);
    virtual uint8_t ComputeChecksum(uint8_t code, const CString& data);
    virtual ResultCode MapStatus(uint8_t status);
    virtual ResultCode SendItemDiscount(const CFiscalDocPosition& position);

private:
    CCommonParams& Params() const { return static_cast<CCommonParams&>(*m_params); }
    // Port, then the busy window (none for busyText 0) kept in busy for the caller's scope.
    ResultCode StartOperation(std::optional<CBusyScope>& busy, int32_t busyText);
    // StartOperation and one frame.
    ResultCode RunCommand(int32_t busyText, uint8_t code, const CString& data, int32_t timeoutMs);
    // A frame, its status, then its data reply of length bytes.
    ResultCode Query(uint8_t code, const CString& data, uint16_t length, CString& reply);
    ResultCode RunQuery(int32_t busyText, uint8_t code, uint16_t length, CString& reply);
    bool WriteFrame(uint8_t code, const CString& data);
    void DrainInput();
    // After a failed exchange: reads away what still comes until the line is quiet, so a
    // late answer is not taken for the answer to the cancel that follows.
    void WaitForQuietLine();
    ResultCode ReadClock(DateTime* moment);
    ResultCode ReadRateRecord(int32_t record);
    void SetBuiltInRates();
    void AddRate(int32_t rate, char letter);
    // Lines first..last of the header or footer as numbered frames; empty ones are skipped.
    ResultCode ProgramLines(void (CCommonParams::*line)(CString&, int32_t), int32_t count, int32_t firstNumber);

    // The receipt's steps.
    ResultCode CheckDocument();
    ResultCode CheckAmounts(const CFiscalDocPosition& position);
    ResultCode ResolveGroup(const CFiscalDocPosition& position, char* letter);
    ResultCode CheckGroups();
    ResultCode SellPositions();
    ResultCode SellPosition(const CFiscalDocPosition& position);
    bool IsAnswerUnknown() const;
    // The step, tried once more after a receipt left open is cancelled.
    ResultCode ClearingLeftover(ResultCode (CTPLine::*step)());
    ResultCode OpenOrCancel();
    ResultCode CloseOrSettle();
    // Cancels the open receipt after a failure, keeping the failure's message.
    ResultCode CancelAfterFailure(int32_t result);
};

class CTpLine_Creator : public CPrinterCreator<CTPLine> {
public:
    CTpLine_Creator() : CPrinterCreator<CTPLine>("TP MINI") {}
};
