#pragma once
// fiscal-host's command line: options anywhere, one command and its arguments; "--" ends
// the options. Texts are UTF-8.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct HostOptions {
    bool help = false;
    bool version = false;
    std::string module;  // empty: the default module
    std::string command;
    std::vector<std::string> arguments;
    // For receipt only.
    std::optional<int32_t> discountMode;
    std::optional<int32_t> sortOrder;
    std::vector<std::pair<std::string, std::string>> variables;  // in the order given
};

// False with *error saying what is wrong.
bool ParseCommandLine(const std::vector<std::string>& arguments, HostOptions* options, std::string* error);

std::string UsageText();
