#pragma once
// fiscal-config's commands over a configuration store: the module's configuration list,
// its model list and each model's keys, as the setup sheet uses them.
#include <string>
#include <vector>

class CPrinterRegistry;
class IPersistentParams;

struct ConfigOutcome {
    int status = 0;    // 0 done, 1 refused or not saved, 2 wrong command line
    std::string out;   // UTF-8, for standard output
    std::string error; // UTF-8, one line, for standard error
};

// args: the command and its arguments, UTF-8. A refused command writes nothing.
ConfigOutcome RunConfigCommand(const std::vector<std::string>& args, IPersistentParams& store,
                               const CPrinterRegistry& registry);
