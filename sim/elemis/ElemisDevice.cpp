/*
 * Runs Elemis commands against the device state. Execute first refuses every request while paper
 * is out or busy answers remain. It then looks the code up in a static table, applies the row's
 * sign-on and open-receipt rules, and calls the handler through a member pointer. The answer
 * carries the row's success code, or "E0" with a two-digit error number. Time is the host clock,
 * or the fixed clock from the options, plus an offset that "04" moves.
 */
#include "sim/elemis/ElemisDevice.h"

#include <cstdio>
#include <ctime>

#include "core/DateTime.h"
#include "sim/elemis/ElemisErrors.h"

namespace {

constexpr int32_t kSecondsPerDay = 86400;
// "04" may move the clock at most one hour either way.
constexpr int32_t kMaxClockShift = 3600;
// Longest header or footer text, and longest cashier symbol.
constexpr size_t kHeaderWidth = 32, kCashierWidth = 17;

bool AllDigits(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// Seconds since midnight, 0 to 86399; the date is ignored.
int32_t SecondOfDay(const DateTime& t) { return t.hour * 3600 + t.minute * 60 + t.second; }

}  // namespace

// What each command needs, and which success code it answers.
struct ElemisDevice::Command {
    const char* code;
    int32_t (ElemisDevice::*run)(const std::string& payload, std::string* reply);
    bool needsCashier;     // refused with 65 before the sign-on
    bool outsideReceipt;   // refused with 05 while a receipt is open
    const char* success;  // "P0" for what ends a printout
};

const ElemisDevice::Command* ElemisDevice::FindCommand(const std::string& code)
{
    //  code  handler                          cashier  no receipt  success
    static const Command kCommands[] = {
    {"01", &ElemisDevice::HeaderLine, false, true, "O0"},
    {"04", &ElemisDevice::SetClock, false, true, "O0"},
    {"20", &ElemisDevice::DailyReport, false, true, "P0"},
    {"22", &ElemisDevice::PeriodicReport, false, true, "P0"},
    {"30", &ElemisDevice::Sale, true, false, "O0"},
    {"33", &ElemisDevice::Payment, true, false, "P0"},
    {"34", &ElemisDevice::Footer, false, true, "O0"},
    {"37", &ElemisDevice::Cancel, false, false, "P0"},
    {"41", &ElemisDevice::ClockAndCounter, false, false, "O0"},
    {"47", &ElemisDevice::Status, false, false, "O0"},
    {"82", &ElemisDevice::Drawer, false, false, "O0"},
    {"84", &ElemisDevice::Packaging, true, true, "O0"},
    {"85", &ElemisDevice::PackagingEnd, false, true, "P0"},
    {"86", &ElemisDevice::DocumentNumber, true, false, "O0"},
    {"91", &ElemisDevice::VatTable, false, false, "O0"},
    {"98", &ElemisDevice::SignOn, false, false, "O0"},
    {"99", &ElemisDevice::SignOnConfirm, false, false, "O0"},
    };
    // A linear search over the table built once. The pointer it returns stays valid for the whole
    // run.
    for (const Command& command : kCommands)
        if (code == command.code)
            return &command;
    return nullptr;
}

ElemisDevice::ElemisDevice(const ElemisSimOptions& options, PaperRoll& roll) : m_options(options), m_roll(roll)
{
    // The counter is seeded from the options; later changes touch only m_state.
    m_state.lastDocument = options.lastDocument;
}

ElemisAnswer ElemisDevice::Refusal(int32_t error)
{
    char number[8];
    // Zero-padded to two digits, so error 5 becomes "05".
    std::snprintf(number, sizeof number, "%02d", static_cast<int>(error));
    return {"E0", number};
}

ElemisAnswer ElemisDevice::Execute(const std::string& code, const std::string& payload)
{
    // Paper-out is checked before busy, so no busy count is used up while paper is out. Both come
    // before the lookup, so even unknown codes get these refusals.
    if (m_state.paperOut)
        return Refusal(kElemisPaperOut);
    if (m_state.busyRequests > 0) {
        // Each refused request uses up one busy count.
        --m_state.busyRequests;
        return Refusal(kElemisBusy);
    }
    const Command* command = FindCommand(code);
    if (!command)
        return Refusal(kElemisUnknownCommand);
    if (command->needsCashier && !m_state.signedOn)
        return Refusal(kElemisNotSignedOn);
    if (command->outsideReceipt && m_state.receiptOpen)
        return Refusal(kElemisWrongOrder);
    std::string reply;
    const int32_t error = (this->*command->run)(payload, &reply);
    // On an error the handler's reply is dropped and only the refusal is sent.
    return error == kElemisOk ? ElemisAnswer{command->success, reply} : Refusal(error);
}

int64_t ElemisDevice::HostTime() const
{
    // hostNow is set by --clock and gives a still clock; without it the system time is used.
    return m_options.hostNow ? m_options.hostNow() : static_cast<int64_t>(std::time(nullptr));
}

int64_t ElemisDevice::PrinterTime() const { return HostTime() + m_state.clockOffset; }

int32_t ElemisDevice::Status(const std::string& payload, std::string*)
{
    return payload.empty() ? kElemisOk : kElemisTooLong;
}

// "98": access code, then the cashier's symbol.
int32_t ElemisDevice::SignOn(const std::string& payload, std::string*)
{
    const std::string& code = m_options.accessCode;
    // The payload must begin with the access code, and a payload shorter than the code compares
    // unequal. Once it matches, the subtraction below cannot underflow.
    if (payload.compare(0, code.size(), code) != 0)
        return kElemisNotSignedOn;
    if (payload.size() - code.size() > kCashierWidth)
        return kElemisBadCashier;
    // Only starts sign-on: "99" must follow before commands that need a cashier are accepted.
    m_state.signOnStarted = true;
    m_state.cashier = payload.substr(code.size());
    return kElemisOk;
}

// "99": the access code again.
int32_t ElemisDevice::SignOnConfirm(const std::string& payload, std::string*)
{
    // A "99" with no "98" before it is refused with the wrong-order error.
    if (!m_state.signOnStarted)
        return kElemisWrongOrder;
    if (payload != m_options.accessCode)
        return kElemisNotSignedOn;
    m_state.signOnStarted = false;
    m_state.signedOn = true;
    return kElemisOk;
}

int32_t ElemisDevice::VatTable(const std::string& payload, std::string* reply)
{
    if (!payload.empty())
        return kElemisTooLong;
    *reply = m_options.vatTable;
    return kElemisOk;
}

// "41": DDMMYYYYhhmmss, then the number of the open document or else of the last one.
int32_t ElemisDevice::ClockAndCounter(const std::string& payload, std::string* reply)
{
    if (!payload.empty())
        return kElemisTooLong;
    const DateTime t = FromTimeValue(PrinterTime());
    // While a receipt is open, the number given is the one that receipt will get.
    const int32_t number = m_state.receiptOpen ? m_state.lastDocument + 1 : m_state.lastDocument;
    char text[32];
    // Taken modulo 1000000 so the counter always fills six digits; 1041 ends the reply as
    // "001041".
    std::snprintf(text, sizeof text, "%02d%02d%04d%02d%02d%02d%06d", t.day, t.month, t.year, t.hour, t.minute,
                  t.second, static_cast<int>(number % 1000000));
    *reply = text;
    return kElemisOk;
}

// "04": hhmmss, the new time of the day nearest to the clock's, at most an hour away.
int32_t ElemisDevice::SetClock(const std::string& payload, std::string*)
{
    if (payload.size() != 6 || !AllDigits(payload))
        return kElemisBadTimeText;
    // The date part is arbitrary, because only the time of day is used.
    const DateTime wanted{1980, 1, 1, std::stoi(payload.substr(0, 2)), std::stoi(payload.substr(2, 2)),
                          std::stoi(payload.substr(4, 2))};
    if (wanted.hour > 23 || wanted.minute > 59 || wanted.second > 59)
        return kElemisBadTime;
    // The difference is wrapped into the nearest half day. With the printer at 23:50:00 (85800)
    // and a wanted time of 00:10:00 (600), shift is -85200, which becomes 1200, or 20 minutes
    // forward, and is accepted.
    int32_t shift = SecondOfDay(wanted) - SecondOfDay(FromTimeValue(PrinterTime()));
    if (shift > kSecondsPerDay / 2)
        shift -= kSecondsPerDay;
    else if (shift <= -kSecondsPerDay / 2)
        shift += kSecondsPerDay;
    if (shift > kMaxClockShift || shift < -kMaxClockShift)
        return kElemisClockShiftTooBig;
    // The offset builds up over calls, so the date can roll along with the time.
    m_state.clockOffset += shift;
    return kElemisOk;
}

// "01": the line number 1 to 5 and "0", then the text.
int32_t ElemisDevice::HeaderLine(const std::string& payload, std::string*)
{
    if (payload.size() < 2 || payload[0] < '1' || payload[0] > '5' || payload[1] != '0' ||
        payload.size() - 2 > kHeaderWidth)
        return kElemisBadHeader;
    m_state.header[payload[0] - '1'] = payload.substr(2);
    return kElemisOk;
}

int32_t ElemisDevice::Footer(const std::string& payload, std::string*)
{
    if (payload.size() > kHeaderWidth)
        return kElemisTooLong;
    m_state.footer = payload;
    return kElemisOk;
}

int32_t ElemisDevice::Drawer(const std::string& payload, std::string*)
{
    if (!payload.empty())
        return kElemisTooLong;
    ++m_state.drawerOpenings;
    return kElemisOk;
}

bool ElemisDevice::RateOf(char digit, int32_t* rate) const
{
    if (digit < '1' || digit > '9')
        return false;
    const size_t index = static_cast<size_t>(digit - '1');
    // The exempt letter is checked only in a 37-character table. Digit '1' maps to letter A, so
    // with 'E' at offset 36, digit '5' gives -1.
    if (m_options.vatTable.size() == 37 && m_options.vatTable[36] == static_cast<char>('A' + index)) {
        *rate = -1;
        return true;
    }
    const std::string field = m_options.vatTable.substr(index * 4, 4);
    // Only whole percents are accepted: "2300" gives 23, while "0550" is refused, and so is the
    // unused marker "9999", since 9999 % 100 is 99.
    if (!AllDigits(field) || std::stoi(field) % 100 != 0)
        return false;
    *rate = std::stoi(field) / 100;
    return true;
}

void ElemisDevice::PrintNumberAndTime(const std::string& label, int32_t number)
{
    const DateTime t = FromTimeValue(PrinterTime());
    char when[32];
    // The time has minute resolution and goes in the right column, with the label and number on
    // the left.
    std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
    m_roll.PrintColumns(label + " " + std::to_string(number), when);
}
