#pragma once
// What every family's fiscal-sim command line takes besides the device's own options:
// the terminal, the logs, the faults and the controlling terminal.
#include <functional>
#include <string>
#include <vector>

struct SimHostSettings {
    std::string link, logFile, rollFile;
    std::vector<std::string> faults;
    bool claimTerminal = false;
};

// A family's own flag: true when it took the option.
using SimFlagTaker = std::function<bool(const std::string& option)>;
// A family's own option with its value: false with *error when the option is not one of
// its own or the value is wrong.
using SimValueTaker = std::function<bool(const std::string& option, const std::string& value, std::string* error)>;

// The arguments after the family's name: --ctty, --link, --log, --roll and --fail here,
// the rest through the family's takers. False with *error for a wrong one.
bool ParseSimArguments(const std::vector<std::string>& arguments, SimHostSettings* settings,
                       const SimFlagTaker& takeFlag, const SimValueTaker& takeValue, std::string* error);
