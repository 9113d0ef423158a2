/*
 * Looks up the failure code or the replacement reply queued for a command and consumes it through
 * Take. Keys are compared with PosnetCommand::Matches, so a key may be a bare name or a name with
 * its first parameter.
 */
#include "sim/posnet/PosnetFaults.h"

#include "sim/posnet/PosnetErrors.h"

int32_t PosnetFaults::FailureFor(const PosnetCommand& command)
{
    int32_t code = kPosnetNoError;
    m_failures.Take([&command](const std::string& key) { return command.Matches(key); }, &code);
    return code;
}

void PosnetFaults::ReplaceReplyOf(const PosnetCommand& command, std::string* reply)
{
    m_replacements.Take([&command](const std::string& key) { return command.Matches(key); }, reply);
}
