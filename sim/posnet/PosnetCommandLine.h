#pragma once
// The simulated printer's settings and failures written as short texts, as the command
// line takes them.
//   rates:   "A=23,B=8,E=-"  (letters A-F, 0-98 percent, 99 or "-" for a letter not used)
//   faults:  "silence"            no answer from now on
//            "silence:N"          the next N requests (frames or ENQ) go unanswered
//            "error:CMD:K:CODE"   the K-th command CMD ("$l", "0$e") fails with CODE
//            "garbage[:HEX]"      bytes before the next reply (default 808182)
//            "disconnect:K"       the K-th frame is the last one received
//            "lose-byte"          the next reply loses its last byte
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/SimCommandLine.h"
#include "sim/posnet/PosnetDevice.h"
#include "sim/posnet/PosnetFaults.h"

class PosnetSimulator;

bool ParsePosnetRates(const std::string& text, std::array<int32_t, kPosnetRateCount>* rates, std::string* error);

bool ApplyPosnetFault(const std::string& text, PosnetFaults& faults, std::string* error);

bool ApplyPosnetFault(const std::string& text, PosnetSimulator& simulator, std::string* error);

struct PosnetSimSettings : SimHostSettings {
    PosnetSimOptions options;
};

// The arguments after "posnet"; false with *error for a wrong one.
bool ParsePosnetArguments(const std::vector<std::string>& arguments, PosnetSimSettings* settings, std::string* error);
