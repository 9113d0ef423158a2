#pragma once
// The failures a test or a demo asks the simulated Elzab for. Counts start when a fault is
// set. A request is one unit the printer takes: a command with the bytes that belong to
// it, or the data sent after its acknowledge.
#include <cstdint>
#include <string>
#include <vector>

// Bytes that are no acknowledge, no refusal and no status a driver could take for success.
constexpr const char* kElzabDefaultGarbage = "\x80\x81\x82";

class ElzabFaults {
public:
    void SilenceFromNow() { m_unplugged = true; }
    // Adds to the requests still to be ignored; saturates rather than wrapping.
    void SilenceNext(int32_t requests);
    // The occurrence-th command with this command byte is refused, the two status bytes
    // telling why (status1 << 8 | status2).
    void FailCommand(char command, int32_t occurrence, int32_t status);
    void GarbageBeforeNextReply(const std::string& bytes) { m_garbage += bytes; }
    // The requests-th request from now is still carried out; its reply and everything
    // after it are lost, as if the cable were pulled. 0: at once.
    void DisconnectAfterRequests(int32_t requests);
    void LoseLastByteOfNextReply() { m_loseByte = true; }
    // The occurrence-th command with this byte is answered with bytes, as they are.
    void ReplaceReply(char command, int32_t occurrence, const std::string& bytes);
    // The cable is pulled at the occurrence-th command with this byte: before it arrives
    // (it is not carried out), or after it was carried out (its reply is lost).
    void UnplugAtCommand(char command, int32_t occurrence, bool afterIt);
    void Clear() { *this = ElzabFaults(); }

    bool Unplugged() const { return m_unplugged; }
    // True when this request is to be ignored (and counts it).
    bool SwallowRequest();
    // The status bytes to refuse the command with, or -1.
    int32_t FailureFor(char command);
    void ReplaceReplyOf(char command, std::string* reply);
    // Before a command is carried out: true when the cable goes before it.
    bool UnplugBefore(char command);
    // After a request was carried out: true when the cable goes now.
    bool UnplugAfterRequest();
    std::string TakeGarbage();
    bool TakeLostByte();

private:
    struct CommandFault {
        char command;
        int32_t remaining;  // matching commands still to come before the one meant
        int32_t status;
        std::string bytes;
    };
    static bool TakeFault(std::vector<CommandFault>& list, char command, CommandFault* taken);

    bool m_unplugged = false;
    int32_t m_silentRequests = 0;
    int32_t m_requestsToUnplug = -1;
    std::vector<CommandFault> m_failures;
    std::vector<CommandFault> m_replacements;
    std::vector<CommandFault> m_cuts;  // status 1: after the command, 0: before it
    bool m_cutAfterThis = false;
    std::string m_garbage;
    bool m_loseByte = false;
};
