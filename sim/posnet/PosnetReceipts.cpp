// The receipt commands of the Posnet device model: opening, sales, packaging and deposit
// lines, and the closings of the Posnet models ("$e"), the 2001 approval ("$y") and of
// receipts with returnable packaging ("$x").
#include "sim/SimAmount.h"
#include "sim/posnet/PosnetDevice.h"
#include "sim/posnet/PosnetErrors.h"

namespace {

constexpr size_t kMaxLineLength = 40;
constexpr size_t kMaxQuantityText = 16;
constexpr int32_t kQuantityDigits = 6;  // before the point
constexpr int32_t kQuantityDecimals = 4;
constexpr int32_t kPriceDigits = 8;
constexpr int32_t kMoneyDecimals = 2;
constexpr int64_t kWholeQuantity = 10000;  // 1 at kQuantityDecimals
// Deposits and the totals a closing names.
constexpr int32_t kAmountDigits = 12;
// A line's value is read as wide as any price times quantity, so that a sound line too
// large for the receipt is told from a wrong value.
constexpr int32_t kLineValueDigits = kPriceDigits + kQuantityDigits;
// A receipt's sales, packaging and deposit totals: kAmountDigits and the decimals.
constexpr int64_t kMaxReceiptTotal = 99999999999999;
// The cash totalizer. It only grows and takes every receipt's total, so the daily totals
// and the sums of the reports stay within it as well.
constexpr int64_t kMaxTotalizer = 9999999999999999;

std::string Money(int64_t value) { return FormatScaled(value, kMoneyDecimals); }

// "2.5 kg": the number counts, a unit after a space is only printed.
bool ParseQuantity(const std::string& text, int64_t* quantity)
{
    if (text.empty() || text.size() > kMaxQuantityText)
        return false;
    return ParseScaled(text.substr(0, text.find(' ')), kQuantityDigits, kQuantityDecimals, quantity) && *quantity > 0;
}

bool ParseMoney(const std::string& text, int32_t integerDigits, int64_t* value)
{
    return ParseScaled(text, integerDigits, kMoneyDecimals, value);
}

// total + value stays within limit; both are within it already.
bool Fits(int64_t total, int64_t value, int64_t limit) { return value <= limit - total; }

// count lines from fields[first]; false when one is too long for the paper.
bool TakeLines(const std::vector<std::string>& fields, size_t first, int32_t count, std::vector<std::string>* lines)
{
    for (size_t i = first; i < first + static_cast<size_t>(count); ++i) {
        if (fields[i].size() > kMaxLineLength)
            return false;
        lines->push_back(fields[i]);
    }
    return true;
}

// The cashier code and footer lines that open the "$e" and "$x" closings' text.
int32_t ReadCashierAndFooter(const std::vector<std::string>& fields, int32_t footerCount, PosnetClosing* closing)
{
    if (fields[0].size() != 3)
        return kPosnetBadCashierCode;
    closing->cashierLines.push_back("KASJER: " + fields[0]);
    if (!TakeLines(fields, 1, footerCount, &closing->footerLines))
        return kPosnetBadExtraLines;
    return kPosnetNoError;
}

// The total a closing names: its first "/" field.
int32_t CheckTotal(const std::string& text, int64_t expected)
{
    int64_t total = 0;
    if (!ParseMoney(text, kAmountDigits, &total) || total != expected)
        return kPosnetBadTotal;
    return kPosnetNoError;
}

}  // namespace

int32_t PosnetDevice::OnBeginReceipt(const PosnetCommand& command, std::string*)
{
    if (m_state.receipt.open)
        return kPosnetTransactionOpen;
    int32_t announced = 0;
    int32_t headerCount = 0;
    if (command.params.size() != 2)
        return kPosnetParameterCount;
    if (!command.Number(0, &announced) || !command.Number(1, &headerCount))
        return kPosnetBadData;
    std::vector<std::string> fields = SplitFields(command.text, '\r');
    if (!fields.back().empty())  // every header line ends with CR
        return kPosnetBadHeader;
    fields.pop_back();
    if (static_cast<int32_t>(fields.size()) != headerCount)
        return kPosnetParameterCount;
    std::vector<std::string> header;
    if (!TakeLines(fields, 0, headerCount, &header))
        return kPosnetBadHeader;
    m_state.receipt = PosnetReceipt();
    m_state.receipt.open = true;
    m_state.receipt.announcedLines = announced;
    for (const std::string& line : header)
        m_roll.PrintCentered(line);
    return kPosnetNoError;
}

// N "$l" name CR quantity CR letter "/" price "/" value "/"; letter P is a line of the
// returnable-packaging printout, where name is the packaging number.
int32_t PosnetDevice::OnLine(const PosnetCommand& command, std::string*)
{
    int32_t number = 0;
    if (command.params.size() != 1)
        return kPosnetParameterCount;
    if (!command.Number(0, &number))
        return kPosnetBadData;
    if (!m_state.receipt.open)
        return kPosnetNoTransaction;
    const std::vector<std::string> fields = SplitFields(command.text, '\r');
    if (fields.size() != 3)
        return kPosnetParameterCount;
    const std::vector<std::string> amounts = SplitFields(fields[2], '/');
    if (amounts.size() != 4 || !amounts[3].empty())
        return kPosnetParameterCount;
    const int32_t counted = CountLine();
    if (counted != kPosnetNoError)
        return counted;
    return amounts[0] == "P" ? PackagingLine(fields, amounts) : SalesLine(fields, amounts);
}

int32_t PosnetDevice::SalesLine(const std::vector<std::string>& fields, const std::vector<std::string>& amounts)
{
    const std::string& name = fields[0];
    const std::string& letter = amounts[0];
    int64_t quantity = 0;
    int64_t price = 0;
    int64_t product = 0;
    int64_t value = 0;
    if (name.empty() || name.size() > kMaxLineLength)
        return kPosnetBadName;
    if (!ParseQuantity(fields[1], &quantity))
        return kPosnetBadQuantity;
    if (!IsUsableLetter(letter))
        return kPosnetBadVatLetter;
    if (!ParseMoney(amounts[1], kPriceDigits, &price))
        return kPosnetBadPrice;
    if (!MultiplyScaled(price, kMoneyDecimals, quantity, kQuantityDecimals, kMoneyDecimals, &product) ||
        !ParseMoney(amounts[2], kLineValueDigits, &value) || value != product)
        return kPosnetBadValue;
    PosnetReceipt& receipt = m_state.receipt;
    // Every letter's total is part of the receipt's.
    if (!Fits(receipt.total, value, kMaxReceiptTotal))
        return kPosnetSaleLimitExceeded;
    ++receipt.linesReceived;
    ++receipt.salesLines;
    receipt.totals[letter[0]] += value;
    receipt.total += value;
    Title();
    m_roll.Print(name);
    m_roll.PrintColumns("  " + fields[1] + " x " + amounts[1], Money(value) + " " + letter);
    return kPosnetNoError;
}

int32_t PosnetDevice::PackagingLine(const std::vector<std::string>& fields, const std::vector<std::string>& amounts)
{
    const std::string& number = fields[0];
    int64_t quantity = 0;
    int64_t price = 0;
    if (number.empty() || number.size() > kMaxLineLength)
        return kPosnetBadName;
    if (!ParseQuantity(fields[1], &quantity) || quantity % kWholeQuantity != 0)
        return kPosnetBadQuantity;
    if (!ParseMoney(amounts[1], kPriceDigits, &price))
        return kPosnetBadPrice;
    const int64_t value = price * (quantity / kWholeQuantity);  // within 16 digits
    PosnetReceipt& receipt = m_state.receipt;
    if (!Fits(receipt.packagingTotal, value, kMaxReceiptTotal))
        return kPosnetSaleLimitExceeded;
    ++receipt.linesReceived;
    ++receipt.packagingLines;
    receipt.packagingTotal += value;
    Title();
    m_roll.Print("OPAKOWANIE " + number);
    m_roll.PrintColumns("  " + fields[1] + " x " + amounts[1], Money(value));
    return kPosnetNoError;
}

// "6$d" value "/" name CR quantity CR: a deposit taken inside a sales receipt, outside its
// total.
int32_t PosnetDevice::OnDeposit(const PosnetCommand& command, std::string*)
{
    if (command.params.size() != 1)
        return kPosnetParameterCount;
    if (!m_state.receipt.open)
        return kPosnetNoTransaction;
    const std::vector<std::string> fields = SplitFields(command.text, '\r');
    const size_t slash = fields[0].find('/');
    if (fields.size() != 3 || !fields[2].empty() || slash == std::string::npos)
        return kPosnetParameterCount;
    const int32_t counted = CountLine();
    if (counted != kPosnetNoError)
        return counted;
    const std::string name = fields[0].substr(slash + 1);
    int64_t value = 0;
    int64_t quantity = 0;
    if (!ParseMoney(fields[0].substr(0, slash), kAmountDigits, &value))
        return kPosnetBadValue;
    if (name.empty() || name.size() > kMaxLineLength)
        return kPosnetBadName;
    if (!ParseQuantity(fields[1], &quantity))
        return kPosnetBadQuantity;
    PosnetReceipt& receipt = m_state.receipt;
    if (!Fits(receipt.depositTotal, value, kMaxReceiptTotal))
        return kPosnetSaleLimitExceeded;
    ++receipt.linesReceived;
    ++receipt.depositLines;
    receipt.depositTotal += value;
    Title();
    m_roll.Print("KAUCJA " + name);
    m_roll.PrintColumns("  " + fields[1], Money(value));
    return kPosnetNoError;
}

int32_t PosnetDevice::CountLine()
{
    const PosnetReceipt& receipt = m_state.receipt;
    if (receipt.announcedLines > 0 && receipt.linesReceived >= receipt.announcedLines)
        return kPosnetBadLineCount;
    return kPosnetNoError;
}

bool PosnetDevice::IsUsableLetter(const std::string& letter) const
{
    if (letter.size() != 1)
        return false;
    if (letter[0] == kPosnetExemptLetter)
        return true;
    const int32_t index = letter[0] - 'A';
    return index >= 0 && index < kPosnetRateCount && m_state.vatRates[index] != kPosnetUnusedRate;
}

// Printed once the kind of printout is known: at its first line or at its closing.
void PosnetDevice::Title()
{
    PosnetReceipt& receipt = m_state.receipt;
    if (receipt.titled)
        return;
    receipt.titled = true;
    if (receipt.IsPackaging()) {
        m_roll.PrintCentered("NIEFISKALNY");
        m_roll.PrintCentered("OPAKOWANIA ZWROTNE");
    } else {
        m_roll.PrintCentered("PARAGON FISKALNY");
    }
}

// "0$e" cancels an open receipt (and is harmless without one); "1;0;F$e" cashier CR
// F footer lines "0/" total "/" closes it.
int32_t PosnetDevice::OnEndReceipt(const PosnetCommand& command, std::string*)
{
    int32_t mode = 0;
    int32_t footerCount = 0;
    if (command.params.empty())
        return kPosnetParameterCount;
    if (!command.Number(0, &mode))
        return kPosnetBadData;
    if (mode == 0 && command.params.size() == 1) {
        CancelReceipt();
        return kPosnetNoError;
    }
    if (mode != 1 || command.params.size() != 3)
        return kPosnetParameterCount;
    if (!command.Number(2, &footerCount))
        return kPosnetBadData;
    if (!m_state.receipt.open)
        return kPosnetEndWithoutTransaction;
    const std::vector<std::string> fields = SplitFields(command.text, '\r');
    if (fields.size() != static_cast<size_t>(footerCount) + 2)
        return kPosnetParameterCount;
    PosnetClosing closing;
    const int32_t read = ReadCashierAndFooter(fields, footerCount, &closing);
    if (read != kPosnetNoError)
        return read;
    const std::vector<std::string> tail = SplitFields(fields.back(), '/');
    if (tail.size() != 3 || !tail[2].empty())
        return kPosnetParameterCount;
    const int32_t checked = CheckTotal(tail[1], m_state.receipt.total);
    if (checked != kPosnetNoError)
        return checked;
    return FinishSales(closing);
}

// "F;2;0;0;0;0;0;0;0;0;0$x" cashier CR F footer lines, more CRs, then "/" fields. Closes
// the returnable-packaging printout, or a sales receipt that carries deposits (its total
// is the first "/" field).
int32_t PosnetDevice::OnEndWithPackaging(const PosnetCommand& command, std::string*)
{
    int32_t footerCount = 0;
    if (command.params.size() != 11)
        return kPosnetParameterCount;
    if (!command.Number(0, &footerCount))
        return kPosnetBadData;
    if (!m_state.receipt.open)
        return kPosnetEndWithoutTransaction;
    const std::vector<std::string> fields = SplitFields(command.text, '\r');
    if (fields.size() < static_cast<size_t>(footerCount) + 2)
        return kPosnetParameterCount;
    PosnetClosing closing;
    const int32_t read = ReadCashierAndFooter(fields, footerCount, &closing);
    if (read != kPosnetNoError)
        return read;
    const PosnetReceipt& receipt = m_state.receipt;
    if (receipt.salesLines == 0 && receipt.depositLines == 0) {
        FinishPackaging(closing);
        return kPosnetNoError;
    }
    const int32_t checked = CheckTotal(SplitFields(fields.back(), '/')[0], receipt.total);
    if (checked != kPosnetNoError)
        return checked;
    return FinishSales(closing);
}

// "F;0;1;0;0;0;0;D;0;0;0;0$y" till CR cashier CR document CR F footer lines, then total
// "/" total "/" "0/0/0/"; D=1 prints the document number.
int32_t PosnetDevice::OnEndWithDocumentNumber(const PosnetCommand& command, std::string*)
{
    int32_t footerCount = 0;
    int32_t printNumber = 0;
    if (command.params.size() != 12)
        return kPosnetParameterCount;
    if (!command.Number(0, &footerCount) || !command.Number(7, &printNumber))
        return kPosnetBadData;
    if (!m_state.receipt.open)
        return kPosnetEndWithoutTransaction;
    const std::vector<std::string> fields = SplitFields(command.text, '\r');
    if (fields.size() != static_cast<size_t>(footerCount) + 4)
        return kPosnetParameterCount;
    if (fields[0].size() > 8)
        return kPosnetBadTillNumber;
    if (fields[1].size() > 17)
        return kPosnetBadCashierName;
    PosnetClosing closing;
    closing.cashierLines.push_back("KASA: " + fields[0]);
    closing.cashierLines.push_back("KASJER: " + fields[1]);
    if (printNumber == 1)
        closing.cashierLines.push_back("NR DOKUMENTU: " + fields[2]);
    if (!TakeLines(fields, 3, footerCount, &closing.footerLines))
        return kPosnetBadExtraLines;
    const std::vector<std::string> tail = SplitFields(fields.back(), '/');
    if (tail.size() < 2)
        return kPosnetParameterCount;
    for (size_t i = 0; i < 2; ++i) {
        const int32_t checked = CheckTotal(tail[i], m_state.receipt.total);
        if (checked != kPosnetNoError)
            return checked;
    }
    return FinishSales(closing);
}

void PosnetDevice::CancelReceipt()
{
    PosnetReceipt& receipt = m_state.receipt;
    if (!receipt.open)
        return;
    Title();
    m_roll.PrintCentered("ANULOWANY");
    PrintNumberAndTime("");
    m_roll.PrintRule();
    if (!receipt.IsPackaging())
        ++m_state.dailyCancelled;
    receipt = PosnetReceipt();
}

int32_t PosnetDevice::FinishSales(const PosnetClosing& closing)
{
    PosnetReceipt& receipt = m_state.receipt;
    if (!Fits(m_state.cashTotal, receipt.total, kMaxTotalizer))
        return kPosnetTotalizerOverflow;
    Title();
    PrintVatSummary(receipt.totals);
    m_roll.PrintColumns("SUMA PLN", Money(receipt.total));
    if (receipt.depositLines > 0)
        m_roll.PrintColumns("KAUCJE POBRANE", Money(receipt.depositTotal));
    for (const std::string& line : closing.footerLines)
        m_roll.PrintCentered(line);
    for (const std::string& line : closing.cashierLines)
        m_roll.Print(line);
    ++m_state.lastReceiptNumber;
    PrintNumberAndTime("NR PARAGONU " + std::to_string(m_state.lastReceiptNumber));
    m_roll.PrintRule();
    for (const auto& letterTotal : receipt.totals)
        m_state.dailyTotals[letterTotal.first] += letterTotal.second;
    ++m_state.dailyReceipts;
    m_state.cashTotal += receipt.total;
    receipt = PosnetReceipt();
    return kPosnetNoError;
}

void PosnetDevice::FinishPackaging(const PosnetClosing& closing)
{
    PosnetReceipt& receipt = m_state.receipt;
    // Known as packaging from here even when it had no line.
    receipt.packagingClosing = true;
    Title();
    m_roll.PrintColumns("RAZEM KAUCJE", Money(receipt.packagingTotal));
    for (const std::string& line : closing.footerLines)
        m_roll.PrintCentered(line);
    for (const std::string& line : closing.cashierLines)
        m_roll.Print(line);
    PrintNumberAndTime("NIEFISKALNY");
    m_roll.PrintRule();
    receipt = PosnetReceipt();
}
