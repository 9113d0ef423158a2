#pragma once
// The simulated Elzab's settings and failures written as short texts, as the command line
// takes them.
//   rates:   "A=23,B=8,F=5.5"  groups A-D, F (06) and G (07): 0-99.99 percent, "-" unused
//   faults:  "silence"               no answer from now on
//            "silence:N"             the next N requests go unanswered
//            "error:CMD:K:S1S2"      the K-th command CMD (its character, or two hex
//                                    digits: "C", "24", "06") is refused, the status bytes
//                                    S1 and S2 (hex) telling why
//            "garbage[:HEX]"         bytes before the next reply (default 808182)
//            "disconnect:K"          the K-th request is carried out, its reply and all
//                                    after it lost (0: at once)
//            "lose-byte"             the next reply loses its last byte
//            "reply:CMD:K:HEX"       the K-th command CMD is answered with these bytes
//            "paper-out:K"           the paper runs out at the K-th sale line
#include <string>
#include <vector>

#include "sim/SimCommandLine.h"
#include "sim/elzab/ElzabDevice.h"
#include "sim/elzab/ElzabSimulator.h"

bool ParseElzabRates(const std::string& text, ElzabSimOptions* options, std::string* error);

bool ApplyElzabFault(const std::string& text, ElzabSimulator& simulator, std::string* error);

// fiscal-sim elzab's command line.
struct ElzabSimSettings : SimHostSettings {
    ElzabSimOptions options;
};

extern const char kElzabUsage[];

// The arguments after "elzab"; false with *error when one is unknown or malformed.
bool ParseElzabArguments(const std::vector<std::string>& arguments, ElzabSimSettings* settings, std::string* error);
