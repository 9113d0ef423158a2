#include "sim/posnet/PosnetCommandLine.h"

#include <cstdint>
#include <vector>

#include "sim/posnet/PosnetCommand.h"

namespace {

bool ParseCount(const std::string& text, int32_t limit, int32_t* value)
{
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    *value = std::stoi(text);
    return *value <= limit;
}

bool ParseHex(const std::string& text, std::string* bytes)
{
    if (text.empty() || text.size() % 2 != 0 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return false;
    bytes->clear();
    for (size_t i = 0; i < text.size(); i += 2)
        bytes->push_back(static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return true;
}

bool Refuse(const std::string& text, const std::string& why, std::string* error)
{
    if (error)
        *error = "\"" + text + "\": " + why;
    return false;
}

}  // namespace

bool ParsePosnetRates(const std::string& text, std::array<int32_t, kPosnetRateCount>* rates, std::string* error)
{
    std::array<int32_t, kPosnetRateCount> result = *rates;
    for (const std::string& item : SplitFields(text, ',')) {
        const int32_t index = item.size() >= 3 && item[1] == '=' ? item[0] - 'A' : -1;
        int32_t rate = kPosnetUnusedRate;
        if (index < 0 || index >= kPosnetRateCount)
            return Refuse(item, "expected a letter A-F, \"=\" and a rate", error);
        const std::string value = item.substr(2);
        if (value != "-" && !ParseCount(value, kPosnetUnusedRate, &rate))
            return Refuse(item, "a rate is 0-98, or 99 or \"-\" when the letter is not used", error);
        result[index] = rate;
    }
    *rates = result;
    return true;
}

bool ApplyPosnetFault(const std::string& text, PosnetFaults& faults, std::string* error)
{
    const std::vector<std::string> f = SplitFields(text, ':');
    int32_t count = 0;
    int32_t code = 0;
    std::string bytes = kPosnetDefaultGarbage;
    if (f[0] == "silence" && f.size() == 1) {
        faults.SilenceFromNow();
    } else if (f[0] == "silence" && f.size() == 2 && ParseCount(f[1], INT32_MAX, &count)) {
        faults.SilenceNext(count);
    } else if (f[0] == "error" && f.size() == 4 && !f[1].empty() && ParseCount(f[2], INT32_MAX, &count) &&
               count > 0 && ParseCount(f[3], 255, &code)) {
        faults.FailCommand(f[1], count, code);
    } else if (f[0] == "garbage" && (f.size() == 1 || (f.size() == 2 && ParseHex(f[1], &bytes)))) {
        faults.GarbageBeforeNextReply(bytes);
    } else if (f[0] == "disconnect" && f.size() == 2 && ParseCount(f[1], INT32_MAX, &count)) {
        faults.DisconnectAfterFrames(count);
    } else if (f[0] == "lose-byte" && f.size() == 1) {
        faults.LoseLastByteOfNextReply();
    } else {
        return Refuse(text, "unknown fault (silence[:N], error:CMD:K:CODE, garbage[:HEX], disconnect:K, lose-byte)",
                      error);
    }
    return true;
}
