// The fiscal receipt. Everything that can refuse it without the printer (rates, fields
// that do not fit, the total) does so before the receipt is opened; once it is open,
// every failure cancels it, and a lost answer to the payment is settled by the cancel.
#include "core/CodePage.h"
#include "core/MessageIds.h"
#include "core/PrinterError.h"
#include "core/Texts.h"
#include "drivers/orhmet/COrhmet.h"
#include "drivers/orhmet/OrhmetCommands.h"
#include "drivers/orhmet/OrhmetReplies.h"

namespace {

constexpr int32_t kHeaderLines = 3;
constexpr double kMaxReceiptTotal = 999999.99;   // the total's 9-character field

}  // namespace

ResultCode COrhmet::PrintReceipt(int32_t* receiptNumber)
{
    ResultCode result = CheckMarginLetter();
    if (result == kResultOk)
        result = CheckAmounts();
    if (result == kResultOk)
        result = OpenPort();
    if (result != kResultOk)
        return result;
    CBusyScope busy(m_parentWindow);
    busy.SetText(kMsgBusyReceipt);
    bool latin2 = false;
    std::vector<CString> records;
    result = PrepareReceipt(&latin2);
    if (result == kResultOk)
        result = BuildItemRecords(latin2, &records);
    if (result == kResultOk)
        result = SendReceipt(records);
    if (result == kResultOk && receiptNumber)
        *receiptNumber = 0;  // the protocol tells no receipt number
    return result;
}

ResultCode COrhmet::PrepareReceipt(bool* latin2)
{
    ResultCode result = SignOn();
    // A receipt an earlier failure left open (its cancel never reached the printer)
    // refuses the sign-on, and every receipt after it, until it is cancelled.
    if (result != kResultOk && GetLastPrinterError() == kMsgOrhmetInTransaction) {
        if (CancelReceipt() == kResultOk)
            result = SignOn();
        else
            SetLastPrinterError(kMsgOrhmetInTransaction);
    }
    if (result == kResultOk)
        result = ReadVatRates();
    if (result == kResultOk)
        result = ProgramHeader();
    if (result == kResultOk)
        result = SetOnLine(Params().GetOnLineMode() != 0 || GetPositionCount() >= kOrhmetOnLineFrom);
    if (result == kResultOk)
        result = ReadCodePageMode(latin2);
    return result;
}

ResultCode COrhmet::SendReceipt(const std::vector<CString>& records)
{
    ResultCode result = BeginReceipt();
    // A lost answer may hide a receipt the printer opened.
    if (result != kResultOk)
        return GetLastPrinterError() == kMsgNoCommunication ? CancelAfterFailure(result) : result;
    for (const CString& record : records) {
        result = SellItem(record);
        if (result != kResultOk)
            return CancelAfterFailure(result);
    }
    CString totalText;
    result = CloseItemList(totalText);
    if (result != kResultOk)
        return CancelAfterFailure(result);
    result = EndReceipt(totalText);
    return result != kResultOk ? SettleLostPayment(result) : kResultOk;
}

ResultCode COrhmet::BuildItemRecords(bool latin2, std::vector<CString>* records)
{
    for (const auto& position : m_positions) {
        CString record;
        const ResultCode result = BuildItemRecord(*position, latin2, &record);
        if (result != kResultOk)
            return result;
        records->push_back(record);
    }
    return kResultOk;
}

ResultCode COrhmet::BuildItemRecord(const CFiscalDocPosition& position, bool latin2, CString* record)
{
    char letter = 0;
    const ResultCode result = ResolveRateLetter(position, &letter);
    if (result != kResultOk)
        return result;
    CString price, quantity;
    OrhmetPriceText(position.Price, &price);
    OrhmetQuantityText(position.Quantity, position.Unit, &quantity);
    *record = BuildOrhmetItem(m_model, OrhmetItemName(position.Name, m_model.nameLength, latin2), letter, price,
                              quantity);
    return kResultOk;
}

ResultCode COrhmet::CheckAmounts()
{
    double total = 0;
    CString text;
    for (const auto& position : m_positions) {
        // The printer takes no discount; one left on a position would be lost.
        if (!OrhmetPriceText(position->Price, &text) || !OrhmetQuantityText(position->Quantity, "", &text) ||
            !IsZero(position->Discount.GetValue()))
            return SetLastPrinterError(kMsgDiscountTooLarge);
        total += RoundHalfAway(position->Price.GetValue() * position->Quantity.GetValue(), 2);
    }
    return total > kMaxReceiptTotal + kDecimalTolerance ? SetLastPrinterError(kMsgDiscountTooLarge) : kResultOk;
}

ResultCode COrhmet::SignOn()
{
    return Exchange(kOrhmetSignOn, BuildOrhmetSignOn(Params().GetTillNumber(), Params().GetCashierSymbol()),
                    nullptr, 0, kOrhmetReplyTimeoutMs);
}

ResultCode COrhmet::ProgramHeader()
{
    std::vector<CString> lines;
    for (int32_t n = 1; n <= kHeaderLines; ++n) {
        CString line;
        Params().GetHeaderLine(line, n);
        lines.push_back(line);
    }
    return Exchange(m_model.headerCommand, BuildOrhmetHeader(lines, m_model.nameLength), nullptr, 0,
                    kOrhmetReplyTimeoutMs);
}

ResultCode COrhmet::SetOnLine(bool on)
{
    return Exchange(kOrhmetOnLine, BuildOrhmetOnLine(on), nullptr, 0, kOrhmetReplyTimeoutMs);
}

ResultCode COrhmet::ReadCodePageMode(bool* latin2)
{
    std::vector<CString> replies;
    const ResultCode result = Exchange(kOrhmetCodePageMode, std::nullopt, &replies, 1, kOrhmetReplyTimeoutMs);
    if (result == kResultOk)
        *latin2 = IsOrhmetLatin2(replies[0]);
    return result;
}

ResultCode COrhmet::BeginReceipt()
{
    return Exchange(kOrhmetBeginReceipt, std::nullopt, nullptr, 0, kOrhmetReplyTimeoutMs);
}

ResultCode COrhmet::SellItem(const CString& record)
{
    return Exchange(m_model.itemCommand, record, nullptr, 0, kOrhmetReplyTimeoutMs);
}

ResultCode COrhmet::CloseItemList(CString& totalText)
{
    std::vector<CString> replies;
    const ResultCode result = Exchange(kOrhmetCloseItems, std::nullopt, &replies, 1, kOrhmetReplyTimeoutMs);
    if (result == kResultOk)
        totalText = replies[0];
    return result;
}

ResultCode COrhmet::EndReceipt(const CString& totalText)
{
    const int32_t waitMs = kOrhmetPaymentTimeoutMs + kOrhmetPaymentPerPositionMs * GetPositionCount();
    return Exchange(kOrhmetEndReceipt, BuildOrhmetPayment(totalText), nullptr, 0, waitMs);
}

ResultCode COrhmet::CancelReceipt()
{
    return Exchange(kOrhmetCancelReceipt, std::nullopt, nullptr, 0, kOrhmetReplyTimeoutMs);
}

ResultCode COrhmet::CancelAfterFailure(int32_t result)
{
    // The cancel's own failure must not replace the message of what went wrong.
    const int32_t failure = GetLastPrinterError();
    CancelReceipt();
    SetLastPrinterError(failure);
    return result;
}

ResultCode COrhmet::SettleLostPayment(int32_t result)
{
    const int32_t failure = GetLastPrinterError();
    // Only a payment the printer got, whose answer was lost, may have closed the receipt.
    if (failure != kMsgNoCommunication || !m_dataSent)
        return CancelAfterFailure(result);
    if (CancelReceipt() == kResultOk) {
        SetLastPrinterError(failure);
        return result;
    }
    // Nothing open to cancel: the payment closed it.
    if (GetLastPrinterError() == kMsgNothingToCancel)
        return kResultOk;
    return AskWhetherPrinted(kPosnetReceiptQuestion, kMsgNoCommunication);
}
