#pragma once
// The failures a test or a demo asks the simulated printer for. Counts start when a fault
// is set. A request is one frame or one ENQ byte; a disconnect counts frames only.
#include <cstdint>
#include <string>

#include "sim/CommandFaults.h"
#include "sim/LineFaults.h"
#include "sim/posnet/PosnetCommand.h"

constexpr const char* kPosnetDefaultGarbage = kDefaultGarbage;

class PosnetFaults : public LineFaults {
public:
    // The occurrence-th command matching key ("$l", or with its first parameter "0$e")
    // is refused with the device error code instead of being carried out.
    void FailCommand(const std::string& key, int32_t occurrence, int32_t code) { m_failures.Add(key, occurrence, code); }
    // The frames-th frame from now is still received and carried out; its reply and
    // everything after it are lost, as if the cable were pulled. 0: at once.
    void DisconnectAfterFrames(int32_t frames) { DisconnectAfterRequests(frames); }
    // The occurrence-th command matching key is answered with bytes, sent as they are,
    // instead of its own reply: a reply no sound device gives (overlong, cut, garbled).
    void ReplaceReply(const std::string& key, int32_t occurrence, const std::string& bytes)
    {
        m_replacements.Add(key, occurrence, bytes);
    }
    // Every fault gone, a pulled cable plugged back in.
    void Clear() { *this = PosnetFaults(); }

    // The code to refuse the command with, or kPosnetNoError.
    int32_t FailureFor(const PosnetCommand& command);
    // Replaces *reply when this command's reply is to be replaced.
    void ReplaceReplyOf(const PosnetCommand& command, std::string* reply);
    // After a frame was received: true when the cable goes now.
    bool UnplugAfterFrame() { return UnplugAfterRequest(); }

private:
    CommandFaults<std::string, int32_t> m_failures;
    CommandFaults<std::string, std::string> m_replacements;
};
