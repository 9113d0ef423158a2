// Receipts: sales lines, the document number, the payment that closes, the cancel, and
// the returnable packaging taken back after a receipt.
#include "sim/SimAmount.h"
#include "sim/elemis/ElemisDevice.h"
#include "sim/elemis/ElemisErrors.h"

namespace {

// A receipt takes at most this many sale lines. Payment and Cancel reset the count.
constexpr size_t kMaxLines = 50;
// A name may be at most 32 bytes from its start offset; a document number longer than 17 bytes is
// refused.
constexpr size_t kNameWidth = 32, kDocumentNumberWidth = 17;
// quantity(9) unit(4) price(10): the start of both line payloads
constexpr size_t kQuantityAt = 0, kUnitAt = 9, kPriceAt = 13, kLineStart = 23;
constexpr size_t kTaxAt = 23, kZerosAt = 25, kSaleNameAt = 36;
constexpr int64_t kMaxTotal = 999999999999;  // twelve digits

// An empty text counts as not numeric.
bool AllDigits(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// ParseLine fills value from quantity and price, and value is what receipt and packaging totals
// add. Unit and name keep their space padding until printed.
struct Line {
    int64_t quantity = 0;  // thousandths
    int64_t price = 0;     // grosze
    int64_t value = 0;
    std::string unit, name;
};

// The common start of "30" and "84" and the name at nameAt: 0 or the device error.
int32_t ParseLine(const std::string& payload, size_t nameAt, int32_t priceError, Line* line)
{
    // A payload that ends at or before the name start has no name and is malformed. Passing this
    // check also guarantees that the fixed fields before nameAt exist for the substr calls below.
    if (payload.size() <= nameAt)
        return kElemisBadMessage;
    if (payload.size() > nameAt + kNameWidth)
        return kElemisTooLong;
    // The quantity starts at offset 0, so kUnitAt also serves as its length of 9.
    const std::string quantity = payload.substr(kQuantityAt, kUnitAt);
    const std::string price = payload.substr(kPriceAt, kLineStart - kPriceAt);
    if (!AllDigits(quantity))
        return kElemisQuantityNotNumeric;
    if (!AllDigits(price))
        return priceError;
    // Both fields passed the digit check at 9 and 10 characters, so stoll neither throws nor
    // overflows here.
    line->quantity = std::stoll(quantity);
    line->price = std::stoll(price);
    if (line->quantity == 0)
        return kElemisBadQuantity;
    // A failed multiplication, or a line value above twelve digits, is refused with the same error
    // Sale uses for an overflowing receipt.
    if (!MultiplyScaled(line->quantity, 3, line->price, 2, 2, &line->value) || line->value > kMaxTotal)
        return kElemisDailyTotalTooBig;
    line->unit = payload.substr(kUnitAt, kPriceAt - kUnitAt);
    line->name = payload.substr(nameAt);
    return kElemisOk;
}

std::string Trimmed(const std::string& text)
{
    // Drops trailing spaces only; an all-space text becomes empty.
    const size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

std::string QuantityTimesPrice(const Line& line)
{
    return FormatScaled(line.quantity, 3) + " " + Trimmed(line.unit) + " x " + FormatScaled(line.price, 2);
}

}  // namespace

void ElemisDevice::PrintReceiptStart()
{
    // Blank header lines are skipped rather than printed as empty centred lines.
    for (const std::string& line : m_state.header)
        if (!line.empty())
            m_roll.PrintCentered(line);
    m_roll.PrintCentered("PARAGON FISKALNY");
    m_roll.PrintRule();
}

// "30": quantity(9) unit(4) price(10) "0" tax digit, eleven "0", name
int32_t ElemisDevice::Sale(const std::string& payload, std::string*)
{
    // No sale is accepted while a packaging return is open; PackagingEnd must come first.
    if (m_state.packagingOpen)
        return kElemisWrongOrder;
    Line line;
    const int32_t error = ParseLine(payload, kSaleNameAt, kElemisPriceNotNumeric, &line);
    if (error != kElemisOk)
        return error;
    int32_t rate = 0;
    // The tax field must be '0' followed by a digit that RateOf accepts. Only that acceptance
    // matters here, since rate is not used afterwards.
    if (payload[kTaxAt] != '0' || !RateOf(payload[kTaxAt + 1], &rate))
        return kElemisBadRate;
    if (payload.compare(kZerosAt, kSaleNameAt - kZerosAt, std::string(kSaleNameAt - kZerosAt, '0')) != 0)
        return kElemisBadMessage;
    // Every check comes before the first print, so a refused line leaves both the roll and the
    // receipt state unchanged.
    if (static_cast<size_t>(m_state.lines) >= kMaxLines)
        return kElemisTooManyLines;
    // The check runs against the running receipt total, so a whole receipt is held to the same
    // twelve-digit ceiling as a single line.
    if (m_state.receiptTotal + line.value > kMaxTotal)
        return kElemisDailyTotalTooBig;
    // Only the first accepted sale prints the header, so a refused first line prints nothing.
    if (!m_state.receiptOpen)
        PrintReceiptStart();
    m_state.receiptOpen = true;
    ++m_state.lines;
    m_state.receiptTotal += line.value;
    m_roll.Print(Trimmed(line.name));
    // The letter after the amount follows the tax digit: '1' gives 'A' and '2' gives 'B'.
    m_roll.PrintColumns(QuantityTimesPrice(line), FormatScaled(line.value, 2) + " " +
                                                      static_cast<char>('A' + (payload[kTaxAt + 1] - '1')));
    return kElemisOk;
}

int32_t ElemisDevice::DocumentNumber(const std::string& payload, std::string*)
{
    if (!m_state.receiptOpen)
        return kElemisWrongOrder;
    // Any length up to 17, empty included, is printed, and the receipt stays open.
    if (payload.size() > kDocumentNumberWidth)
        return kElemisTooLong;
    m_roll.PrintColumns("Numer dokumentu:", payload);
    return kElemisOk;
}

// "33": the total(10), "0", twenty spaces
int32_t ElemisDevice::Payment(const std::string& payload, std::string*)
{
    if (!m_state.receiptOpen)
        return kElemisWrongOrder;
    // The payload must be exactly 31 bytes. For a total of 1234 it is "0000001234", then '0', then
    // twenty spaces.
    if (payload.size() != 31 || payload.compare(10, 21, "0" + std::string(20, ' ')) != 0)
        return kElemisBadMessage;
    if (!AllDigits(payload.substr(0, 10)))
        return kElemisPaymentNotNumeric;
    // The paid amount must equal the receipt total exactly; there is no change and no partial
    // payment.
    if (std::stoll(payload.substr(0, 10)) != m_state.receiptTotal)
        return kElemisPaymentMismatch;
    m_roll.PrintRule();
    m_roll.PrintColumns("SUMA PLN", FormatScaled(m_state.receiptTotal, 2));
    if (!m_state.footer.empty())
        m_roll.PrintCentered(m_state.footer);
    // The number is incremented before printing, so after lastDocument 41 this receipt prints 42.
    // Cancel draws from the same counter.
    PrintNumberAndTime("NR PARAGONU", ++m_state.lastDocument);
    // The receipt's total moves into the daily total, which DailyReport prints and clears. The
    // per-receipt state is then reset for the next Sale.
    m_state.dailyTotal += m_state.receiptTotal;
    ++m_state.receiptsClosed;
    m_state.receiptOpen = false;
    m_state.lines = 0;
    m_state.receiptTotal = 0;
    return kElemisOk;
}

int32_t ElemisDevice::Cancel(const std::string& payload, std::string*)
{
    if (!m_state.receiptOpen)
        return kElemisWrongOrder;
    if (!payload.empty())
        return kElemisTooLong;
    m_roll.PrintCentered("PARAGON ANULOWANY");
    PrintNumberAndTime("NR PARAGONU", ++m_state.lastDocument);
    // A cancelled receipt's total is dropped rather than added to the daily total.
    ++m_state.receiptsCancelled;
    m_state.receiptOpen = false;
    m_state.lines = 0;
    m_state.receiptTotal = 0;
    return kElemisOk;
}

// "84": quantity(9) unit(4) price(10) name
int32_t ElemisDevice::Packaging(const std::string& payload, std::string*)
{
    // Unlike Sale, this does not check for an open receipt or the line limit, and its name starts
    // right after the price, at offset 23.
    Line line;
    const int32_t error = ParseLine(payload, kLineStart, kElemisPackagingPriceNotNumeric, &line);
    if (error != kElemisOk)
        return error;
    // The heading prints once per packaging block. packagingTotal accumulates until PackagingEnd
    // prints and clears it.
    if (!m_state.packagingOpen)
        m_roll.PrintCentered("OPAKOWANIA ZWROTNE");
    m_state.packagingOpen = true;
    m_state.packagingTotal += line.value;
    m_roll.Print(Trimmed(line.name));
    m_roll.PrintColumns(QuantityTimesPrice(line), FormatScaled(line.value, 2));
    return kElemisOk;
}

int32_t ElemisDevice::PackagingEnd(const std::string& payload, std::string*)
{
    if (!m_state.packagingOpen)
        return kElemisWrongOrder;
    if (!payload.empty())
        return kElemisTooLong;
    m_roll.PrintColumns("RAZEM OPAKOWANIA", FormatScaled(m_state.packagingTotal, 2));
    m_roll.PrintRule();
    m_state.packagingOpen = false;
    m_state.packagingTotal = 0;
    return kElemisOk;
}
