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

    // The model's own operations. A result is 0 or the code of the recorded message; the
    // transfer operations answer 1 (done) or 0.
    virtual int32_t SendSummaryReport(const DateTime& from, const DateTime& to);
    virtual int32_t SendDetailedReport(const DateTime& from, const DateTime& to);
    virtual int32_t SendReceiptBody(int32_t* receiptNumber);
    virtual int32_t BeginReceipt(const CString& till, const CString& cashier);
    virtual int32_t SendReceiptOption();
    virtual int32_t OpenTransaction();
    virtual int32_t CancelReceipt();
    virtual int32_t SendTotal(int32_t total);
    virtual int32_t SendReceiptFooter();
    virtual int32_t EndReceipt();
    virtual int32_t GetReceiptNumber(int32_t* number);
    virtual int32_t ReadVatRatesExtended();
    virtual int32_t ReadVatRatesBasic();
    virtual int32_t IsDisplayPresent();
    virtual int32_t ShowOnDisplay(const char* text);
    virtual int32_t SendLong(uint32_t value);
    virtual int32_t SendShort(uint16_t value);
    virtual int32_t SendByte(uint8_t value);
    virtual int32_t SendText(const char* text);
    virtual int32_t SendBlock(const void* bytes, uint16_t length);
    virtual int32_t SendEscPair(char first, char second);
    virtual int32_t SendCommand(char command);
    virtual int32_t CheckStatus(int32_t expectAck);
    virtual int32_t WaitUntilReady();
    virtual int32_t ReceiveBlock(void* buffer, uint16_t length, int32_t timeoutMs);
    virtual int32_t ReceiveByte(char* byte, int32_t timeoutMs);
    virtual int32_t CheckPackagingQuantities();

protected:
    CCommonParams& Params() const { return static_cast<CCommonParams&>(*m_params); }

    // The 500 ms the printer needs between some parts of a command.
    void Pause();
    // OpenPort, then a progress window with busyText (none for 0) held in busy.
    int32_t StartOperation(std::optional<CBusyScope>& busy, int32_t busyText);
    // A command and its acknowledge (check 1).
    int32_t Command(char command);
    // Command, then its data. When the acknowledge did not come the data still goes: a
    // printer that took the command waits for it, one that did not takes it as noise, and
    // either way the line is in step for what follows.
    int32_t CommandWithData(char command, const CString& data);
    // StartOperation, then Command.
    int32_t RunCommand(int32_t busyText, char command);
    // A frame written in one write; 57649 when it is not.
    int32_t SendFrame(const CString& bytes);
    // Command, then a reply of exactly length bytes.
    int32_t Query(char command, uint16_t length, CString& reply);
    // The status byte after ESC 'T' or 'U'; 0 with *value, else 57649.
    int32_t ReadStatusByte(char command, uint8_t* value);
    // ACK or NAK; bytes before it that are neither are line noise, passed over.
    int32_t ReceiveAnswer(char* answer);

    // Before anything is sent: every amount fits its field, every sold position a group.
    int32_t CheckAmounts();
    int32_t CheckMarginLetter();
    int32_t CheckGroups();
    int32_t ResolveGroup(const CFiscalDocPosition& position, char* group);
    int32_t LineValue(const CFiscalDocPosition& position, int32_t* grosze);
    // The total announced in off-line mode: every line but packaging.
    int32_t SumOfLines(int32_t* total);
    int32_t SendPosition(const CFiscalDocPosition& position, int32_t* total);
    int32_t SendSaleLine(const CFiscalDocPosition& position, int32_t* total);
    int32_t SendPackagingLine(const CFiscalDocPosition& position);
    // The closing, with a lost answer settled by the receipt counter.
    int32_t CloseReceipt(int32_t numberBefore);
    // Cancels the open receipt after a failure, keeping the failure's message.
    int32_t CancelAfterFailure(int32_t result);
    void ApplyVatGroups(const std::vector<ElzabVatGroup>& groups);
    int32_t AskPeriodAndReport(int32_t (CElzab::*report)(const DateTime&, const DateTime&));
    int32_t SendPeriodicReport(char command, const DateTime& from, const DateTime& to);
    // The printer's clock read twice around the dialog; the shift chosen, 0 when none.
    int32_t AskClockShift(int32_t* minutes, bool* chosen);

    // The counter before the receipt, to settle a lost closing answer; -1 unknown.
    int32_t m_numberBefore = -1;
};

class CElzab_Creator : public CPrinterCreator<CElzab> {
public:
    CElzab_Creator() : CPrinterCreator<CElzab>("Elzab") {}
};
