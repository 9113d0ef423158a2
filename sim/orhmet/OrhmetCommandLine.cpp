/*
 * Turns command-line text into the settings of the simulated Orhmet printer: its VAT table, its
 * flags and options, and fault descriptions applied to a running simulator. ParseOrhmetArguments
 * hands each option to ParseSimArguments through two lambdas, one for flags and one for options
 * that take a value, and --vat goes on to ParseOrhmetRates. Bad input is reported through Refuse,
 * which is given the offending text and a message.
 */
#include "sim/FaultText.h"
#include "sim/orhmet/OrhmetCommandLine.h"

#include <climits>
#include <cstdint>
#include <vector>

#include "sim/SimAmount.h"

namespace {

// An error code is 'I' or 'D' followed by one uppercase hex digit, as in "D4"; a lowercase digit
// is refused.
bool IsCode(const std::string& text)
{
    const std::string digits = "0123456789ABCDEF";
    return text.size() == 2 && (text[0] == 'I' || text[0] == 'D') && digits.find(text[1]) != std::string::npos;
}

}  // namespace

bool ParseOrhmetRates(const std::string& text, OrhmetSimOptions* options, std::string* error)
{
    // The work is done on a copy, so a bad item leaves options->rates untouched; letters not named
    // keep the rates they had.
    auto rates = options->rates;
    for (const std::string& item : SplitText(text, ',')) {
        // "B=8" gives index 1, while an item shorter than three characters or without '=' second
        // gets -1 and is refused.
        const int32_t index = item.size() >= 3 && item[1] == '=' ? item[0] - 'A' : -1;
        int64_t rate = kOrhmetUnusedRate;
        if (index < 0 || index >= kOrhmetRateGroups)
            return Refuse(item, "expected a letter A-G, \"=\" and a rate", error);
        const std::string value = item.substr(2);
        // Rates are compared in hundredths of a percent: 98.99 (9899) passes and 99 (9900) is
        // refused, while "-" keeps kOrhmetUnusedRate.
        if (value != "-" && (!ParseScaled(value, 2, 2, &rate) || rate >= 9900))
            return Refuse(item, "a rate is 0-98.99, or \"-\" when the letter is not used", error);
        rates[index] = static_cast<int32_t>(rate);
    }
    options->rates = rates;
    return true;
}

bool ApplyOrhmetFault(const std::string& text, OrhmetSimulator& simulator, std::string* error)
{
    const std::vector<std::string> f = SplitText(text, ':');
    int32_t count = 0;
    std::string bytes;
    bool line = false;
    // The line faults shared with other printers are tried first, and the Orhmet forms are parsed
    // only when none of those matches.
    simulator.WithFaults([&](OrhmetFaults& faults) { line = ApplyLineFaultText(f, faults); });
    if (line)
        return true;
    // error and reply both need a two-character command and a count above zero, then a code as
    // IsCode takes it or bytes in hex; expire acts on the simulator at once instead of waiting for
    // a counted command.
    if (f[0] == "error" && f.size() == 4 && f[1].size() == 2 && ParseCount(f[2], INT32_MAX, &count) && count > 0 &&
             IsCode(f[3]))
        simulator.WithFaults([&](OrhmetFaults& faults) { faults.FailCommand(f[1], count, f[3]); });
    else if (f[0] == "reply" && f.size() == 4 && f[1].size() == 2 && ParseCount(f[2], INT32_MAX, &count) && count > 0 &&
             ParseHex(f[3], &bytes))
        simulator.WithFaults([&](OrhmetFaults& faults) { faults.ReplaceReply(f[1], count, bytes); });
    else if (f[0] == "expire" && f.size() == 1)
        simulator.ExpireTransaction();
    else
        return Refuse(text,
                      "unknown fault (silence[:N], error:CMD:K:CODE, reply:CMD:K:HEX, garbage[:HEX], disconnect:K, "
                      "lose-byte, expire)",
                      error);
    return true;
}

const char kOrhmetUsage[] =
    "usage: fiscal-sim orhmet [--link PATH] [--log FILE] [--roll FILE] [--model DF-2|DF-3]\n"
    "                         [--code-page latin2|mazovia] [--vat A=23,B=8,...] [--id TEXT]\n"
    "                         [--number TEXT] [--report-due] [--paper-out] [--fail FAULT]... [--ctty]\n"
    "  --link PATH    a symbolic link to the terminal (e.g. $WINEPREFIX/dosdevices/com5)\n"
    "  --log FILE     the wire log, written at the end (\"> \" received, \"< \" sent)\n"
    "  --roll FILE    the paper roll in UTF-8, written as it is printed\n"
    "  --model        DF-2 (names of 18, \"P5\", \"P2\"; the default) or DF-3 (40, \"L1\", \"P8\")\n"
    "  --code-page    what \"K3\" answers: latin2 (\"L\") or mazovia (the default)\n"
    "  --vat RATES    letters A-G: 0-98.99 percent, or - when not used\n"
    "  --id, --number the identification and printer number of \"B1\" (10 characters each)\n"
    "  --report-due   yesterday's daily report is missing: receipts are refused (DA)\n"
    "  --paper-out    the mechanism is blocked: payments and reports are refused (D7)\n"
    "  --fail FAULT   silence | silence:N | error:CMD:K:CODE | reply:CMD:K:HEX | garbage[:HEX]\n"
    "                 | disconnect:K | lose-byte | expire (the open receipt times out: D4)\n";

bool ParseOrhmetArguments(const std::vector<std::string>& arguments, OrhmetSimSettings* settings, std::string* error)
{
    OrhmetSimOptions& options = settings->options;
    // Reports whether the option is a known flag and sets it if so; with |=, repeating a flag
    // keeps it on.
    const auto takeFlag = [&options](const std::string& option) {
        options.reportDue |= option == "--report-due";
        options.paperOut |= option == "--paper-out";
        return option == "--report-due" || option == "--paper-out";
    };
    // --id and --number are taken as given, while --model and --code-page accept only the listed
    // values, so "--model DF-4" is refused as unknown.
    const auto takeValue = [&options](const std::string& option, const std::string& value, std::string* error) {
        if (option == "--id")
            options.identification = value;
        else if (option == "--number")
            options.number = value;
        else if (option == "--model" && (value == "DF-2" || value == "DF-3"))
            options.df3 = value == "DF-3";
        else if (option == "--code-page" && (value == "latin2" || value == "mazovia"))
            options.latin2 = value == "latin2";
        else if (option == "--vat")
            return ParseOrhmetRates(value, &options, error);
        else
            return Refuse(option + " " + value, "unknown option or value", error);
        return true;
    };
    return ParseSimArguments(arguments, settings, takeFlag, takeValue, error);
}
