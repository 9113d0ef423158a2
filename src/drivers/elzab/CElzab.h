#pragma once
// The Elzab printer: one-byte commands after ESC, a status enquiry after each, numbers as
// little-endian bytes. Every step of the protocol is a virtual of its own, in the order
// the model has always had them.
#include <cstdint>
#include <optional>

#include "config/CommonParams.h"
#include "core/BusyScope.h"
#include "core/DateTime.h"
#include "drivers/elzab/ElzabCodec.h"
#include "printer/IAbstractPrinter.h"
#include "printer/PrinterRegistry.h"

constexpr char kElzabPortSettings[] = ":9600,e,8,1,p";
constexpr int32_t kElzabReplyTimeoutMs = 10000;  // every byte or block read
constexpr int32_t kElzabReadyTimeoutMs = 5000;   // the readiness poll
constexpr uint32_t kElzabPauseMs = 500;
constexpr int32_t kElzabClockShiftMinutes = 60;  // each way
constexpr int32_t kElzabMissingReadyReplies = 10;

class CElzab : public IAbstractPrinter {
public:
    explicit CElzab(const char* modelName);
    ~CElzab() override;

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

    // The model's own operations. A result is 0 or the code of the recorded message; the
    // transfer operations answer 1 (done) or 0.
    virtual ResultCode SendSummaryReport(const DateTime& from, const DateTime& to);
    virtual ResultCode SendDetailedReport(const DateTime& from, const DateTime& to);
    virtual ResultCode SendReceiptBody(int32_t* receiptNumber);
    virtual ResultCode BeginReceipt(const CString& till, const CString& cashier);
    virtual ResultCode SendReceiptOption();
    virtual ResultCode OpenTransaction();
    virtual ResultCode CancelReceipt();
    virtual ResultCode SendTotal(int32_t total);
    virtual ResultCode SendReceiptFooter();
    virtual ResultCode EndReceipt();
    virtual ResultCode GetReceiptNumber(int32_t* number);
    virtual ResultCode ReadVatRatesExtended();
    virtual ResultCode ReadVatRatesBasic();
    virtual bool IsDisplayPresent();
    virtual ResultCode ShowOnDisplay(const char* text);
    virtual bool SendLong(uint32_t value);
    virtual bool SendShort(uint16_t value);
    virtual bool SendByte(uint8_t value);
    virtual bool SendText(const char* text);
    virtual bool SendBlock(const void* bytes, uint16_t length);
    virtual bool SendEscPair(char first, char second);
    virtual bool SendCommand(char command);
    virtual ResultCode CheckStatus(int32_t expectAck);
    virtual ResultCode WaitUntilReady();
    virtual bool ReceiveBlock(void* buffer, uint16_t length, int32_t timeoutMs);
    virtual bool ReceiveByte(char* byte, int32_t timeoutMs);
    virtual ResultCode CheckPackagingQuantities();

protected:
    CCommonParams& Params() const { return static_cast<CCommonParams&>(*m_params); }

    // The 500 ms the printer needs between some parts of a command.
    void Pause();
    // OpenPort, then a progress window with busyText (none for 0) held in busy.
    ResultCode StartOperation(std::optional<CBusyScope>& busy, int32_t busyText);
    // A command and its acknowledge (check 1).
    ResultCode Command(char command);
    // Command, then its data. When the acknowledge did not come the data still goes: a
    // printer that took the command waits for it, one that did not takes it as noise, and
    // either way the line is in step for what follows.
    ResultCode CommandWithData(char command, const CString& data);
    // StartOperation, then Command.
    ResultCode RunCommand(int32_t busyText, char command);
    // A frame written in one write; 57649 when it is not.
    ResultCode SendFrame(const CString& bytes);
    // Command, then a reply of exactly length bytes.
    ResultCode Query(char command, uint16_t length, CString& reply);
    // The status byte after ESC 'T' or 'U'; 0 with *value, else 57649.
    ResultCode ReadStatusByte(char command, uint8_t* value);
    // ACK or NAK; bytes before it that are neither are line noise, passed over.
    bool ReceiveAnswer(char* answer);

    // Before anything is sent: every amount fits its field, every sold position a group.
    ResultCode CheckAmounts();
    ResultCode CheckGroups();
    ResultCode LineValue(const CFiscalDocPosition& position, int32_t* grosze);
    // The total announced in off-line mode: every line but packaging.
    ResultCode SumOfLines(int32_t* total);
    ResultCode SendPosition(const CFiscalDocPosition& position, int32_t* total);
    ResultCode SendSaleLine(const CFiscalDocPosition& position, int32_t* total);
    ResultCode SendPackagingLine(const CFiscalDocPosition& position);
    // The begin; refused for a receipt an earlier failure left open, that one is
    // cancelled and this one begun once more.
    ResultCode BeginClearingLeftover(const CString& till, const CString& cashier);
    // The closing, with a lost answer settled by the receipt counter or, when the printer
    // cannot tell, by the user.
    ResultCode CloseReceipt(int32_t numberBefore);
    // Cancels the open receipt after a failure, keeping the failure's message.
    ResultCode CancelAfterFailure(int32_t result);
    void ApplyVatGroups(const std::vector<ElzabVatGroup>& groups);
    ResultCode AskPeriodAndReport(ResultCode (CElzab::*report)(const DateTime&, const DateTime&));
    ResultCode SendPeriodicReport(char command, const DateTime& from, const DateTime& to);
    // The printer's clock read twice around the dialog; the shift chosen, 0 when none.
    ResultCode AskClockShift(int32_t* minutes, bool* chosen);

    // The counter before the receipt, to settle a lost closing answer; -1 unknown.
    int32_t m_numberBefore = -1;
};

class CElzab_Creator : public CPrinterCreator<CElzab> {
public:
    CElzab_Creator() : CPrinterCreator<CElzab>("Elzab") {}
};
