/*
 * Turns the tpline subcommand's arguments into TpLineSimSettings and applies --fail texts to a
 * running simulator. ParseSimArguments drives the parsing and calls takeValue for the options that
 * are specific to this printer: identification, clock and rates. Fault texts are split on ':'.
 * paper-out and read-only set device-state flags, the generic line faults are tried next, and the
 * per-command faults come last. Wrong input is reported through Refuse along with the offending
 * text.
 */
#include "sim/FaultText.h"
#include "sim/tpline/TpLineCommandLine.h"

#include <cstdint>
#include <vector>

#include "sim/StillClock.h"
#include "sim/tpline/TpLineSimulator.h"
#include "sim/tpline/TpLineStatus.h"

namespace {

// The code must be exactly two hex digits, which become one byte: "09" gives 0x09, while "9" or
// "009" is refused.
bool ParseCode(const std::string& text, uint8_t* code)
{
    std::string byte;
    if (text.size() != 2 || !ParseHex(text, &byte))
        return false;
    *code = static_cast<uint8_t>(byte[0]);
    return true;
}

// The faults that act on one command: error:CODE:K:STATUS and reply:CODE:K:HEX.
bool ApplyCommandFault(const std::vector<std::string>& f, TpLineFaults& faults)
{
    uint8_t code = 0;
    int32_t occurrence = 0, status = 0;
    std::string bytes;
    // mute has three fields, and the occurrence counts from 1, so the first frame of the command
    // is K = 1.
    if (f[0] == "mute" && f.size() == 3 && ParseCode(f[1], &code) && ParseCount(f[2], INT32_MAX, &occurrence) &&
        occurrence > 0) {
        faults.MuteCommand(code, occurrence);
        return true;
    }
    // error and reply both need exactly four fields and an occurrence of at least 1.
    if (f.size() != 4 || !ParseCode(f[1], &code) || !ParseCount(f[2], INT32_MAX, &occurrence) || occurrence < 1)
        return false;
    // STATUS is decimal from 1 to 255; zero is refused.
    if (f[0] == "error" && ParseCount(f[3], 255, &status) && status > 0)
        faults.FailCommand(code, occurrence, static_cast<uint8_t>(status));
    else if (f[0] == "reply" && ParseHex(f[3], &bytes))
        faults.ReplaceReply(code, occurrence, bytes);
    else
        return false;
    return true;
}

bool ApplyLineFault(const std::vector<std::string>& f, TpLineFaults& faults)
{
    // The shared parser gets the text first, and the command faults are tried only when it does
    // not accept the text.
    return ApplyLineFaultText(f, faults) || ApplyCommandFault(f, faults);
}

}  // namespace

const char kTpLineUsage[] =
    "usage: fiscal-sim tpline [--link PATH] [--log FILE] [--roll FILE] [--vat A=23,B=8,...|builtin]\n"
    "                         [--id TEXT] [--clock TIME] [--fail FAULT]... [--ctty]\n"
    "  --link PATH    a symbolic link to the terminal (e.g. $WINEPREFIX/dosdevices/com5)\n"
    "  --log FILE     the wire log, written at the end (\"> \" received, \"< \" sent)\n"
    "  --roll FILE    the paper roll in UTF-8, written as it is printed\n"
    "  --vat RATES    rate record 1, groups A-F: 0-99 percent or - when not used;\n"
    "                 builtin: record 0 (A 22, B 7, C 12, D 17, E 0)\n"
    "  --id TEXT      the identification (at most 10 characters)\n"
    "  --clock TIME   YYYYMMDDhhmmss: the printer's clock stands still at this local time\n"
    "  --fail FAULT   silence | silence:N | mute:CODE:K | error:CODE:K:STATUS | garbage[:HEX] |\n"
    "                 disconnect:K | lose-byte | reply:CODE:K:HEX | paper-out | read-only\n"
    "                 (CODE is the command in hex: 09, 36)\n"
    "  --ctty         make the terminal our controlling one (for Wine; needs a new session)\n"
    "Ends on SIGINT, SIGTERM, or the end of standard input when that is a pipe or terminal.\n";

bool ParseTpLineArguments(const std::vector<std::string>& arguments, TpLineSimSettings* settings, std::string* error)
{
    TpLineSimOptions& options = settings->options;
    // Only --id, --clock and --vat take a value here; any other option that reaches this lambda is
    // refused.
    const auto takeValue = [&options](const std::string& option, const std::string& value, std::string* error) {
        if (option == "--id") {
            options.identification = value;
            return true;
        }
        if (option == "--clock")
            return ParseTpLineSimClock(value, &options, error);
        if (option == "--vat")
            return ParseTpLineRates(value, &options, error);
        return Refuse(option + " " + value, "unknown option", error);
    };
    return ParseSimArguments(arguments, settings, nullptr, takeValue, error);
}

bool ParseTpLineRates(const std::string& text, TpLineSimOptions* options, std::string* error)
{
    // builtin selects record 0 and leaves the rates already parsed as they were.
    if (text == "builtin") {
        options->builtIn = true;
        return true;
    }
    // Work starts from a copy of the current rates, so groups not named keep their values and a
    // bad item leaves options unchanged. For example, "A=23,E=-" sets A to 23 and marks E unused.
    TpLineRates rates = options->rates;
    for (const std::string& item : SplitText(text, ',')) {
        // An item shorter than three bytes or without '=' second gets group -1 and is refused; so
        // does any letter outside the first kTpLineSimGroups.
        const int32_t group = item.size() >= 3 && item[1] == '=' ? item[0] - 'A' : -1;
        int32_t rate = kTpLineSimUnused;
        if (group < 0 || group >= kTpLineSimGroups)
            return Refuse(item, "expected a letter A-F, \"=\" and a rate", error);
        // For "-" the rate stays kTpLineSimUnused; otherwise it must parse as 0-99.
        if (item.substr(2) != "-" && !ParseCount(item.substr(2), 99, &rate))
            return Refuse(item, "a rate is 0-99, or \"-\" for a group not used", error);
        rates[group] = rate;
    }
    options->rates = rates;
    // Explicit rates switch builtin off, so the last --vat on the line decides which record is
    // current.
    options->builtIn = false;
    return true;
}

bool ParseTpLineSimClock(const std::string& text, TpLineSimOptions* options, std::string* error)
{
    return ParseStillClock(text, &options->hostNow) || Refuse(text, "expected YYYYMMDDhhmmss of a real moment", error);
}

bool ApplyTpLineFault(const std::string& text, TpLineSimulator& simulator, std::string* error)
{
    if (text == "paper-out" || text == "read-only") {
        // These two are flags in the device state, not line faults, so they are set through
        // WithState.
        simulator.WithState(
            [&text](TpLineDeviceState& state) { (text == "paper-out" ? state.paperOut : state.readOnly) = true; });
        return true;
    }
    bool applied = false;
    // The parse result is carried out of the lambda through applied.
    simulator.WithFaults([&](TpLineFaults& faults) { applied = ApplyLineFault(SplitText(text, ':'), faults); });
    return applied || Refuse(text,
                             "unknown fault (silence[:N], mute:CODE:K, error:CODE:K:STATUS, garbage[:HEX], "
                             "disconnect:K, lose-byte, reply:CODE:K:HEX, paper-out, read-only)",
                             error);
}
