#pragma once
// The simulated Elemis GIGA's settings and failures written as short texts, as the
// command line takes them.
//   rates:   "A=23,B=8,E=zw,F=-"  letters A-I: a percent with up to two decimals, "zw"
//            for the one exempt letter, "-" for a letter not used
//   faults:  "silence"              no answer from now on
//            "silence:N"            the next N frames go unanswered
//            "error:CODE:K:NUM"     the K-th command CODE ("30") is refused with error NUM
//            "reply:CODE:K:HEX"     the K-th command CODE is answered with these bytes
//            "garbage[:HEX]"        bytes before the next reply (default 808182)
//            "disconnect:K"         the K-th frame is the last one received
//            "lose-byte"            the next reply loses its last byte
//            "busy:N"               the next N frames are refused as busy (09)
//            "paper-out"            every frame is refused as out of paper (08)
#include <string>
#include <vector>

#include "sim/SimCommandLine.h"
#include "sim/elemis/ElemisSimulator.h"

// Changes the fields of *table (37 characters) that text names.
bool ParseElemisRates(const std::string& text, std::string* table, std::string* error);

bool ApplyElemisFault(const std::string& text, ElemisSimulator& simulator, std::string* error);

struct ElemisSimSettings : SimHostSettings {
    ElemisSimOptions options;
};

extern const char kElemisUsage[];

// The arguments after "elemis"; false with *error for a wrong one.
bool ParseElemisArguments(const std::vector<std::string>& arguments, ElemisSimSettings* settings, std::string* error);
