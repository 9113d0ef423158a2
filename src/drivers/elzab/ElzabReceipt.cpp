// The fiscal receipt. Everything that can be refused is refused before the receipt is
// begun; once it is, every failure cancels it, and a lost answer to the closing is settled
// by the printer's receipt counter, or by the user when the counter cannot be read.
#include "core/MessageIds.h"
#include "core/PrinterError.h"
#include "core/Texts.h"
#include "drivers/elzab/CElzab.h"
#include "drivers/elzab/ElzabCodec.h"

namespace {

constexpr char kReceiptOptionByte = '0';
constexpr uint16_t kReceiptNumberLength = 2;

// The first two characters, filled in front up to two.
CString TwoCharacters(const CString& text, char fill)
{
    const CString cut = text.substr(0, 2);
    return CString(2 - cut.size(), fill) + cut;
}

}  // namespace

ResultCode CElzab::PrintReceipt(int32_t* receiptNumber)
{
    ResultCode result = CheckPackagingQuantities();
    if (result == kResultOk)
        result = CheckMarginLetter();
    if (result == kResultOk)
        result = CheckAmounts();
    if (result == kResultOk)
        result = OpenPort();
    if (result == kResultOk)
        result = WaitUntilReady();
    if (result != kResultOk)
        return result;
    CBusyScope busy(m_parentWindow);
    busy.SetText(kMsgBusyReceipt);
    // The rates and the counter are read before the receipt is begun, so that a line
    // without a group is refused with nothing to cancel.
    result = ReadVatRates();
    if (result == kResultOk)
        result = CheckGroups();
    if (result == kResultOk)
        result = GetReceiptNumber(&m_numberBefore);
    if (result == kResultOk)
        result = BeginClearingLeftover(TwoCharacters(Params().GetTillNumber(), '0'),
                                       TwoCharacters(Params().GetCashierSymbol(), ' '));
    // A begin refused opened nothing; one unanswered may have.
    if (result != kResultOk)
        return GetLastPrinterError() == kMsgNoCommunication ? CancelAfterFailure(result) : result;
    result = SendReceiptOption();
    if (result != kResultOk)
        return CancelAfterFailure(result);
    result = SendReceiptBody(receiptNumber);
    if (result != kResultOk)
        return result;
    if (Params().GetOpenDrawerAfterReceipt())
        OpenDrawer(1);
    return kResultOk;
}

ResultCode CElzab::SendReceiptBody(int32_t* receiptNumber)
{
    ResultCode result = OpenTransaction();
    int32_t total = 0;
    for (auto it = m_positions.begin(); result == kResultOk && it != m_positions.end(); ++it)
        result = SendPosition(**it, &total);
    if (result == kResultOk)
        result = SendTotal(total);
    if (result == kResultOk)
        result = SendReceiptFooter();
    if (result != kResultOk)
        return CancelAfterFailure(result);
    result = CloseReceipt(m_numberBefore);
    if (result != kResultOk)
        return result;
    // The receipt is printed: a number that cannot be read does not fail it.
    int32_t number = 0;
    if (GetReceiptNumber(&number) == kResultOk && receiptNumber)
        *receiptNumber = number;
    return kResultOk;
}

// A receipt whose cancel could not reach the printer (the line died) stays open there,
// and the printer refuses every begin until it is gone: without reason bits, or with the
// document in memory told.
ResultCode CElzab::BeginClearingLeftover(const CString& till, const CString& cashier)
{
    const ResultCode result = BeginReceipt(till, cashier);
    const int32_t failure = GetLastPrinterError();
    if (result == kResultOk ||
        (failure != kMsgPrinterNotReady && failure != ElzabStatusMessage(1, kElzabDocumentInMemory)))
        return result;
    // With nothing open the cancel is refused, and the begin's refusal is what is told.
    if (CancelReceipt() != kResultOk) {
        SetLastPrinterError(failure);
        return result;
    }
    return BeginReceipt(till, cashier);
}

ResultCode CElzab::CloseReceipt(int32_t numberBefore)
{
    const ResultCode result = EndReceipt();
    if (result == kResultOk || GetLastPrinterError() != kMsgNoCommunication)
        return result == kResultOk ? result : CancelAfterFailure(result);
    // The closing went out but its answer did not come: the counter tells whether the
    // receipt was printed.
    int32_t numberAfter = -1;
    const int32_t failure = GetLastPrinterError();
    const bool counted = GetReceiptNumber(&numberAfter) == kResultOk && numberBefore >= 0;
    if (counted && numberAfter != numberBefore)
        return kResultOk;
    // A printed receipt reported as failed is printed again by the host: when the printer
    // cannot tell, the user, who sees the paper, does.
    if (!counted && AskWhetherPrinted(kPosnetReceiptQuestion, failure) == kResultOk)
        return kResultOk;
    SetLastPrinterError(failure);
    return CancelAfterFailure(result);
}

ResultCode CElzab::BeginReceipt(const CString& till, const CString& cashier)
{
    return CommandWithData(ElzabCmd::kBeginReceipt, BuildElzabBeginData(till, cashier));
}

ResultCode CElzab::SendReceiptOption()
{
    return CommandWithData(ElzabCmd::kReceiptOption, CString(1, kReceiptOptionByte));
}

ResultCode CElzab::OpenTransaction()
{
    if (Params().GetOnLineMode())
        return Command(ElzabCmd::kOpenOnLine);
    int32_t total = 0;
    ResultCode result = SumOfLines(&total);
    if (result != kResultOk)
        return result;
    if (!SendCommand(ElzabCmd::kOpenOffLine))
        return SetLastPrinterError(kMsgNoCommunication);
    Pause();
    if (!SendLong(static_cast<uint32_t>(total)))
        return SetLastPrinterError(kMsgNoCommunication);
    Pause();
    return CheckStatus(1);
}

ResultCode CElzab::SendPosition(const CFiscalDocPosition& position, int32_t* total)
{
    if (position.Rate != kRatePackaging)
        return SendSaleLine(position, total);
    return Params().GetReturnablePackaging() ? SendPackagingLine(position) : kResultOk;
}

ResultCode CElzab::SendSaleLine(const CFiscalDocPosition& position, int32_t* total)
{
    ElzabSaleLine line;
    int32_t decimals = 0;
    ResultCode result = ResolveRateLetter(position, &line.group);
    if (result == kResultOk)
        result = LineValue(position, &line.value);
    if (result != kResultOk)
        return result;
    line.name = position.Name;
    line.unit = position.Unit;
    line.quantity = position.Quantity.ToScaledInteger(false, &decimals);
    line.decimals = static_cast<uint8_t>(decimals);
    ElzabGrosze(position.Price, &line.price);
    result = SendFrame(BuildElzabSaleLine(line));
    if (result == kResultOk)
        result = CheckStatus(0);
    if (result == kResultOk)
        *total += line.value;
    return result;
}

ResultCode CElzab::SendPackagingLine(const CFiscalDocPosition& position)
{
    uint16_t number = 0;
    int32_t price = 0;
    ElzabPackagingNumber(position.Name, &number);
    ElzabGrosze(position.Price, &price);
    const auto quantity = static_cast<uint16_t>(position.Quantity.ToScaledInteger(false, nullptr));
    const ResultCode result = SendFrame(BuildElzabPackagingLine(number, quantity, price));
    return result != kResultOk ? result : CheckStatus(1);
}

ResultCode CElzab::CancelReceipt() { return Command(ElzabCmd::kCancelReceipt); }

ResultCode CElzab::SendTotal(int32_t total)
{
    if (!SendCommand(ElzabCmd::kEndOfLines))
        return SetLastPrinterError(kMsgNoCommunication);
    if (Params().GetOnLineMode()) {
        Pause();
        if (!SendLong(static_cast<uint32_t>(total)))
            return SetLastPrinterError(kMsgNoCommunication);
    }
    return CheckStatus(0);
}

// Lines of the type "<nie drukuj>" ("/") and empty ones are not printed.
ResultCode CElzab::SendReceiptFooter()
{
    for (int32_t n = 1; n <= Params().GetFooterLineCount(); ++n) {
        CString line;
        Params().GetFooterLine(line, n);
        if (line.empty() || static_cast<uint8_t>(line[0]) <= '/')
            continue;
        const ResultCode result = SendFrame(BuildElzabFooterLine(line));
        if (result != kResultOk)
            return result;
    }
    return CheckStatus(0);
}

ResultCode CElzab::EndReceipt() { return Command(ElzabCmd::kEndReceipt); }

ResultCode CElzab::GetReceiptNumber(int32_t* number)
{
    Pause();
    CString reply;
    const ResultCode result = Query(ElzabCmd::kReceiptNumber, kReceiptNumberLength, reply);
    if (result == kResultOk)
        *number = static_cast<uint8_t>(reply[0]) + 256 * static_cast<uint8_t>(reply[1]);
    return result;
}

ResultCode CElzab::CancelAfterFailure(int32_t result)
{
    // The cancel's own failure must not replace the message of what went wrong.
    const int32_t failure = GetLastPrinterError();
    CancelReceipt();
    SetLastPrinterError(failure);
    return result;
}

ResultCode CElzab::CheckPackagingQuantities()
{
    for (const auto& position : m_positions) {
        // The text without trailing zeros has a decimal point only for a fractional part.
        if (position->Rate == kRatePackaging && position->Quantity.ToText(false).find('.') != CString::npos)
            return SetLastPrinterError(kMsgPackagingNotWhole);
    }
    return kResultOk;
}

// Every field a line fills on the wire, and the total, must hold its amount: a value is
// never sent cut.
ResultCode CElzab::CheckAmounts()
{
    int32_t total = 0, grosze = 0, scaled = 0;
    for (const auto& position : m_positions) {
        const CFiscalDocPosition& p = *position;
        const bool packaging = p.Rate == kRatePackaging;
        uint16_t number = 0;
        bool fits = ElzabGrosze(p.Price, &grosze) &&
                    ElzabScaled(p.Quantity.GetValue(), p.Quantity.GetFracDigits(), &scaled) && scaled >= 0;
        if (fits && packaging)
            fits = scaled <= 0xFFFF && ElzabPackagingNumber(p.Name, &number);
        if (!fits)
            return SetLastPrinterError(kMsgDiscountTooLarge);
    }
    return SumOfLines(&total);
}

ResultCode CElzab::SumOfLines(int32_t* total)
{
    int64_t sum = 0;
    for (const auto& position : m_positions) {
        int32_t value = 0;
        if (position->Rate == kRatePackaging)
            continue;
        if (LineValue(*position, &value) != kResultOk)
            return kResultFailure;
        sum += value;
        if (sum > INT32_MAX)
            return SetLastPrinterError(kMsgDiscountTooLarge);
    }
    *total = static_cast<int32_t>(sum);
    return kResultOk;
}

ResultCode CElzab::LineValue(const CFiscalDocPosition& position, int32_t* grosze)
{
    return ElzabGrosze(position.Price * position.Quantity, grosze) ? kResultOk
                                                                    : SetLastPrinterError(kMsgDiscountTooLarge);
}

ResultCode CElzab::CheckGroups()
{
    char group = 0;
    for (const auto& position : m_positions) {
        const bool sent = position->Rate != kRatePackaging;
        if (sent && ResolveRateLetter(*position, &group) != kResultOk)
            return kResultFailure;
    }
    return kResultOk;
}

