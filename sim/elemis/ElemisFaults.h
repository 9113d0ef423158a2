#pragma once
// The failures a test or a demo asks the simulated printer for. Counts start when a fault
// is set. A request is one frame (status queries included).
#include <cstdint>
#include <string>

#include "sim/CommandFaults.h"
#include "sim/LineFaults.h"

constexpr const char* kElemisDefaultGarbage = kDefaultGarbage;

class ElemisFaults : public LineFaults {
public:
    // The occurrence-th command with code ("30") is refused with the device error instead
    // of being carried out.
    void FailCommand(const std::string& code, int32_t occurrence, int32_t error) { m_failures.Add(code, occurrence, error); }
    // The frames-th frame from now is still carried out; its reply and everything after
    // it are lost, as if the cable were pulled. 0: at once.
    void DisconnectAfterFrames(int32_t frames) { DisconnectAfterRequests(frames); }
    // The occurrence-th command with code is answered with bytes, sent as they are.
    void ReplaceReply(const std::string& code, int32_t occurrence, const std::string& bytes)
    {
        m_replacements.Add(code, occurrence, bytes);
    }
    void Clear() { *this = ElemisFaults(); }

    // The error to refuse this command with, or 0.
    int32_t FailureFor(const std::string& code)
    {
        int32_t error = 0;
        m_failures.TakeEqual(code, &error);
        return error;
    }
    // Replaces *reply when this command's reply is to be replaced.
    void ReplaceReplyOf(const std::string& code, std::string* reply) { m_replacements.TakeEqual(code, reply); }
    // After a frame was received: true when the cable goes now.
    bool UnplugAfterFrame() { return UnplugAfterRequest(); }

private:
    CommandFaults<std::string, int32_t> m_failures;
    CommandFaults<std::string, std::string> m_replacements;
};
