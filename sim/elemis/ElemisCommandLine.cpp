/*
 * Reads the elemis family's options into ElemisSimSettings and turns fault texts into changes on
 * an ElemisSimulator. ParseElemisArguments hands each option and its value to ApplyOption, which
 * sets the access code, the last document number, a still clock, or the 37-character rate table.
 * SetRate edits that table one "L=value" item at a time. ApplyElemisFault offers a fault first to
 * the shared line-fault reader, then to the command faults, and handles busy and paper-out itself.
 */
#include "sim/FaultText.h"
#include "sim/elemis/ElemisCommandLine.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "sim/StillClock.h"
#include "sim/SimAmount.h"

namespace {

// The nine 4-character rate fields fill offsets 0 to 35 (9 x 4), so offset 36 holds the exempt
// letter or a space.
constexpr size_t kExemptAt = 36;

// One "L=value" item into table.
bool SetRate(const std::string& item, std::string& table)
{
    // Maps letter 'A' to 0 through 'I' to 8. An item shorter than 3 characters or without '='
    // second gets -1 and is refused. For example, "B=8" gives index 1 and value "8".
    const int32_t index = item.size() >= 3 && item[1] == '=' ? item[0] - 'A' : -1;
    if (index < 0 || index > 8)
        return false;
    const std::string value = item.substr(2);
    int64_t hundredths = 0;
    char field[8];
    // "zw" only marks the letter as exempt and leaves its 4-digit field unchanged.
    if (value == "zw") {
        table[kExemptAt] = item[0];
        return true;
    }
    if (value == "-")
        hundredths = 9999;
    else if (!ParseScaled(value, 2, 2, &hundredths))
        return false;
    // Writes the value as four zero-padded digits into the letter's field at index*4; for B that
    // is offsets 4 to 7.
    std::snprintf(field, sizeof field, "%04d", static_cast<int>(hundredths));
    table.replace(static_cast<size_t>(index) * 4, 4, field);
    // Giving a rate to the exempt letter clears the exemption, so the later item wins: "E=zw,E=5"
    // leaves E with a rate and no exempt letter.
    if (table[kExemptAt] == item[0])
        table[kExemptAt] = ' ';
    return true;
}

bool ApplyCommandFault(const std::vector<std::string>& f, ElemisSimulator& simulator)
{
    int32_t count = 0, number = 0;
    std::string bytes;
    // f is {kind, two-character command code, K of at least 1, NUM or HEX}. NUM may be at most 99.
    if (f.size() != 4 || f[1].size() != 2 || !ParseCount(f[2], INT32_MAX, &count) || count == 0)
        return false;
    if (f[0] == "error" && ParseCount(f[3], 99, &number))
        simulator.WithFaults([&](ElemisFaults& faults) { faults.FailCommand(f[1], count, number); });
    else if (f[0] == "reply" && ParseHex(f[3], &bytes))
        simulator.WithFaults([&](ElemisFaults& faults) { faults.ReplaceReply(f[1], count, bytes); });
    else
        return false;
    return true;
}

}  // namespace

bool ParseElemisRates(const std::string& text, std::string* table, std::string* error)
{
    // Works on a copy and commits only after every item passes, so a bad item leaves *table as it
    // was.
    std::string result = *table;
    for (const std::string& item : SplitText(text, ','))
        if (!SetRate(item, result))
            return Refuse(item, "expected a letter A-I, \"=\" and 0-99.99, \"zw\" or \"-\"", error);
    *table = result;
    return true;
}

bool ApplyElemisFault(const std::string& text, ElemisSimulator& simulator, std::string* error)
{
    const std::vector<std::string> f = SplitText(text, ':');
    int32_t count = 0;
    bool line = false;
    // The shared line faults are tried first, inside WithFaults. line records whether the text was
    // one of them.
    simulator.WithFaults([&](ElemisFaults& faults) { line = ApplyLineFaultText(f, faults); });
    // A malformed error or reply text falls through to the Refuse at the end with the full list.
    if (line || ((f[0] == "error" || f[0] == "reply") && ApplyCommandFault(f, simulator)))
        return true;
    // "busy:N" needs exactly one count; "paper-out" takes no argument.
    if (f[0] == "busy" && f.size() == 2 && ParseCount(f[1], INT32_MAX, &count))
        simulator.BusyFor(count);
    else if (f[0] == "paper-out" && f.size() == 1)
        simulator.SetPaperOut(true);
    else
        return Refuse(text,
                      "unknown fault (silence[:N], error:CODE:K:NUM, reply:CODE:K:HEX, garbage[:HEX], "
                      "disconnect:K, lose-byte, busy:N, paper-out)",
                      error);
    return true;
}

const char kElemisUsage[] =
    "usage: fiscal-sim elemis [--link PATH] [--log FILE] [--roll FILE] [--vat A=23,E=zw,...]\n"
    "                         [--code TEXT] [--document N] [--clock TIME] [--fail FAULT]...\n"
    "                         [--ctty]   (and the line options of every family)\n"
    "  --link PATH    a symbolic link to the terminal (e.g. $WINEPREFIX/dosdevices/com5)\n"
    "  --log FILE     the wire log, written at the end (\"> \" received, \"< \" sent)\n"
    "  --roll FILE    the paper roll in UTF-8, written as it is printed\n"
    "  --vat RATES    letters A-I: 0-99.99 percent, zw for the exempt one, - when not used\n"
    "  --code TEXT    the cashier's access code (7305)\n"
    "  --document N   the number of the last document printed\n"
    "  --clock YYYYMMDDhhmmss  the printer's clock stands still at this local time\n"
    "  --fail FAULT   silence | silence:N | error:CODE:K:NUM | reply:CODE:K:HEX | garbage[:HEX] |\n"
    "                 disconnect:K | lose-byte | busy:N | paper-out\n"
    "  --ctty         make the terminal our controlling one (for Wine; needs a new session)\n"
    "Ends on SIGINT, SIGTERM, or the end of standard input when that is a pipe or terminal.\n";

namespace {

// One option with its value; false with *error for a wrong one.
bool ApplyOption(const std::string& option, const std::string& value, ElemisSimSettings* settings,
                 std::string* error)
{
    int32_t number = 0;
    // An --document or --clock value that fails its check falls through to Refuse. --vat reports
    // its own item error instead.
    if (option == "--code")
        settings->options.accessCode = value;
    else if (option == "--document" && ParseCount(value, 999999, &number))
        settings->options.lastDocument = number;
    else if (option == "--clock" && ParseStillClock(value, &settings->options.hostNow))
        return true;
    else if (option == "--vat")
        return ParseElemisRates(value, &settings->options.vatTable, error);
    else
        return Refuse(option + " " + value, "unknown option or wrong value", error);
    return true;
}

}  // namespace

bool ParseElemisArguments(const std::vector<std::string>& arguments, ElemisSimSettings* settings, std::string* error)
{
    return ParseSimArguments(arguments, settings, nullptr,
                             [settings](const std::string& option, const std::string& value, std::string* error) {
                                 return ApplyOption(option, value, settings, error);
                             },
                             error);
}
