// The receipt: sales lines, the document counter and number, the payment that closes it,
// then the returnable packaging taken back.
#include <algorithm>
#include <cmath>

#include "core/MessageIds.h"
#include "core/PrinterError.h"
#include "core/Texts.h"
#include "core/VariableMap.h"
#include "drivers/elemis/CElemisPrinter.h"
#include "drivers/elemis/ElemisCommands.h"

namespace {

const char kDocumentNumberVariable[] = "numer_dokumentu";

// Beyond any amount the printer takes, and far from the limit of 64 bits.
constexpr int64_t kTooBig = 1000000000000000;

// A line the printer got and did not refuse may have opened the receipt (or the packaging
// part) although its answer was lost: closing what is not open is refused and harmless.
bool MayHaveOpened(const CElemisFrame& command, const CElemisFrame& reply)
{
    return command.Sequence != 0 && command.Error == 0 && reply.Code != kElemisRefused;
}

int64_t Scaled(const CDecimal& value, double factor) { return std::llround(value.GetValue() * factor); }

// Grosze, rounded half up as the printer rounds a line; kTooBig at most.
int64_t LineValue(const CFiscalDocPosition& position)
{
    const int64_t price = Scaled(position.Price, 100.0);
    const int64_t thousandths = Scaled(position.Quantity, 1000.0);
    if (price > 0 && thousandths > kTooBig / price)
        return kTooBig;
    return std::min((price * thousandths + 500) / 1000, kTooBig);
}

}  // namespace

ResultCode CElemisPrinter::BeforeReceipt() { return kResultOk; }

ResultCode CElemisPrinter::PrintReceipt(int32_t* receiptNumber)
{
    ResultCode result = BeforeReceipt();
    std::optional<CBusyScope> busy;
    if (result == kResultOk)
        result = CheckAndShow(busy, kMsgBusyReceipt);
    if (result == kResultOk)
        result = ReadVatRates();
    if (result == kResultOk)
        result = PrintReceiptBody(receiptNumber);
    if (result == kResultOk && Params().GetOpenDrawerAfterReceipt())
        result = OpenDrawer(0);
    return result;
}

ResultCode CElemisPrinter::GetDocumentCounter(int32_t* number)
{
    CElemisFrame reply;
    const ResultCode result = Command(kElemisClockAndCounter, CString(), kElemisTimeoutMs, &reply);
    if (result != kResultOk)
        return result;
    return ParseElemisDocumentCounter(reply.Payload, number) ? kResultOk : SetLastPrinterError(kMsgElemisCorruptFrame);
}

ResultCode CElemisPrinter::BuildItemFrame(const CFiscalDocPosition* position, CElemisFrame& frame)
{
    const bool packaging = position->Rate == kRatePackaging;
    frame = NewFrame(packaging ? kElemisPackaging : kElemisSale);
    ElemisLine line;
    line.quantity = Scaled(position->Quantity, 1000.0);
    line.price = Scaled(position->Price, 100.0);
    line.unit = position->Unit;
    line.name = position->Name;
    if (!packaging && ResolveRateLetter(*position, &line.taxLetter) != kResultOk)
        return kResultFailure;
    const bool fits = packaging ? BuildElemisPackagingLine(line, &frame.Payload) : BuildElemisSale(line, &frame.Payload);
    return fits ? kResultOk : SetLastPrinterError(kMsgDiscountTooLarge);
}

ResultCode CElemisPrinter::BuildDocumentNumberFrame(CElemisFrame& frame)
{
    CString number;
    TheVariableMap().GetVariable(kDocumentNumberVariable, number);
    frame = NewFrame(kElemisDocumentNumber, BuildElemisDocumentNumber(number));
    return kResultOk;
}

ResultCode CElemisPrinter::BuildPaymentFrame(CElemisFrame& frame, int64_t total)
{
    frame = NewFrame(kElemisPayment);
    return BuildElemisPayment(total, &frame.Payload) ? kResultOk : SetLastPrinterError(kMsgDiscountTooLarge);
}

ResultCode CElemisPrinter::BuildReceipt(ReceiptFrames& frames)
{
    int64_t total = 0;
    const bool withPackaging = Params().GetReturnablePackaging() != 0;
    for (const auto& position : m_positions) {
        const bool packaging = position->Rate == kRatePackaging;
        if (packaging && !withPackaging)
            continue;
        CElemisFrame frame;
        const ResultCode result = BuildItemFrame(position.get(), frame);
        if (result != kResultOk)
            return result;
        if (!packaging)
            total = std::min(total + LineValue(*position), kTooBig);
        (packaging ? frames.packaging : frames.sales).push_back(frame);
    }
    return BuildPaymentFrame(frames.payment, total);
}

ResultCode CElemisPrinter::PrintReceiptBody(int32_t* receiptNumber)
{
    // Every frame is built first: a line the printer could not take refuses the receipt
    // before anything of it is printed.
    ReceiptFrames frames;
    ResultCode result = BuildReceipt(frames);
    bool opened = false;
    if (result == kResultOk)
        result = SendSales(frames.sales, &opened);
    if (result != kResultOk)
        return opened ? CancelReceipt(result) : result;
    result = CloseReceipt(frames.payment, receiptNumber);
    if (result == kResultOk)
        SendPackaging(frames.packaging);
    return result;
}

ResultCode CElemisPrinter::SendSales(std::vector<CElemisFrame>& sales, bool* opened)
{
    for (size_t i = 0; i < sales.size(); ++i) {
        ResultCode result = SendSale(sales[i], opened);
        // A packaging printout an earlier receipt left open refuses the first line.
        if (result != kResultOk && i == 0 && !*opened && GetLastPrinterError() == kMsgNoReceiptOpen) {
            Command(kElemisPackagingEnd);
            result = SendSale(sales[i], opened);
        }
        if (result != kResultOk)
            return result;
    }
    return kResultOk;
}

ResultCode CElemisPrinter::SendSale(CElemisFrame& frame, bool* opened)
{
    CElemisFrame reply;
    const ResultCode result = Transact(frame, reply, kElemisTimeoutMs, kElemisStatusBlock);
    *opened = *opened || MayHaveOpened(frame, reply);
    return result;
}

ResultCode CElemisPrinter::CloseReceipt(CElemisFrame& payment, int32_t* receiptNumber)
{
    ResultCode result = GetDocumentCounter(receiptNumber);
    if (result == kResultOk && Params().GetPrintDocumentNumber()) {
        CElemisFrame number;
        BuildDocumentNumberFrame(number);
        CElemisFrame reply;
        result = Transact(number, reply, kElemisTimeoutMs, kElemisStatusBlock);
    }
    if (result != kResultOk)
        return CancelReceipt(result);
    CElemisFrame reply;
    result = Transact(payment, reply, kElemisTimeoutMs, kElemisStatusBlock);
    if (result == kResultOk)
        return kResultOk;
    // Only a payment the printer got and did not refuse may have closed the receipt.
    return MayHaveOpened(payment, reply) ? SettleClosing(result) : CancelReceipt(result);
}

ResultCode CElemisPrinter::CancelReceipt(int32_t failure)
{
    const int32_t error = GetLastPrinterError();
    Command(kElemisCancel);
    SetLastPrinterError(error);
    return failure;
}

// The payment may have been carried out although its answer or a status after it was
// lost. The printer's counter cannot tell: it gives the open receipt the number the paid
// one gets. Its answer to the cancel can: without an open receipt it refuses, and the
// receipt stands. When it cannot be reached either, the user, who sees the paper, says.
ResultCode CElemisPrinter::SettleClosing(int32_t failure)
{
    const int32_t error = GetLastPrinterError();
    if (Command(kElemisCancel) == kResultOk) {
        SetLastPrinterError(error);
        return failure;
    }
    if (GetLastPrinterError() == kMsgNoReceiptOpen)
        return kResultOk;
    return AskWhetherPrinted(kPosnetReceiptQuestion, kMsgNoCommunication);
}

// The fiscal receipt is printed and numbered by now: a failure here is not the host's to
// see, or it would print the receipt again.
void CElemisPrinter::SendPackaging(std::vector<CElemisFrame>& packaging)
{
    bool opened = false;
    for (CElemisFrame& frame : packaging) {
        CElemisFrame reply;
        const ResultCode result = Transact(frame, reply, kElemisTimeoutMs, kElemisStatusBlock);
        opened = opened || MayHaveOpened(frame, reply);
        if (result != kResultOk)
            break;
    }
    if (opened)
        EndPackaging();
}

// A printout left open refuses every sales line after it, so a refused end is asked once
// more (a refusal changed nothing on the printer); a printout still open is closed before
// the next receipt.
void CElemisPrinter::EndPackaging()
{
    CElemisFrame command = NewFrame(kElemisPackagingEnd);
    CElemisFrame reply;
    if (Transact(command, reply, kElemisTimeoutMs, kElemisStatusBlock) != kResultOk && reply.Code == kElemisRefused)
        Command(kElemisPackagingEnd);
}
