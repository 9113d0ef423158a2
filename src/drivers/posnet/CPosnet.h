#pragma once
// The Posnet printer, and the base of the models that speak its protocol (Posnet 2001,
// Optimus Wiking and Vega, Innova Profit). What differs between them as data is their row
// of kPosnetModels; what they do differently they replace below, so every step that a
// model may change is a virtual of its own.
#include <cstdint>
#include <functional>
#include <optional>

#include "config/CommonParams.h"
#include "core/BusyScope.h"
#include "core/DateTime.h"
#include "drivers/posnet/PosnetCommands.h"
#include "drivers/posnet/PosnetModels.h"
#include "printer/IAbstractPrinter.h"
#include "printer/PrinterRegistry.h"

constexpr char kPosnetPortSettings[] = ":9600,n,8,1,x";
constexpr int32_t kPosnetStatusTimeoutMs = 20000;
constexpr int32_t kPosnetDetailedReportTimeoutMs = 40000;
constexpr int32_t kPosnetReplyTimeoutMs = 10000;  // per awaited byte or block
constexpr int32_t kPosnetStatusReplyLength = 80;  // expected length of the "#s" reply
constexpr int32_t kPosnetClockReplyLength = 23;
constexpr int32_t kPosnetClockShiftMinutes = 30;  // each way

class CPosnet : public IAbstractPrinter {
public:
    explicit CPosnet(const char* modelName, PosnetModelRow row = kRowPosnet);
    ~CPosnet() override;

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
    // recorded message; the transfer operations answer 1 (done) or 0.
    virtual ResultCode PeriodicReportSummary(const DateTime& from, const DateTime& to);
    virtual ResultCode PeriodicReportDetailed(const DateTime& from, const DateTime& to);
    virtual ResultCode BeginReceipt();
    virtual ResultCode BeginPackagingReceipt();
    virtual ResultCode CancelReceipt();
    virtual ResultCode EndReceipt(const CDecimal& total);
    virtual ResultCode EndPackagingReceipt();
    virtual CString ComputeCheck(const CString& convertedPayload);
    virtual bool SendControlByte(char byte);
    virtual bool SendFrame(const CString& payload, bool withCheck);
    virtual bool ReceiveByte(char* byte, int32_t timeoutMs);
    // The answer to ENQ, passing over noise before it, within timeoutMs.
    bool ReceiveStatusByte(char* byte, int32_t timeoutMs);
    // Reads in the configured mode until the frame end; 1 only when it came.
    virtual bool ReceiveReply(CString& reply, int32_t expectedLength);
    virtual bool SendPreamble();
    // ENQ and the status byte; on a failure the error query, and *status = the device code.
    virtual ResultCode WaitForStatus(uint8_t* status, int32_t timeoutMs);
    virtual ResultCode MapDeviceError(uint8_t code);
    virtual int32_t CountVatRates(const CString& reply);
    virtual ResultCode PrintSales(int32_t* receiptNumber);
    virtual ResultCode PrintPackaging();
    virtual CString BuildFooter(int32_t* lineCount);
    virtual CString BuildCashierCode();
    virtual ResultCode CheckPackagingQuantities();

protected:
    // Steps shared by the models of this family.
    CCommonParams& Params() const { return static_cast<CCommonParams&>(*m_params); }
    const PosnetModelInfo& Model() const { return m_model; }

    // Port, busy window (none for busyText 0, kept in busy for the caller's scope), preamble.
    ResultCode StartOperation(std::optional<CBusyScope>& busy, int32_t busyText);
    // StartOperation, one command, its status.
    ResultCode RunCommand(int32_t busyText, const CString& payload, bool withCheck, int32_t waitMs);
    ResultCode SendAndWait(const CString& payload, bool withCheck, int32_t waitMs);
    // A command and its framed reply; 57649 when either fails.
    ResultCode QueryReply(const CString& payload, bool withCheck, int32_t expectedLength, CString& reply);
    // QueryReply, then the status that follows the reply.
    ResultCode QueryWithStatus(const CString& payload, bool withCheck, int32_t expectedLength, CString& reply);
    // The device error that an error-query reply names.
    ResultCode MapErrorReply(const CString& reply, uint8_t* status);

    // Sends one position of the sales receipt (or nothing for it); a sales line advances
    // the line number and the total.
    using PositionSender = std::function<ResultCode(const CFiscalDocPosition&, int32_t* lineNumber, CDecimal* total)>;
    // BeginReceipt, every position in document order through sendPosition, EndReceipt with
    // the total; a failure once the receipt is open cancels it.
    ResultCode SendSalesReceipt(const PositionSender& sendPosition);
    // Sends the "$l" line of a sales position, advances the line number and the total.
    ResultCode SendSalesLine(const CFiscalDocPosition& position, int32_t* lineNumber, CDecimal* total);
    // Every sales position's letter in the table just read, before the receipt opens: a
    // rate the printer lacks must not leave a cancelled receipt on the paper.
    ResultCode CheckVatLetters();
    // BuildFooter's lines with their count.
    PosnetLines CollectFooter();
    // BuildFooter of the footer lines first to last.
    CString BuildFooterFrom(int32_t first, int32_t last, int32_t* lineCount);
    // Sends an opening frame and waits for its status. Once the frame went out, a failure
    // cancels whatever it may have opened; an opening refused because an earlier receipt
    // is still open (95) cancels that one and is sent once more.
    ResultCode SendOpening(const CString& payload);
    // Sends the closing frame and waits for its status. When the frame or its status is
    // lost, SettleLostClosing decides.
    ResultCode SendClosingFrame(const CString& payload, bool footerQuestion);
    // The receipt counter read with the rate table tells whether the receipt closed (then
    // success, ReadReceiptNumber gives the new number without asking again); only when
    // the printer cannot tell, the user says whether printing began.
    ResultCode SettleLostClosing(bool footerQuestion);
    // With no sales position only the packaging printout is made (none: 57703).
    ResultCode PrintPackagingOnly(int32_t* receiptNumber);
    // The "#s" query after a closed receipt. False when the printer did not answer it
    // (*number 0xF000) or its reply holds no number (*number 0).
    bool ReadReceiptNumber(int32_t* number);
    // Cancels the open receipt after a failure, keeping the failure's message.
    ResultCode CancelAfterFailure(int32_t result);

    int32_t CountPositions(bool packaging) const;
    // On-line mode, or too many positions to announce.
    bool IsUnannounced(int32_t positions) const;
    int32_t AnnouncedCount(int32_t positions) const { return IsUnannounced(positions) ? 0 : positions; }
    // The configured header (or footer) lines first to last, ready for a frame.
    PosnetLines CollectLines(void (CCommonParams::*line)(CString&, int32_t), int32_t first, int32_t last);
    int32_t MaxNameLength();
    CDecimal ZeroAmount();

private:
    const PosnetModelInfo& m_model;
    std::optional<int32_t> m_counterBefore;  // from the last rate table read
    std::optional<int32_t> m_closedNumber;   // of a closing settled by the counter

    using PeriodicReport = ResultCode (CPosnet::*)(const DateTime& from, const DateTime& to);
    // The period dialog, then the report for the chosen dates; 0 when it is cancelled.
    ResultCode AskPeriodAndReport(PeriodicReport report);
};

class CPosnet_Creator : public CPrinterCreator<CPosnet> {
public:
    CPosnet_Creator() : CPrinterCreator<CPosnet>(kPosnetModels[kRowPosnet].name) {}
};
