// The fiscal receipt: sales lines, closing with the recovery question, the receipt
// number, the returnable-packaging receipt. Once a receipt is open on the printer, every
// failure cancels it before the failure is returned.
#include <utility>

#include "core/MessageIds.h"
#include "core/PrinterError.h"
#include "core/Texts.h"
#include "drivers/posnet/CPosnet.h"
#include "drivers/posnet/PosnetErrors.h"
#include "drivers/posnet/PosnetReplies.h"

namespace {

// Written to the caller's number when the status query after printing gets no reply, so a failed
// read differs from a counter that was read.
constexpr int32_t kReceiptNumberUnknown = 0xF000;
constexpr int32_t kPosnetExtraLines = 3;  // header and footer lines 1 to 3

}  // namespace

// Checks that need no printer run first, so a fractional packaging quantity fails before the port
// is used. ReadVatRates then fills the letters and m_counterBefore, which the closing relies on.
ResultCode CPosnet::PrintReceipt(int32_t* receiptNumber)
{
    ResultCode result = CheckPackagingQuantities();
    if (result == kResultOk)
        result = CheckMarginLetter();
    if (result != kResultOk)
        return result;
    std::optional<CBusyScope> busy;
    result = StartOperation(busy, kMsgBusyReceipt);
    if (result == kResultOk)
        result = ReadVatRates();
    if (result == kResultOk)
        result = CheckVatLetters();
    // The number starts from the caller's value and is written back whatever the result, so a 0 or
    // kReceiptNumberUnknown still reaches the caller.
    int32_t number = receiptNumber ? *receiptNumber : 0;
    if (result == kResultOk)
        result = PrintSales(&number);
    if (receiptNumber)
        *receiptNumber = number;
    if (result != kResultOk)
        return result;
    // The drawer's own result is ignored because the receipt is already printed.
    if (Params().GetOpenDrawerAfterReceipt())
        OpenDrawer(1);
    return kResultOk;
}

ResultCode CPosnet::PrintSales(int32_t* receiptNumber)
{
    // With no positions counted for the sales receipt, no fiscal receipt is opened at all.
    if (CountPositions(false) == 0)
        return PrintPackagingOnly(receiptNumber);
    // Packaging positions go on a receipt of their own, after this one.
    const int32_t result =
        SendSalesReceipt([this](const CFiscalDocPosition& position, int32_t* lineNumber, CDecimal* total) {
            // Packaging positions add no line, no line number and nothing to the total.
            return position.Rate == kRatePackaging ? kResultOk : SendSalesLine(position, lineNumber, total);
        });
    if (result != kResultOk)
        return result;
    // The receipt is printed: what follows can no longer fail it.
    if (!ReadReceiptNumber(receiptNumber))
        return kResultOk;
    // The packaging receipt is printed only after the receipt number was read, and its own failure
    // is not returned.
    if (Params().GetReturnablePackaging())
        PrintPackaging();
    return kResultOk;
}

// BeginReceipt's failure is returned as it stands because SendOpening has already cancelled. After
// the opening, any position or closing failure cancels the receipt first.
ResultCode CPosnet::SendSalesReceipt(const PositionSender& sendPosition)
{
    ResultCode result = BeginReceipt();
    if (result != kResultOk)
        return result;
    int32_t lineNumber = 1;
    CDecimal total = ZeroAmount();
    for (const auto& position : m_positions) {
        result = sendPosition(*position, &lineNumber, &total);
        if (result != kResultOk)
            return CancelAfterFailure(result);
    }
    result = EndReceipt(total);
    return result != kResultOk ? CancelAfterFailure(result) : kResultOk;
}

ResultCode CPosnet::PrintPackagingOnly(int32_t* receiptNumber)
{
    // A fiscal receipt of 0.00 would advance the printer's counter for nothing.
    *receiptNumber = 0;
    // Without returnable packaging, an order with no sales positions fails as empty.
    if (!Params().GetReturnablePackaging())
        return SetLastPrinterError(kMsgEmptyReceipt);
    return PrintPackaging();
}

ResultCode CPosnet::PrintPackaging()
{
    ResultCode result = BeginPackagingReceipt();
    if (result != kResultOk)
        return result;
    for (const auto& position : m_positions) {
        if (position->Rate != kRatePackaging)
            continue;
        // The name is not cut to the model's length; the packaging number is read from its first
        // characters.
        const CString line = BuildPosnetPackagingLine(position->Name,
                                                      PosnetQuantityText(position->Quantity, position->Unit),
                                                      position->Price);
        result = SendAndWait(line, true, kPosnetStatusTimeoutMs);
        if (result != kResultOk)
            return CancelAfterFailure(result);
    }
    result = EndPackagingReceipt();
    return result != kResultOk ? CancelAfterFailure(result) : kResultOk;
}

ResultCode CPosnet::BeginReceipt()
{
    const PosnetLines header = CollectLines(&CCommonParams::GetHeaderLine, 1, kPosnetExtraLines);
    return SendOpening(BuildPosnetBeginReceipt(AnnouncedCount(CountPositions(false)), header));
}

ResultCode CPosnet::BeginPackagingReceipt()
{
    return SendOpening(BuildPosnetBeginPackaging(AnnouncedCount(CountPositions(true))));
}

// At most two attempts are made. Only a kPosnetErrorTransactionOpen status brings a second one,
// after the cancel has closed the receipt left open. A communication failure leaves status at 0,
// so it is not retried.
ResultCode CPosnet::SendOpening(const CString& payload)
{
    for (int32_t attempt = 1;; ++attempt) {
        if (!SendFrame(payload, true))
            return SetLastPrinterError(kMsgNoCommunication);
        uint8_t status = 0;
        const ResultCode result = WaitForStatus(&status, kPosnetStatusTimeoutMs);
        if (result == kResultOk)
            return result;
        // The frame went out: whatever the status said, a receipt may be open now.
        CancelAfterFailure(result);
        if (status != kPosnetErrorTransactionOpen || attempt > 1)
            return result;
    }
}

ResultCode CPosnet::CancelReceipt() { return SendAndWait(kPosnetCancelReceipt, true, kPosnetStatusTimeoutMs); }

ResultCode CPosnet::EndReceipt(const CDecimal& total)
{
    const CString payload = BuildPosnetEndReceipt(BuildCashierCode(), CollectFooter(), total);
    // Unannounced positions choose the footer question should the closing's status be lost.
    return SendClosingFrame(payload, IsUnannounced(CountPositions(false)));
}

ResultCode CPosnet::EndPackagingReceipt()
{
    return SendAndWait(BuildPosnetEndPackaging(BuildCashierCode()), true, kPosnetStatusTimeoutMs);
}

CString CPosnet::BuildFooter(int32_t* lineCount) { return BuildFooterFrom(1, kPosnetExtraLines, lineCount); }

CString CPosnet::BuildFooterFrom(int32_t first, int32_t last, int32_t* lineCount)
{
    const PosnetLines footer = CollectLines(&CCommonParams::GetFooterLine, first, last);
    *lineCount = footer.count;
    return footer.text;
}

PosnetLines CPosnet::CollectFooter()
{
    PosnetLines footer;
    footer.text = BuildFooter(&footer.count);
    return footer;
}

CString CPosnet::BuildCashierCode()
{
    return BuildPosnetCashierCode(Params().GetTillNumber(), Params().GetCashierSymbol());
}

// Quantities 2.000 and 3 pass because their text has no point; 1.5 fails.
ResultCode CPosnet::CheckPackagingQuantities()
{
    for (const auto& position : m_positions) {
        // The text without trailing zeros has a decimal point only for a fractional part.
        if (position->Rate == kRatePackaging && position->Quantity.ToText(false).find('.') != CString::npos)
            return SetLastPrinterError(kMsgPackagingNotWhole);
    }
    return kResultOk;
}

// Each letter is resolved before the receipt opens, so a rate without a letter fails with nothing
// to cancel.
ResultCode CPosnet::CheckVatLetters()
{
    char letter = 0;
    for (const auto& position : m_positions) {
        if (position->Rate == kRatePackaging)
            continue;
        const ResultCode result = ResolveRateLetter(*position, &letter);
        if (result != kResultOk)
            return result;
    }
    return kResultOk;
}

ResultCode CPosnet::SendSalesLine(const CFiscalDocPosition& position, int32_t* lineNumber, CDecimal* total)
{
    char letter = 0;
    ResultCode result = ResolveRateLetter(position, &letter);
    if (result != kResultOk)
        return result;
    // The line number advances even when the printer refuses the line, but the value joins the
    // total only after the printer accepts it.
    const CDecimal value = position.Price * position.Quantity;
    const CString line =
        BuildPosnetSalesLine((*lineNumber)++, CutPosnetText(position.Name, MaxNameLength()),
                             PosnetQuantityText(position.Quantity, position.Unit), letter, position.Price, value);
    result = SendAndWait(line, true, kPosnetStatusTimeoutMs);
    if (result != kResultOk)
        return result;
    *total += value;
    return kResultOk;
}

ResultCode CPosnet::SendClosingFrame(const CString& payload, bool footerQuestion)
{
    // Cleared so that no number settled for an earlier closing is handed to ReadReceiptNumber.
    m_closedNumber.reset();
    if (SendFrame(payload, true)) {
        uint8_t status = 0;
        const ResultCode result = WaitForStatus(&status, kPosnetStatusTimeoutMs);
        // A device error came back: the printer refused the closing, the receipt is open.
        if (result == kResultOk || status != 0)
            return result;
    }
    // A failed send, a lost status or a zero error code leads here: the closing may have printed.
    return SettleLostClosing(footerQuestion);
}

// The counter is compared with the one read before the receipt: with 120 before and 121 now, the
// receipt counts as printed and 121 is kept. With 120 again it did not print. Without a counter or
// a reply, the user is asked.
ResultCode CPosnet::SettleLostClosing(bool footerQuestion)
{
    CString reply;
    int32_t number = 0;
    if (m_counterBefore && QueryReply(kPosnetStatusQuery, false, kPosnetStatusReplyLength, reply) == kResultOk &&
        ParsePosnetReceiptNumber(reply, &number)) {
        if (number == *m_counterBefore)
            return SetLastPrinterError(kMsgNoCommunication);
        m_closedNumber = number;
        return kResultOk;
    }
    // The printer cannot tell: the user, who sees the paper, can.
    return AskWhetherPrinted(footerQuestion ? kPosnetFooterQuestion : kPosnetReceiptQuestion, kMsgNoCommunication);
}

bool CPosnet::ReadReceiptNumber(int32_t* number)
{
    if (m_closedNumber) {
        *number = *std::exchange(m_closedNumber, std::nullopt);
        return true;
    }
    *number = 0;
    CString reply;
    if (!SendFrame(kPosnetStatusQuery, false) || !ReceiveReply(reply, kPosnetStatusReplyLength)) {
        *number = kReceiptNumberUnknown;
        return false;
    }
    // A reply whose counter has no digits yields 0 and still returns true.
    return ParsePosnetReceiptNumber(reply, number);
}

// Whatever the cancel does, the caller gets the original result and the last error of the failure
// itself.
ResultCode CPosnet::CancelAfterFailure(int32_t result)
{
    // The cancel's own failure must not replace the message of what went wrong.
    const int32_t failure = GetLastPrinterError();
    CancelReceipt();
    SetLastPrinterError(failure);
    return result;
}
