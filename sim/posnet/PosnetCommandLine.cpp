/*
 * Turns command-line texts into the simulated printer's settings and faults. ParsePosnetRates
 * reads a rate list, ApplyPosnetFault reads one fault text into a PosnetFaults or into a running
 * PosnetSimulator, and ParsePosnetArguments hands the Posnet-only options to ParseSimArguments
 * through a callback. Each function returns false and fills *error through Refuse on the first
 * wrong item.
 */
#include "sim/posnet/PosnetCommandLine.h"

#include <climits>
#include <cstdint>
#include <vector>

#include "sim/FaultText.h"
#include "sim/posnet/PosnetCommand.h"
#include "sim/posnet/PosnetSimulator.h"

bool ParsePosnetRates(const std::string& text, std::array<int32_t, kPosnetRateCount>* rates, std::string* error)
{
    // Items are applied to a copy, so a wrong item anywhere in the list leaves *rates as it was.
    std::array<int32_t, kPosnetRateCount> result = *rates;
    for (const std::string& item : SplitFields(text, ',')) {
        // An index is only taken from an item of at least three characters with "=" second: "B=8"
        // gives 1, while "G=5" gives 6 and "B8" gives -1, and both are refused.
        const int32_t index = item.size() >= 3 && item[1] == '=' ? item[0] - 'A' : -1;
        int32_t rate = kPosnetUnusedRate;
        if (index < 0 || index >= kPosnetRateCount)
            return Refuse(item, "expected a letter A-F, \"=\" and a rate", error);
        const std::string value = item.substr(2);
        // "-" leaves the rate at kPosnetUnusedRate, the same value the letter gets when it is not
        // used.
        if (value != "-" && !ParseCount(value, kPosnetUnusedRate, &rate))
            return Refuse(item, "a rate is 0-98, or 99 or \"-\" when the letter is not used", error);
        result[index] = rate;
    }
    *rates = result;
    return true;
}

bool ApplyPosnetFault(const std::string& text, PosnetFaults& faults, std::string* error)
{
    const std::vector<std::string> f = SplitText(text, ':');
    int32_t count = 0;
    int32_t code = 0;
    // ApplyLineFaultText gets the first try; only when it does not take the text is the "error"
    // form read.
    if (ApplyLineFaultText(f, faults)) {
        return true;
    } else if (f[0] == "error" && f.size() == 4 && !f[1].empty() && ParseCount(f[2], INT32_MAX, &count) &&
               count > 0 && ParseCount(f[3], 255, &code)) {
        faults.FailCommand(f[1], count, code);
    } else {
        return Refuse(text, "unknown fault (silence[:N], error:CMD:K:CODE, garbage[:HEX], disconnect:K, lose-byte)",
                      error);
    }
    return true;
}

bool ApplyPosnetFault(const std::string& text, PosnetSimulator& simulator, std::string* error)
{
    bool applied = false;
    // The fault is applied inside WithFaults; the lambda's result is carried out through the
    // captured flag.
    simulator.WithFaults([&](PosnetFaults& faults) { applied = ApplyPosnetFault(text, faults, error); });
    return applied;
}

bool ParsePosnetArguments(const std::vector<std::string>& arguments, PosnetSimSettings* settings, std::string* error)
{
    PosnetSimOptions& options = settings->options;
    // ParseSimArguments calls this for an option and its value; a false result together with
    // *error ends the parse.
    const auto takeValue = [&options](const std::string& option, const std::string& value, std::string* error) {
        if (option == "--id") {
            options.identification = value;
            return true;
        }
        if (option == "--receipt")
            return ParseCount(value, INT32_MAX, &options.lastReceiptNumber) ||
                   Refuse(option + " " + value, "takes a number", error);
        if (option == "--vat")
            return ParsePosnetRates(value, &options.vatRates, error);
        return Refuse(option + " " + value, "unknown option", error);
    };
    return ParseSimArguments(arguments, settings, nullptr, takeValue, error);
}
