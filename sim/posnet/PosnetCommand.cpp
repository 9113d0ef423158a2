/*
 * Parses a payload into numeric parameters, a two-character command name and the text that
 * follows. The parameters are the digits and semicolons before a # or $ followed by a letter. A
 * check is stripped first, except from the payloads that PosnetPayloadHasCheck exempts.
 */
#include "sim/posnet/PosnetCommand.h"

#include <cctype>

#include "sim/posnet/PosnetWire.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

bool PosnetCommand::Matches(const std::string& key) const
{
    // A key matches either the bare name or the name with the first parameter in front, so "1#o"
    // matches when params[0] is "1" and name is "#o".
    return key == name || (!params.empty() && key == params[0] + name);
}

bool PosnetCommand::Number(size_t index, int32_t* value) const
{
    // At most nine digits are allowed, so the value fits an int32 without overflow.
    if (index >= params.size() || params[index].empty() || params[index].size() > 9)
        return false;
    int32_t result = 0;
    for (const char c : params[index]) {
        if (!IsDigit(c))
            return false;
        result = result * 10 + (c - '0');
    }
    *value = result;
    return true;
}

bool PosnetPayloadHasCheck(const std::string& payload)
{
    // Only "#s" and payloads starting with "2$d" carry no check.
    return payload != "#s" && payload.compare(0, 3, "2$d") != 0;
}

PosnetPayload ParsePosnetPayload(const std::string& payload, PosnetCommand* command)
{
    std::string body = payload;
    if (PosnetPayloadHasCheck(payload) && !posnet_wire::StripCheck(payload, &body))
        return PosnetPayload::BadCheck;
    size_t pos = 0;
    while (pos < body.size() && (IsDigit(body[pos]) || body[pos] == ';'))
        ++pos;
    if (pos + 1 >= body.size() || (body[pos] != '#' && body[pos] != '$') || !IsLetter(body[pos + 1]))
        return PosnetPayload::Unknown;
    command->params.clear();
    // A semicolon is appended before splitting and the last field is popped, so "12;3" gives
    // {"12","3"} and "12;" gives {"12",""}.
    if (pos > 0)
        command->params = SplitFields(body.substr(0, pos) + ";", ';');
    if (!command->params.empty())
        command->params.pop_back();
    command->name = body.substr(pos, 2);
    command->text = posnet_wire::LettersToHost(body.substr(pos + 2));
    return PosnetPayload::Command;
}

// Always returns at least one field: an empty text gives one empty field, and adjacent separators
// give empty fields.
std::vector<std::string> SplitFields(const std::string& text, char separator)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t pos = text.find(separator); pos != std::string::npos; pos = text.find(separator, start)) {
        fields.push_back(text.substr(start, pos - start));
        start = pos + 1;
    }
    fields.push_back(text.substr(start));
    return fields;
}
