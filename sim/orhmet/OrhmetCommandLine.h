#pragma once
// fiscal-sim's Orhmet options: "--vat A=23,B=8,E=-" and the "--fail" texts.
#include <string>
#include <vector>

#include "sim/SimCommandLine.h"
#include "sim/orhmet/OrhmetSimulator.h"

// Rates for letters A-G in whole percent with up to two decimals, "-" for an unused one.
bool ParseOrhmetRates(const std::string& text, OrhmetSimOptions* options, std::string* error);

// silence[:N] | error:CMD:K:CODE | reply:CMD:K:HEX | garbage[:HEX] | disconnect:K |
// lose-byte | expire
bool ApplyOrhmetFault(const std::string& text, OrhmetSimulator& simulator, std::string* error);

struct OrhmetSimSettings : SimHostSettings {
    OrhmetSimOptions options;
};

extern const char kOrhmetUsage[];

// The arguments after "orhmet"; false with *error for a wrong one.
bool ParseOrhmetArguments(const std::vector<std::string>& arguments, OrhmetSimSettings* settings, std::string* error);
