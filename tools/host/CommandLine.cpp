/*
 * Turns fiscal-host's arguments into a HostOptions and checks them against the command table that
 * Commands.h exposes. ParseCommandLine walks the arguments once. Options go through IsValueOption
 * and ApplyOption, and the first bare word becomes the command. CheckCommand then compares the
 * argument count and the receipt-only options with that command's CommandSpec. UsageText builds
 * its command list from the same table, so a command added there is both accepted here and listed
 * in the help.
 */
#include "CommandLine.h"

#include "Commands.h"

namespace {

// Accepts an optional leading minus and one to nine decimal digits, so the value always fits an
// int32_t and std::stol cannot throw. "", "-", "+5", "1.5" and "1234567890" are refused; "-12"
// gives digitsFrom 1 and value -12.
bool ParseWhole(const std::string& text, int32_t* value)
{
    const size_t digitsFrom = !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() == digitsFrom || text.size() - digitsFrom > 9 ||
        text.find_first_not_of("0123456789", digitsFrom) != std::string::npos)
        return false;
    *value = static_cast<int32_t>(std::stol(text));
    return true;
}

// Applies one option that takes a value; false with *error when it does not fit.
bool ApplyOption(const std::string& name, const std::string& value, HostOptions* options, std::string* error)
{
    int32_t number = 0;
    if (name == "--module") {
        options->module = value;
    } else if (name == "--discount-mode" || name == "--sort") {
        // The two numeric options share one parse; the ternary below picks the optional that
        // receives the value, which also marks it as given.
        if (!ParseWhole(value, &number)) {
            *error = name + " takes a whole number, not \"" + value + "\"";
            return false;
        }
        (name == "--sort" ? options->sortOrder : options->discountMode) = number;
    } else {  // --var
        // Only the first '=' splits, so "A=B=C" sets A to "B=C"; an empty value ("A=") is kept,
        // while "=B" or a text without '=' is refused.
        const size_t equals = value.find('=');
        if (equals == std::string::npos || equals == 0) {
            *error = "--var takes NAME=VALUE, not \"" + value + "\"";
            return false;
        }
        // A name given twice is appended twice, in order, not merged.
        options->variables.emplace_back(value.substr(0, equals), value.substr(equals + 1));
    }
    return true;
}

bool IsValueOption(const std::string& name)
{
    return name == "--module" || name == "--discount-mode" || name == "--sort" || name == "--var";
}

bool CheckCommand(const HostOptions& options, std::string* error)
{
    const CommandSpec* command = FindCommand(options.command);
    if (!command) {
        *error = options.command.empty() ? "no command given" : "unknown command \"" + options.command + "\"";
        return false;
    }
    const size_t given = options.arguments.size();
    // kAnyArguments lets setup take any count; every other command needs exactly its count, e.g.
    // "display" alone fails with "display takes TEXT, 0 given".
    if (command->arguments != kAnyArguments && given != static_cast<size_t>(command->arguments)) {
        *error = options.command + " takes " + (command->arguments == 0 ? "no argument" : command->argumentText) +
                 ", " + std::to_string(given) + " given";
        return false;
    }
    // An optional counts as given even when it holds 0, so "clock --sort 0" is refused.
    const bool receiptOptions = options.discountMode || options.sortOrder || !options.variables.empty();
    if (receiptOptions && options.command != "receipt") {
        *error = "--discount-mode, --sort and --var go with receipt";
        return false;
    }
    return true;
}

}  // namespace

// Builds into a local HostOptions and moves it out only on success, so *options is untouched
// whenever false is returned.
bool ParseCommandLine(const std::vector<std::string>& arguments, HostOptions* options, std::string* error)
{
    HostOptions parsed;
    bool optionsEnded = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A lone "-" is not an option and reaches the arguments (receipt's standard input); after
        // "--" every word is positional, such as a display TEXT starting with '-'.
        const bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
        if (!isOption) {
            if (parsed.command.empty())
                parsed.command = argument;
            else
                parsed.arguments.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "--help" || argument == "-h") {
            parsed.help = true;
            continue;
        }
        if (argument == "--version") {
            parsed.version = true;
            continue;
        }
        // "--sort=2" splits into name and value; without '=' the value is the next argument, taken
        // even when it starts with '-', so "--sort -1" works. "--help=x" gets here and is an
        // unknown option.
        const size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        if (!IsValueOption(name)) {
            *error = "unknown option " + argument;
            return false;
        }
        std::string value;
        if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            *error = name + " needs a value";
            return false;
        }
        if (!ApplyOption(name, value, &parsed, error))
            return false;
    }
    // With --help or --version the command is not checked, so "--help bogus" still parses.
    if (!parsed.help && !parsed.version && !CheckCommand(parsed, error))
        return false;
    *options = std::move(parsed);
    return true;
}

std::string UsageText()
{
    std::string text =
        "usage: fiscal-host [--module FILE] COMMAND [ARGUMENT]\n"
        "Drives the fiscal printer module as a till program does: loads it, asks its class\n"
        "object for the printer object and calls one method. The printer is the current\n"
        "configuration of \"virodov.ini\".\n"
        "\n"
        "commands:\n";
    for (const CommandSpec& command : AllCommands()) {
        std::string head = "  " + std::string(command.name);
        if (*command.argumentText)
            head += " " + std::string(command.argumentText);
        // Heads shorter than 24 characters are padded to column 24 so summaries line up; a longer
        // head gets one space.
        head.resize(head.size() < 24 ? 24 : head.size() + 1, ' ');
        text += head + command.summary + "\n";
    }
    text +=
        "\n"
        "options:\n"
        "  --module FILE         the module (default: beside the program, else the build's)\n"
        "  --discount-mode N     receipt: discounts are amounts (0) or percentages (1)\n"
        "  --sort N              receipt: lines as given (0), by name (1), rate (2), value (3)\n"
        "  --var NAME=VALUE      receipt: a text for ##NAME## in header and footer lines\n"
        "  --help                this text\n"
        "  --version             the release's version\n"
        "\n"
        "A receipt FILE (\"-\": standard input) is UTF-8 text, one item a line, its fields\n"
        "separated by one tab each: name, unit, quantity, price, rate, discount (optional).\n"
        "Rate: VAT percent, -1 exempt, -2 returnable packaging, -3 margin scheme. Decimals take\n"
        "a point or a comma. Lines starting with # are comments; blank lines are skipped.\n"
        "\n"
        "Exit status: 0 done; 1 the module or the printer failed (its Polish text goes to\n"
        "standard error), or a file could not be read; 2 a wrong command line.\n";
    return text;
}
