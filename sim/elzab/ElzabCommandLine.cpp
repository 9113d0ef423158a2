/*
 * Turns the Elzab simulator's command-line texts into settings and live faults.
 * ParseElzabArguments passes each option to ApplyFlag or ApplyValue through ParseSimArguments. A
 * --vat value goes through ParseElzabRates, which edits a copy and writes it back only when every
 * item parsed. ApplyElzabFault first offers the text to the shared line faults and otherwise
 * handles the Elzab-only forms. Fault entries change only inside WithFaults; paper-out goes
 * through the simulator's own setter.
 */
#include "sim/FaultText.h"
#include "sim/elzab/ElzabCommandLine.h"

#include <climits>
#include <cstdint>
#include <vector>

#include "sim/StillClock.h"

namespace {

// One character as it is, or its code as two hex digits.
bool ParseCommand(const std::string& text, char* command)
{
    std::string bytes;
    // A single character is the command itself, so "C" is 'C' and "6" is the character '6'. A
    // longer text must be hex for exactly one byte, so "06" is byte 0x06.
    if (text.size() == 1)
        bytes = text;
    else if (!ParseHex(text, &bytes) || bytes.size() != 1)
        return false;
    *command = bytes[0];
    return true;
}

// "23", "5.5", "0.25": hundredths of a percent below 100.
bool ParseRate(const std::string& text, int32_t* hundredths)
{
    const size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    int32_t units = 0, parts = 0;
    // The whole part is parsed with 99 as its bound, and the fraction may have at most two digits.
    // A point with nothing after it fails.
    if (!ParseCount(whole, 99, &units) || fraction.size() > 2 || (point != std::string::npos && fraction.empty()))
        return false;
    // Padding to two digits turns "5.5" into 5 units and 50 parts, which is 550 hundredths. "0.25"
    // gives 25 and "23" gives 2300.
    fraction.resize(2, '0');
    if (!ParseCount(fraction, 99, &parts))
        return false;
    *hundredths = units * 100 + parts;
    return true;
}

}  // namespace

bool ParseElzabRates(const std::string& text, ElzabSimOptions* options, std::string* error)
{
    // A letter's position in this text is its rates index: A-D are 0-3, F is 4 and G is 5.
    static const std::string kGroups = "ABCDFG";
    ElzabSimOptions result = *options;
    for (const std::string& item : SplitText(text, ',')) {
        // An item must be a group letter, '=' and at least one more character.
        const size_t index = item.size() >= 3 && item[1] == '=' ? kGroups.find(item[0]) : std::string::npos;
        if (index == std::string::npos)
            return Refuse(item, "expected a group A-D, F or G, \"=\" and a rate", error);
        const std::string value = item.substr(2);
        // A value of "-" keeps the unused marker, so the group is reported as unused.
        int32_t rate = kElzabUnusedRate;
        if (value != "-" && !ParseRate(value, &rate))
            return Refuse(item, "a rate is 0-99.99 percent, or \"-\" when the group is not used", error);
        result.rates[index] = rate;
    }
    *options = result;
    return true;
}

bool ApplyElzabFault(const std::string& text, ElzabSimulator& simulator, std::string* error)
{
    const std::vector<std::string> f = SplitText(text, ':');
    int32_t count = 0;
    char command = 0;
    std::string bytes;
    bool line = false;
    auto with = [&simulator](const std::function<void(ElzabFaults&)>& apply) { simulator.WithFaults(apply); };
    // Line faults get the text first. When they accept it, none of the Elzab-only forms below is
    // tried.
    with([&](ElzabFaults& faults) { line = ApplyLineFaultText(f, faults); });
    if (line) {
        return true;
    } else if (f[0] == "error" && f.size() == 4 && ParseCommand(f[1], &command) && ParseCount(f[2], INT32_MAX, &count) &&
               count > 0 && ParseHex(f[3], &bytes) && bytes.size() == 2) {
        // Two hex bytes become one status, S1 as the high byte: "0120" gives 0x0120.
        const int32_t status = static_cast<unsigned char>(bytes[0]) << 8 | static_cast<unsigned char>(bytes[1]);
        with([=](ElzabFaults& faults) { faults.FailCommand(command, count, status); });
    } else if (f[0] == "reply" && f.size() == 4 && ParseCommand(f[1], &command) && ParseCount(f[2], INT32_MAX, &count) &&
               count > 0 && ParseHex(f[3], &bytes)) {
        with([&](ElzabFaults& faults) { faults.ReplaceReply(command, count, bytes); });
    } else if (f[0] == "paper-out" && f.size() == 2 && ParseCount(f[1], INT32_MAX, &count) && count > 0) {
        // paper-out is a simulator setting rather than a fault entry, so it is set outside
        // WithFaults.
        simulator.PaperOutAtLine(count);
    } else {
        return Refuse(text,
                      "unknown fault (silence[:N], error:CMD:K:S1S2, garbage[:HEX], disconnect:K, lose-byte, "
                      "reply:CMD:K:HEX, paper-out:K)",
                      error);
    }
    return true;
}

const char kElzabUsage[] =
    "usage: fiscal-sim elzab [--link PATH] [--log FILE] [--roll FILE] [--vat A=23,B=8,F=5.5,...]\n"
    "                        [--basic-vat] [--id TEXT] [--receipt N] [--busy N] [--no-display]\n"
    "                        [--paper-out] [--stale-report] [--clock TIME] [--fail FAULT]... [--ctty]\n"
    "  --link PATH    a symbolic link to the terminal (e.g. $WINEPREFIX/dosdevices/com5)\n"
    "  --log FILE     the wire log, written at the end (\"> \" received, \"< \" sent)\n"
    "  --roll FILE    the paper roll in UTF-8, written as it is printed\n"
    "  --vat RATES    groups A-D, F (06), G (07): 0-99.99 percent, - when not used\n"
    "  --basic-vat    protocol variant 2: the 4-byte table of whole percents\n"
    "  --id TEXT      the identification (11 characters)\n"
    "  --receipt N    the number of the last receipt printed\n"
    "  --busy N       the first N readiness polls are answered busy\n"
    "  --no-display, --paper-out, --stale-report   the printer's conditions\n"
    "  --clock TIME   YYYYMMDDhhmmss: the printer's clock stands still at this local time\n"
    "  --fail FAULT   silence | silence:N | error:CMD:K:S1S2 | garbage[:HEX] | disconnect:K\n"
    "                 | lose-byte | reply:CMD:K:HEX | paper-out:K\n"
    "  --ctty         make the terminal our controlling one (for Wine; needs a new session)\n"
    "Ends on SIGINT, SIGTERM, or the end of standard input when that is a pipe or terminal.\n";

namespace {

bool ApplyFlag(const std::string& option, ElzabSimSettings* settings)
{
    ElzabSimOptions& o = settings->options;
    // Maps the three flags that switch something on to their fields; --no-display is the one flag
    // that switches something off.
    bool* flag = option == "--basic-vat"      ? &o.basicTable
                 : option == "--paper-out"    ? &o.paperOut
                 : option == "--stale-report" ? &o.staleDailyReport
                                              : nullptr;
    if (flag)
        *flag = true;
    else if (option == "--no-display")
        o.displayPresent = false;
    // True only for one of the four flag names.
    return flag || option == "--no-display";
}

bool ApplyValue(const std::string& option, const std::string& value, ElzabSimSettings* settings, std::string* error)
{
    int32_t count = 0;
    if (option == "--vat")
        return ParseElzabRates(value, &settings->options, error);
    if (option == "--id") {
        settings->options.identification = value;
        return true;
    }
    // A --clock value that ParseStillClock rejects falls through to the refusal at the end.
    if (option == "--clock" && ParseStillClock(value, &settings->options.hostNow))
        return true;
    // The receipt number is bounded by 0xFFFF, which fits the two bytes the device's 'f' query
    // sends. Busy polls may go up to INT32_MAX.
    if ((option == "--receipt" && ParseCount(value, 0xFFFF, &count)) ||
        (option == "--busy" && ParseCount(value, INT32_MAX, &count))) {
        (option == "--receipt" ? settings->options.lastReceiptNumber : settings->options.busyPolls) = count;
        return true;
    }
    // Also reached by any option name this function does not know.
    return Refuse(option + " " + value, "unknown option, or not a number in range", error);
}

}  // namespace

bool ParseElzabArguments(const std::vector<std::string>& arguments, ElzabSimSettings* settings, std::string* error)
{
    return ParseSimArguments(
        arguments, settings, [settings](const std::string& option) { return ApplyFlag(option, settings); },
        [settings](const std::string& option, const std::string& value, std::string* error) {
            return ApplyValue(option, value, settings, error);
        },
        error);
}
