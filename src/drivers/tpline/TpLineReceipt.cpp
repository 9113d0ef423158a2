// The fiscal receipt. Everything that can be judged without the printer is judged before
// anything is sent, the rates before the receipt is opened; once it is open, every failure
// cancels it before the failure is returned.
#include "core/MessageIds.h"
#include "core/PrinterError.h"
#include "core/Texts.h"
#include "drivers/tpline/CTPLine.h"
#include "drivers/tpline/TpLineCommands.h"
#include "drivers/tpline/TpLineErrors.h"

namespace {

constexpr uint8_t kStatusOutOfOrder = 4;   // the cancel's answer when no receipt is open
constexpr int32_t kPercentFracDigits = 8;  // a percentage is kept as 2 + 8 digits, an amount as 8 + 2

// The form the discount was given in when the item was added: the discount mode may have
// changed since, and a percentage sent as an amount would be another discount.
bool IsPercentDiscount(const CFiscalDocPosition& position)
{
    return position.Discount.GetFracDigits() == kPercentFracDigits;
}

bool BuildDiscount(const CFiscalDocPosition& position, CString* data)
{
    return IsPercentDiscount(position) ? BuildTpLinePercentDiscount(position.Discount, data)
                                       : BuildTpLineAmountDiscount(position.Discount, data);
}

}  // namespace

// The last exchange gave no answer, or one that was no status this printer gives.
bool CTPLine::IsAnswerUnknown() const
{
    return GetLastPrinterError() == kMsgNoCommunication || GetLastPrinterError() == kMsgUnknownError;
}

ResultCode CTPLine::PrintReceipt(int32_t* receiptNumber)
{
    if (receiptNumber)
        *receiptNumber = kTpLineReceiptNumber;
    ResultCode result = CheckDocument();
    if (result != kResultOk)
        return result;
    std::optional<CBusyScope> busy;
    result = StartOperation(busy, kMsgBusyReceipt);
    if (result == kResultOk)
        result = ReadVatRates();
    if (result == kResultOk)
        result = CheckGroups();
    // The footer carries this receipt's variables, so it is programmed for every receipt.
    if (result == kResultOk)
        result = ClearingLeftover(&CTPLine::ProgramFooterLines);
    if (result == kResultOk)
        result = OpenOrCancel();
    if (result == kResultOk)
        result = SellPositions();
    if (result == kResultOk)
        result = CloseOrSettle();
    if (result != kResultOk)
        return result;
    if (Params().GetOpenDrawerAfterReceipt())
        OpenDrawer(1);
    return kResultOk;
}

ResultCode CTPLine::CheckDocument()
{
    char margin = 0;
    for (const auto& position : m_positions) {
        if (position->Rate == kRateMargin && !Params().GetMarginVatRate(&margin))
            return SetLastPrinterError(kMsgBadVatRate);
        const ResultCode result = CheckAmounts(*position);
        if (result != kResultOk)
            return result;
    }
    return kResultOk;
}

ResultCode CTPLine::CheckAmounts(const CFiscalDocPosition& position)
{
    CString data;
    bool fits = BuildTpLineItem(position.Quantity, position.Price, 'A', CString(), &data);
    if (fits && IsPositive(position.Discount.GetValue()))
        fits = BuildDiscount(position, &data);
    return fits ? kResultOk : SetLastPrinterError(kMsgDiscountTooLarge);
}

ResultCode CTPLine::ResolveGroup(const CFiscalDocPosition& position, char* letter)
{
    if (position.Rate != kRateMargin) {
        for (const auto& entry : m_vatLetters)
            if (entry.second == position.Rate && !entry.first.empty()) {
                *letter = entry.first[0];
                return kResultOk;
            }
        return SetLastPrinterError(kMsgBadVatRate);
    }
    return ResolveRateLetter(position, letter);
}

ResultCode CTPLine::CheckGroups()
{
    char letter = 0;
    for (const auto& position : m_positions) {
        const ResultCode result = ResolveGroup(*position, &letter);
        if (result != kResultOk)
            return result;
    }
    return kResultOk;
}

ResultCode CTPLine::SellPositions()
{
    for (const auto& position : m_positions) {
        const ResultCode result = SellPosition(*position);
        if (result != kResultOk)
            return CancelAfterFailure(result);
    }
    return kResultOk;
}

ResultCode CTPLine::SellPosition(const CFiscalDocPosition& position)
{
    char letter = 0;
    ResultCode result = ResolveGroup(position, &letter);
    CString data;
    if (result == kResultOk && !BuildTpLineItem(position.Quantity, position.Price, letter,
                                                TpLineDeviceText(position.Name, kTpLineMaxText, true), &data))
        result = SetLastPrinterError(kMsgDiscountTooLarge);
    if (result == kResultOk)
        result = SendFrame(kTpLineSellItem, data, kTpLineTimeoutMs);
    return result == kResultOk ? SendItemDiscount(position) : result;
}

ResultCode CTPLine::SendItemDiscount(const CFiscalDocPosition& position)
{
    if (!IsPositive(position.Discount.GetValue()))
        return kResultOk;
    CString data;
    if (!BuildDiscount(position, &data))
        return SetLastPrinterError(kMsgDiscountTooLarge);
    return SendFrame(IsPercentDiscount(position) ? kTpLinePercentDiscount : kTpLineAmountDiscount, data,
                     kTpLineTimeoutMs);
}

ResultCode CTPLine::OpenReceipt() { return SendFrame(kTpLineOpenReceipt, CString(), kTpLineTimeoutMs); }

ResultCode CTPLine::CancelReceipt() { return SendFrame(kTpLineCancelReceipt, CString(), kTpLineTimeoutMs); }

ResultCode CTPLine::CloseReceipt() { return SendFrame(kTpLineCloseReceipt, CString(), kTpLineTimeoutMs); }

// Out of order: a receipt an earlier program or failure left open, in which the printer
// takes neither header and footer lines nor another opening. It is cancelled and the step
// tried once more.
ResultCode CTPLine::ClearingLeftover(ResultCode (CTPLine::*step)())
{
    const ResultCode result = (this->*step)();
    if (result == kResultOk || GetLastPrinterError() != TpLineStatusMessageId(kStatusOutOfOrder))
        return result;
    const int32_t failure = GetLastPrinterError();
    if (CancelReceipt() != kResultOk) {
        SetLastPrinterError(failure);
        return result;
    }
    return (this->*step)();
}

ResultCode CTPLine::OpenOrCancel()
{
    const ResultCode result = ClearingLeftover(&CTPLine::OpenReceipt);
    // A lost or garbled answer may hide a receipt that did open.
    if (result == kResultOk || !IsAnswerUnknown())
        return result;
    return CancelAfterFailure(result);
}

ResultCode CTPLine::CloseOrSettle()
{
    const int32_t before = GetLastPrinterError();
    const ResultCode result = CloseReceipt();
    if (result == kResultOk)
        return result;
    if (!IsAnswerUnknown())
        return CancelAfterFailure(result);
    // The closing's answer was lost or garbled: the printer has no receipt counter to ask,
    // but its answer to a cancel tells. Out of order means no receipt was open any more:
    // the closing was carried out and the receipt printed.
    const int32_t failure = GetLastPrinterError();
    WaitForQuietLine();
    const ResultCode cancelled = CancelReceipt();
    if (GetLastPrinterError() == TpLineStatusMessageId(kStatusOutOfOrder)) {
        SetLastPrinterError(before);
        return kResultOk;
    }
    // Cancelled: it was still open, so not printed, and now it is gone.
    if (cancelled == kResultOk) {
        SetLastPrinterError(failure);
        return result;
    }
    // Neither answer came through: the user, who sees the paper, tells. A printed receipt
    // reported as failed is printed again by the host.
    const ResultCode settled = AskWhetherPrinted(kPosnetReceiptQuestion, failure);
    if (settled == kResultOk)
        SetLastPrinterError(before);
    return settled;
}

ResultCode CTPLine::CancelAfterFailure(int32_t result)
{
    // The cancel's own failure must not replace the message of what went wrong.
    const int32_t failure = GetLastPrinterError();
    WaitForQuietLine();
    CancelReceipt();
    SetLastPrinterError(failure);
    return result;
}
