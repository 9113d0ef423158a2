// The receipt as the printer keeps it: begin, option, the transaction opened off-line
// (total first) or on-line (total last), sale and packaging lines, the end of lines,
// footer lines, the end or the cancel.
#include <cstdio>

#include "sim/elzab/ElzabDevice.h"

namespace {

constexpr char kAck = '\x06';

// Reads size bytes starting at at as a little-endian number: the loop takes the highest byte first
// and shifts it up, so bytes 0x34 0x12 give 0x1234.
uint32_t Little(const std::string& bytes, size_t at, size_t size)
{
    uint32_t value = 0;
    for (size_t i = size; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Only trailing spaces go, and a field of spaces alone becomes empty.
std::string Trimmed(const std::string& text)
{
    const size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// Gives 10 to the n; a zero or negative n gives 1.
int64_t PowerOfTen(int32_t n)
{
    int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

}  // namespace

// The first two bytes of the unit, ESC and the command byte, are dropped so that each handler sees
// only its fields; false means the command is not a receipt command.
bool ElzabDevice::OnReceipt(const ElzabUnit& unit, std::string* reply)
{
    const ElzabStage stage = m_state.stage;
    const std::string body = unit.bytes.substr(2);
    switch (unit.command) {
    case 'C':
        // Begin is refused while any receipt stage is under way or the daily report is stale;
        // otherwise the till and cashier bytes are awaited as data after the acknowledge.
        if (stage != ElzabStage::Idle || m_state.staleDailyReport)
            Nak(reply);
        else if (!RefusedForPrinting(reply))
            Await(Awaiting::BeginData, 'C', reply);
        return true;
    case 't':
        // The option byte is taken only straight after a begin.
        if (stage != ElzabStage::Begun)
            Nak(reply);
        else
            Await(Awaiting::OptionByte, 't', reply);
        return true;
    // A space opens the transaction off-line with the total announced first, and '!' opens it
    // on-line with the total given at the end of lines.
    case ' ':
    case '!':
        OpenTransaction(body, unit.command == '!', reply);
        return true;
    // Sale lines, the end of lines and footer lines add nothing to the reply here; when one fails,
    // only the status bytes show it.
    case '\x06':
        SaleLine(body);
        return true;
    case '\x17':
        PackagingLine(body, reply);
        return true;
    case '\x07':
        EndOfLines(body);
        return true;
    case '\x09':
        FooterLine(body);
        return true;
    case '$':
        EndReceipt(reply);
        return true;
    case '#':
        CancelReceipt(reply);
        return true;
    default:
        return false;
    }
}

// till (2) | cashier (2)
void ElzabDevice::BeginData(const std::string& bytes)
{
    // Till and cashier are kept for the header printed when the transaction opens.
    m_till = bytes.substr(0, 2);
    m_cashier = bytes.substr(2, 2);
    m_state.stage = ElzabStage::Begun;
}

// off-line: total (4); on-line: nothing
void ElzabDevice::OpenTransaction(const std::string& bytes, bool onLine, std::string* reply)
{
    // Opening needs the option set, so a second open on an open receipt is refused.
    if (m_state.stage != ElzabStage::OptionSet) {
        Nak(reply);
        return;
    }
    m_state.stage = ElzabStage::Open;
    m_state.onLine = onLine;
    m_state.receiptTotal = 0;
    // Off-line, the announced total is kept to be compared at the end of lines.
    m_announced = onLine ? 0 : Little(bytes, 0, 4);
    m_roll.PrintCentered("PARAGON FISKALNY");
    m_roll.PrintColumns("Kasa " + m_till, "Kasjer " + Trimmed(m_cashier));
    m_roll.PrintRule();
    *reply += kAck;
}

// 20 | name (28) | '0' | quantity (4) | decimals | unit (4) | price (4) | ESC | group | value (4)
// 0    1           29    30             34         35         39          43    44      45
void ElzabDevice::SaleLine(const std::string& bytes)
{
    if (m_state.stage != ElzabStage::Open) {
        Void("linia poza paragonem");
        return;
    }
    // The countdown runs only when it is set. With PaperOutAtLine(2), the first line prints and
    // the second stops the paper; that line is dropped without voiding and the status shows
    // printing stopped.
    if (m_paperOutAtLine > 0 && --m_paperOutAtLine == 0) {
        m_state.paperOut = true;
        m_transient2 |= ElzabStatus::kPrintingStopped;
        return;
    }
    const uint32_t quantity = Little(bytes, 30, 4), price = Little(bytes, 39, 4), value = Little(bytes, 45, 4);
    const int32_t decimals = static_cast<unsigned char>(bytes[34]);
    const char group = bytes[44];
    const bool framed = bytes[0] == ' ' && bytes[29] == '0' && bytes[43] == '\x1B' && decimals <= 4;
    // The decimals byte comes off the line: a scale of 10^255 would overflow.
    const int64_t scale = PowerOfTen(framed ? decimals : 0);
    // The value must be price times quantity, rounded half up to the grosz (two 32-bit
    // fields multiply within 64 bits unsigned).
    const uint64_t expected = (uint64_t {price} * quantity + static_cast<uint64_t>(scale) / 2) / static_cast<uint64_t>(scale);
    // Example: quantity 1500 with 3 decimals (1.5) at price 1999 gives (2998500 + 500) / 1000 =
    // 2999 grosze, so a value of 2998 voids the receipt. An unused group voids it too.
    if (!framed || GroupRate(group) == kElzabUnusedRate || value != expected) {
        Void("b\xB3\xEA" "dna linia");
        return;
    }
    char text[64];
    // The text is written first without a fraction and then rewritten with one when decimals > 0,
    // so quantity 1500 with 3 decimals prints as 1,500.
    std::snprintf(text, sizeof text, "%s x%s", std::to_string(quantity / scale).c_str(),
                  ElzabAmountText(price).c_str());
    if (decimals > 0)
        std::snprintf(text, sizeof text, "%s,%0*u x%s", std::to_string(quantity / scale).c_str(), decimals,
                      static_cast<unsigned>(quantity % scale), ElzabAmountText(price).c_str());
    // Letters stay as they are, and numeric group bytes count on from E: 5 gives E, 6 gives F, 7
    // gives G.
    const char groupName = group >= 'A' ? group : static_cast<char>('E' + group - 5);
    m_roll.Print(ElzabLatin2ToCp1250(Trimmed(bytes.substr(1, 28))));
    m_roll.PrintColumns(std::string("  ") + text, ElzabAmountText(value) + " " + groupName);
    // Only accepted lines add to the total that the end of lines checks.
    m_state.receiptTotal += value;
}

// 20 | 'S' | number (2) | quantity (2) | price (4)
void ElzabDevice::PackagingLine(const std::string& bytes, std::string* reply)
{
    // A bad packaging line gets a NAK but leaves the receipt open, and packaging never adds to
    // receiptTotal.
    if (m_state.stage != ElzabStage::Open || bytes[0] != ' ' || bytes[1] != 'S') {
        Nak(reply);
        return;
    }
    const uint32_t number = Little(bytes, 2, 2), quantity = Little(bytes, 4, 2), price = Little(bytes, 6, 4);
    m_roll.PrintColumns("Opakowanie zwrotne nr " + std::to_string(number),
                        std::to_string(quantity) + " x" + ElzabAmountText(price));
    *reply += kAck;
}

// on-line: total (4)
void ElzabDevice::EndOfLines(const std::string& bytes)
{
    if (m_state.stage != ElzabStage::Open) {
        Void("koniec linii poza paragonem");
        return;
    }
    // Off-line, an announced 2999 passes after a single 2999 line; any difference voids the
    // receipt.
    const int64_t total = m_state.onLine ? Little(bytes, 0, 4) : m_announced;
    if (total != m_state.receiptTotal) {
        Void("suma niezgodna");
        return;
    }
    m_state.stage = ElzabStage::LinesEnded;
    m_roll.PrintRule();
    m_roll.PrintColumns("SUMA PLN", ElzabAmountText(total));
}

// type | text | LF
void ElzabDevice::FooterLine(const std::string& bytes)
{
    // A footer given outside LinesEnded, empty, or with a type byte at or below '/' only sets the
    // voided bit; the stage stays as it was.
    if (m_state.stage != ElzabStage::LinesEnded || bytes.empty() || static_cast<unsigned char>(bytes[0]) <= '/') {
        m_transient2 |= ElzabStatus::kReceiptVoided;
        return;
    }
    // Cuts off the type byte at the front and the LF at the end.
    const std::string text = bytes.substr(1, bytes.size() - 2);
    m_roll.Print(ElzabLatin2ToCp1250(text));
}

void ElzabDevice::EndReceipt(std::string* reply)
{
    if (m_state.stage != ElzabStage::LinesEnded) {
        Nak(reply);
        return;
    }
    // Receipt numbers wrap within 16 bits, so after 65535 comes 0.
    m_state.receiptNumber = (m_state.receiptNumber + 1) & 0xFFFF;
    // Only ended receipts add to dailyTotal; cancelled and voided ones never do.
    m_state.dailyTotal += m_state.receiptTotal;
    m_state.stage = ElzabStage::Idle;
    m_roll.PrintColumns("#" + std::to_string(m_state.receiptNumber), "FISKALNY");
    m_roll.PrintRule();
    *reply += kAck;
}

void ElzabDevice::CancelReceipt(std::string* reply)
{
    // Cancel is taken at any stage except Idle, even before the transaction opens.
    if (m_state.stage == ElzabStage::Idle) {
        Nak(reply);
        return;
    }
    m_state.stage = ElzabStage::Idle;
    m_roll.PrintCentered("PARAGON ANULOWANY");
    m_roll.PrintRule();
    *reply += kAck;
}

// A line the printer cannot take voids the receipt; the status tells so.
void ElzabDevice::Void(const std::string& why)
{
    // The voided bit is set even when nothing was open, so a stray line still shows in the status.
    m_transient2 |= ElzabStatus::kReceiptVoided;
    if (m_state.stage == ElzabStage::Idle)
        return;
    m_state.stage = ElzabStage::Idle;
    m_roll.PrintCentered("PARAGON ANULOWANY (" + why + ")");
    m_roll.PrintRule();
}
