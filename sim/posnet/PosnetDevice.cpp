/*
 * Models the printer's memory and the commands that change it, apart from receipts and reports.
 * Execute looks the parsed command up in kRoutes. The first route whose key matches runs its
 * handler, so the order of the table decides. The outcome is then stored as the status byte and
 * last error that ENQ and "#s" report. The printer's clock is kept as an offset from the host
 * clock, so it keeps running after "$c" sets it.
 */
#include "sim/posnet/PosnetDevice.h"

#include <cstdio>
#include <ctime>

#include "core/DateTime.h"
#include "sim/SimAmount.h"
#include "sim/posnet/PosnetErrors.h"
#include "sim/posnet/PosnetWire.h"

// Keys with a parameter come before a bare name that could also match them.
const PosnetDevice::Route PosnetDevice::kRoutes[] = {
    {"#e", &PosnetDevice::OnPreamble},
    {"#s", &PosnetDevice::OnStatusQuery},
    {"#c", &PosnetDevice::OnClockQuery},
    {"$c", &PosnetDevice::OnSetClock},
    {"1$d", &PosnetDevice::OnDrawer},
    {"2$d", &PosnetDevice::OnDisplay},
    {"6$d", &PosnetDevice::OnDeposit},
    {"0#r", &PosnetDevice::OnDailyReport},
    {"#o", &PosnetDevice::OnPeriodicReport},
    {"$h", &PosnetDevice::OnBeginReceipt},
    {"$l", &PosnetDevice::OnLine},
    {"$e", &PosnetDevice::OnEndReceipt},
    {"$x", &PosnetDevice::OnEndWithPackaging},
    {"$y", &PosnetDevice::OnEndWithDocumentNumber},
};

PosnetDevice::PosnetDevice(const PosnetSimOptions& options, PaperRoll& roll)
    : m_identification(options.identification), m_hostNow(options.hostNow), m_roll(roll)
{
    m_state.vatRates = options.vatRates;
    m_state.lastReceiptNumber = options.lastReceiptNumber;
    m_state.status = kPosnetStatusOk;
}

int32_t PosnetDevice::Execute(const PosnetCommand& command, std::string* reply)
{
    reply->clear();
    // A command that matches no route is refused as kPosnetUnknownCommand.
    int32_t code = kPosnetUnknownCommand;
    for (const Route& route : kRoutes) {
        if (command.Matches(route.key)) {
            code = (this->*route.handler)(command, reply);
            break;
        }
    }
    if (code != kPosnetNoError) {
        // A refused command sends no reply frame, even when its handler had started one.
        reply->clear();
        Reject(code);
        return code;
    }
    // Success resets the status to OK and the last error to 0, so a later "#s" reports code 0.
    m_state.status = kPosnetStatusOk;
    m_state.lastError = 0;
    return kPosnetNoError;
}

void PosnetDevice::Reject(int32_t code)
{
    m_state.status = kPosnetStatusFailed;
    m_state.lastError = code;
}

int64_t PosnetDevice::HostTime() const
{
    // When options.hostNow is set, it takes the place of the system clock.
    return m_hostNow ? m_hostNow() : static_cast<int64_t>(std::time(nullptr));
}

int64_t PosnetDevice::PrinterTime() const { return HostTime() + m_state.clockOffset; }

int32_t PosnetDevice::OnPreamble(const PosnetCommand&, std::string*) { return kPosnetNoError; }

// "1#X" code ";" open "/" rate A.."/" rate F "/" receipt "/" cash "/" 7 x "0/" identification
int32_t PosnetDevice::OnStatusQuery(const PosnetCommand&, std::string* reply)
{
    // With the default rates {23, 8, 5, 0, 99, 99}, after a success and with no receipt open, this
    // begins "1#X0;0/23.00/08.00/05.00/00.00/99.00/99.00/".
    std::string payload = "1#X" + std::to_string(m_state.lastError) + ";" + (m_state.receipt.open ? "1" : "0") + "/";
    for (const int32_t rate : m_state.vatRates) {
        char field[16];
        std::snprintf(field, sizeof field, "%02d.00/", static_cast<int>(rate));
        payload += field;
    }
    payload += std::to_string(m_state.lastReceiptNumber) + "/" + FormatScaled(m_state.cashTotal, 2) + "/";
    for (int i = 0; i < 7; ++i)
        payload += "0/";
    payload += m_identification;
    *reply = posnet_wire::ReplyFrame(payload);
    return kPosnetNoError;
}

int32_t PosnetDevice::OnClockQuery(const PosnetCommand&, std::string* reply)
{
    const DateTime now = FromTimeValue(PrinterTime());
    char payload[40];
    std::snprintf(payload, sizeof payload, "1#C%02d;%02d;%02d;%02d;%02d;%02d", now.year % 100, now.month, now.day,
                  now.hour, now.minute, now.second);
    *reply = posnet_wire::ReplyFrame(payload);
    return kPosnetNoError;
}

// yy;mm;dd;hh;mm;ss$c, a year below 90 meaning 2000 onwards.
int32_t PosnetDevice::OnSetClock(const PosnetCommand& command, std::string*)
{
    if (command.params.size() != 6 || !command.text.empty())
        return kPosnetParameterCount;
    int32_t f[6];
    for (size_t i = 0; i < 6; ++i) {
        if (!command.Number(i, &f[i]))
            return kPosnetBadData;
    }
    DateTime moment;
    // For example, 24 becomes 2024 and 95 becomes 1995.
    moment.year = f[0] < 90 ? 2000 + f[0] : 1900 + f[0];
    moment.month = f[1];
    moment.day = f[2];
    moment.hour = f[3];
    moment.minute = f[4];
    moment.second = f[5];
    // A field out of its range would roll over; the device refuses it instead.
    const int64_t value = ToTimeValue(moment);
    // A negative time value is refused as well.
    if (value < 0 || Normalized(moment) != moment)
        return kPosnetBadData;
    // Only the difference from host time is kept, and PrinterTime adds it back to the current host
    // time.
    m_state.clockOffset = value - HostTime();
    return kPosnetNoError;
}

int32_t PosnetDevice::OnDrawer(const PosnetCommand& command, std::string*)
{
    // The drawer command takes exactly one parameter and no text; it only counts the opening.
    if (command.params.size() != 1 || !command.text.empty())
        return kPosnetParameterCount;
    ++m_state.drawerOpenings;
    return kPosnetNoError;
}

// "2$d" FF text: FF clears the display before the text.
int32_t PosnetDevice::OnDisplay(const PosnetCommand& command, std::string*)
{
    if (command.params.size() != 1)
        return kPosnetParameterCount;
    std::string text = command.text;
    // Only one leading FF is removed; any FF after it stays in the stored text.
    if (!text.empty() && text[0] == '\x0C')
        text.erase(0, 1);
    m_state.displayText = text;
    return kPosnetNoError;
}
