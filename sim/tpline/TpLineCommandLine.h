#pragma once
// The simulated TP Line printer's settings and failures written as short texts, as the
// command line takes them.
//   rates:   "A=23,B=8,E=-"  (letters A-F, 0-99 percent, "-" for a group not used; the
//            record programmed as number 1), or "builtin" for record 0 (22, 7, 12, 17, 0)
//   faults:  "silence"              no answer from now on
//            "silence:N"            the next N frames go unanswered
//            "mute:CODE:K"          the K-th frame of command CODE (hex, "09") goes unanswered
//            "error:CODE:K:STATUS"  the K-th frame of command CODE (hex, "09") gets STATUS
//            "garbage[:HEX]"        bytes before the next reply (default 808182)
//            "disconnect:K"         the K-th frame is carried out, then the line goes dead
//            "lose-byte"            the next reply loses its last byte
//            "reply:CODE:K:HEX"     the K-th frame of CODE is answered with these bytes
//            "paper-out"            every printing command gets status 32
//            "read-only"            sales and programming get status 14
#include <string>
#include <vector>

#include "sim/SimCommandLine.h"
#include "sim/tpline/TpLineDevice.h"

class TpLineSimulator;

bool ParseTpLineRates(const std::string& text, TpLineSimOptions* options, std::string* error);

// "20240307103000": the printer's clock stands still at that local moment.
bool ParseTpLineSimClock(const std::string& text, TpLineSimOptions* options, std::string* error);

bool ApplyTpLineFault(const std::string& text, TpLineSimulator& simulator, std::string* error);

struct TpLineSimSettings : SimHostSettings {
    TpLineSimOptions options;
};

extern const char kTpLineUsage[];

// The arguments after "tpline"; false with *error for a wrong one.
bool ParseTpLineArguments(const std::vector<std::string>& arguments, TpLineSimSettings* settings, std::string* error);
