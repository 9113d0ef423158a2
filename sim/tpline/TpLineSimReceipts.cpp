// The receipt as the printer keeps it: opened, lines with their discounts, closed or
// cancelled, each step printed as it comes.
#include "core/DateTime.h"
#include "sim/SimAmount.h"
#include "sim/tpline/TpLineDevice.h"
#include "sim/tpline/TpLineFrameReader.h"
#include "sim/tpline/TpLineStatus.h"

namespace {

constexpr size_t kMaxLines = 255;
// One line's value and the receipt's running total must each stay at or below this.
constexpr int64_t kMaxAmount = 9999999999;  // ten digits, 2 decimals
// Item data before the name: quantity, price, group, a zero byte and the name length byte.
constexpr size_t kRecordHead = 13;

// 1.00000 as "1", 0.75500 as "0.755".
std::string QuantityText(int64_t quantity)
{
    std::string text = FormatScaled(quantity, 5);
    text.erase(text.find_last_not_of('0') + 1);
    // Only a point left bare by the stripped zeros is dropped, so a whole quantity prints without
    // decimals.
    if (text.back() == '.')
        text.pop_back();
    return text;
}

// Group 0 prints as ZW and groups 1 to 6 as A to F; group 3 prints as C.
std::string GroupLabel(int32_t group) { return group == 0 ? "ZW" : std::string(1, static_cast<char>('A' + group - 1)); }

}  // namespace

uint8_t TpLineDevice::OnOpenReceipt(const std::string&, std::string*)
{
    if (m_state.receipt.open)
        return kTpLineOutOfOrder;
    // Starts from an empty receipt, so no lines from an earlier one remain.
    m_state.receipt = TpLineSimReceipt();
    m_state.receipt.open = true;
    PrintLines(1, 5);
    m_roll.PrintCentered("PARAGON FISKALNY");
    m_roll.PrintRule();
    return kTpLineOk;
}

bool TpLineDevice::GroupInUse(int32_t group) const
{
    // Group 0 always passes, and a group above 6 never does. With rates {23, 8, 5, 0, -1, -1}
    // current, groups 1 to 4 pass and 5 and 6 fail; a rate of 0 still counts as in use.
    return group == 0 ||
           (group <= kTpLineSimGroups && m_state.records[m_state.currentRecord][group - 1] != kTpLineSimUnused);
}

uint8_t TpLineDevice::OnItem(const std::string& in, std::string*)
{
    // +0 quantity (5 BCD, 5 decimals) +5 price (5 BCD, 2 decimals) +10 group +11 00
    // +12 BCD(n) +13 name
    TpLineSimLine line;
    const int32_t length = SimBcd(static_cast<uint8_t>(in[12]));
    // The record checks come before the open-receipt check, so a malformed item gets status 2 even
    // when no receipt is open.
    if (!SimBcdNumber(in.substr(0, 5), &line.quantity) || !SimBcdNumber(in.substr(5, 5), &line.price) ||
        line.quantity == 0 || line.price == 0 || in[11] != '\0' || length > 40)
        return kTpLineBadRecord;
    if (!m_state.receipt.open)
        return kTpLineOutOfOrder;
    line.group = static_cast<uint8_t>(in[10]);
    if (!GroupInUse(line.group))
        return kTpLineBadGroup;
    if (m_state.receipt.lines.size() >= kMaxLines)
        return kTpLineTooManyLines;
    // Running total of the earlier lines after their discounts, used for the receipt-wide limit.
    int64_t total = 0;
    for (const TpLineSimLine& earlier : m_state.receipt.lines)
        total += earlier.value;
    // Quantity at 5 decimals times price at 2 gives a value at 2 decimals: 2.50000 x 3.00 is 7.50.
    // A failed multiplication is also status 5.
    if (!MultiplyScaled(line.quantity, 5, line.price, 2, 2, &line.value) || line.value > kMaxAmount ||
        total + line.value > kMaxAmount)
        return kTpLineAmountTooLarge;
    // The name starts after the 13-byte head and is turned into Windows-1250 before it is printed
    // and stored.
    line.name = SimWindowsText(in.substr(kRecordHead));
    m_roll.Print(line.name);
    m_roll.PrintColumns("  " + QuantityText(line.quantity) + " x " + FormatScaled(line.price, 2),
                        FormatScaled(line.value, 2) + " " + GroupLabel(line.group));
    m_state.receipt.lines.push_back(line);
    return kTpLineOk;
}

uint8_t TpLineDevice::OnPercentDiscount(const std::string& in, std::string*)
{
    int64_t percent = 0;  // two decimals
    if (!SimBcdNumber(in, &percent) || percent == 0)
        return kTpLineBadRecord;
    if (!m_state.receipt.open || m_state.receipt.lines.empty())
        return kTpLineOutOfOrder;
    int64_t amount = 0;
    // The percent has two decimals and is passed with scale 4, so 12.50 reads as 0.1250; a 20.00
    // line gets a 2.50 discount.
    MultiplyScaled(m_state.receipt.lines.back().value, 2, percent, 4, 2, &amount);
    return ApplyDiscount(amount, "  rabat " + FormatScaled(percent, 2) + "%");
}

uint8_t TpLineDevice::OnAmountDiscount(const std::string& in, std::string*)
{
    int64_t amount = 0;
    if (!SimBcdNumber(in, &amount) || amount == 0)
        return kTpLineBadRecord;
    if (!m_state.receipt.open || m_state.receipt.lines.empty())
        return kTpLineOutOfOrder;
    return ApplyDiscount(amount, "  rabat");
}

uint8_t TpLineDevice::ApplyDiscount(int64_t amount, const std::string& label)
{
    TpLineSimLine& line = m_state.receipt.lines.back();
    // Each line takes at most one discount, whether percent or amount.
    if (line.discounted)
        return kTpLineOutOfOrder;
    // The discount must leave the line above zero: 10.00 off a 10.00 line is refused.
    if (amount >= line.value)
        return kTpLineAmountTooLarge;
    line.value -= amount;
    line.discounted = true;
    m_roll.PrintColumns(label, "-" + FormatScaled(amount, 2));
    m_roll.PrintColumns("", FormatScaled(line.value, 2) + " " + GroupLabel(line.group));
    return kTpLineOk;
}

uint8_t TpLineDevice::OnCloseReceipt(const std::string&, std::string*)
{
    if (!m_state.receipt.open || m_state.receipt.lines.empty())
        return kTpLineOutOfOrder;
    // The std::map keeps groups in key order, so the totals print ZW first, then A to F.
    std::map<int32_t, int64_t> groups;
    int64_t total = 0;
    for (const TpLineSimLine& line : m_state.receipt.lines) {
        groups[line.group] += line.value;
        total += line.value;
    }
    m_roll.PrintRule();
    for (const auto& group : groups) {
        m_roll.PrintColumns("SPRZEDA\xAF " + GroupLabel(group.first), FormatScaled(group.second, 2));
        // Only a closed receipt adds to the day's totals, which the daily report prints and
        // empties.
        m_state.dailyTotals[group.first] += group.second;
    }
    m_roll.PrintColumns("SUMA PLN", FormatScaled(total, 2));
    PrintLines(7, 10);
    m_state.receipt = TpLineSimReceipt();
    // The receipt is reset before the stamp, and the pre-increment makes the first closed receipt
    // number 1.
    PrintStamp("NR PARAGONU", ++m_state.receipts);
    return kTpLineOk;
}

uint8_t TpLineDevice::OnCancelReceipt(const std::string&, std::string*)
{
    if (!m_state.receipt.open)
        return kTpLineOutOfOrder;
    m_state.receipt = TpLineSimReceipt();
    // A cancelled receipt adds nothing to the daily totals; only the cancel count grows.
    ++m_state.cancelled;
    m_roll.PrintCentered("PARAGON ANULOWANY");
    return kTpLineOk;
}

void TpLineDevice::PrintLines(int32_t first, int32_t last)
{
    for (int32_t n = first; n <= last; ++n) {
        const auto line = m_state.textLines.find(n);
        if (line != m_state.textLines.end())
            m_roll.PrintCentered(line->second);
    }
}

void TpLineDevice::PrintStamp(const std::string& label, int32_t number)
{
    const DateTime now = FromTimeValue(PrinterTime());
    char when[32];
    std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d", now.year, now.month, now.day, now.hour, now.minute);
    m_roll.Print("KASA " + m_state.till + "  KASJER " + std::to_string(m_state.cashier));
    // The stamp's time is the printer's clock, shown to the minute, under a line with the till and
    // cashier.
    m_roll.PrintColumns(label + " " + std::to_string(number), when);
}
