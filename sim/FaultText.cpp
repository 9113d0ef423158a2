/*
 * Turns the text of a simulator's command line into values: fields split at a separator, bounded
 * decimal counts, hex byte strings, and line faults applied to a LineFaults. Each parser returns
 * false on text it does not accept, and Refuse lets a caller report and fail in one step.
 */
#include "sim/FaultText.h"

std::vector<std::string> SplitText(const std::string& text, char separator)
{
    // Starting with one empty field makes "" give one empty field and "a::b" give "a", "", "b".
    // The result is never empty, so f[0] can always be read.
    std::vector<std::string> fields(1);
    for (char c : text) {
        if (c == separator)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

bool ParseCount(const std::string& text, int32_t limit, int32_t* value)
{
    // At most 9 digits keeps the value below 1,000,000,000, inside int32, so stoi cannot overflow.
    // Signs, spaces and "" are refused.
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

bool ApplyLineFaultText(const std::vector<std::string>& f, LineFaults& faults)
{
    int32_t count = 0;
    // garbage without a field uses these default bytes. A bad hex field fails its branch, so the
    // whole text is refused.
    std::string bytes = kDefaultGarbage;
    // "silence" alone silences for good, while "silence:N" silences only the next N requests. N
    // may be 0, which changes nothing, and "disconnect:0" unplugs at once.
    if (f[0] == "silence" && f.size() == 1)
        faults.SilenceFromNow();
    else if (f[0] == "silence" && f.size() == 2 && ParseCount(f[1], INT32_MAX, &count))
        faults.SilenceNext(count);
    else if (f[0] == "garbage" && (f.size() == 1 || (f.size() == 2 && ParseHex(f[1], &bytes))))
        faults.GarbageBeforeNextReply(bytes);
    else if (f[0] == "disconnect" && f.size() == 2 && ParseCount(f[1], INT32_MAX, &count))
        faults.DisconnectAfterRequests(count);
    else if (f[0] == "lose-byte" && f.size() == 1)
        faults.LoseLastByteOfNextReply();
    else
        return false;
    return true;
}
