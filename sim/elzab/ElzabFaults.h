#pragma once
// The failures a test or a demo asks the simulated Elzab for. Counts start when a fault is
// set. A request is one unit the printer takes: a command with the bytes that belong to
// it, or the data sent after its acknowledge.
#include <cstdint>
#include <string>

#include "sim/CommandFaults.h"
#include "sim/LineFaults.h"

// Bytes that are no acknowledge, no refusal and no status a driver could take for success.
constexpr const char* kElzabDefaultGarbage = kDefaultGarbage;

class ElzabFaults : public LineFaults {
public:
    // The occurrence-th command with this command byte is refused, the two status bytes
    // telling why (status1 << 8 | status2).
    void FailCommand(char command, int32_t occurrence, int32_t status) { m_failures.Add(command, occurrence, status); }
    // The occurrence-th command with this byte is answered with bytes, as they are.
    void ReplaceReply(char command, int32_t occurrence, const std::string& bytes)
    {
        m_replacements.Add(command, occurrence, bytes);
    }
    // The cable is pulled at the occurrence-th command with this byte: before it arrives
    // (it is not carried out), or after it was carried out (its reply is lost).
    void UnplugAtCommand(char command, int32_t occurrence, bool afterIt) { m_cuts.Add(command, occurrence, afterIt); }
    void Clear() { *this = ElzabFaults(); }

    // The status bytes to refuse the command with, or -1.
    int32_t FailureFor(char command)
    {
        int32_t status = -1;
        m_failures.TakeEqual(command, &status);
        return status;
    }
    void ReplaceReplyOf(char command, std::string* reply) { m_replacements.TakeEqual(command, reply); }
    // Before a command is carried out: true when the cable goes before it.
    bool UnplugBefore(char command);
    // After a request was carried out: true when the cable goes now.
    bool UnplugAfterRequest();

private:
    CommandFaults<char, int32_t> m_failures;
    CommandFaults<char, std::string> m_replacements;
    CommandFaults<char, bool> m_cuts;  // true: after the command, false: before it
    bool m_cutAfterThis = false;
};
