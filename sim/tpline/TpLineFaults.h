#pragma once
// The failures a test or a demo asks the simulated TP Line printer for. Counts start when
// a fault is set; a request is one frame.
#include <cstdint>
#include <string>

#include "sim/CommandFaults.h"
#include "sim/LineFaults.h"

constexpr const char* kTpLineDefaultGarbage = kDefaultGarbage;

class TpLineFaults : public LineFaults {
public:
    // The occurrence-th frame with this command code is answered with status instead of
    // being carried out.
    void FailCommand(uint8_t code, int32_t occurrence, uint8_t status) { m_failures.Add(code, occurrence, status); }
    // The occurrence-th frame with this command code is neither carried out nor answered.
    void MuteCommand(uint8_t code, int32_t occurrence) { m_mutes.Add(code, occurrence, true); }
    // The frames-th frame from now is still received and carried out; its replies and
    // everything after them are lost, as if the cable were pulled. 0: at once.
    void DisconnectAfterFrames(int32_t frames) { DisconnectAfterRequests(frames); }
    // The occurrence-th frame with this code is carried out, and answered with bytes, sent
    // as they are, instead of its replies.
    void ReplaceReply(uint8_t code, int32_t occurrence, const std::string& bytes)
    {
        m_replacements.Add(code, occurrence, bytes);
    }
    void Clear() { *this = TpLineFaults(); }

    // True when this frame is to be ignored (and counts it).
    bool SwallowFrame(uint8_t code)
    {
        bool muted = false;
        return Unplugged() || m_mutes.TakeEqual(code, &muted) || SwallowRequest();
    }
    // The status to refuse the command with, or 0.
    uint8_t FailureFor(uint8_t code)
    {
        uint8_t status = 0;
        m_failures.TakeEqual(code, &status);
        return status;
    }
    void ReplaceReplyOf(uint8_t code, std::string* reply) { m_replacements.TakeEqual(code, reply); }
    bool UnplugAfterFrame() { return UnplugAfterRequest(); }

private:
    CommandFaults<uint8_t, uint8_t> m_failures;
    CommandFaults<uint8_t, std::string> m_replacements;
    CommandFaults<uint8_t, bool> m_mutes;
};
