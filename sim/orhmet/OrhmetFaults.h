#pragma once
// The failures a test or a demo asks the simulated Orhmet printer for. Counts start when
// a fault is set. A request is one frame; a command is named by its two characters.
#include <cstdint>
#include <string>

#include "sim/CommandFaults.h"
#include "sim/LineFaults.h"

constexpr const char* kOrhmetDefaultGarbage = kDefaultGarbage;

class OrhmetFaults : public LineFaults {
public:
    // The occurrence-th command is refused with code: a device state ("I8") answers its
    // frame, a completion message ("D7") its data or its end; it is not carried out.
    void FailCommand(const std::string& command, int32_t occurrence, const std::string& code)
    {
        m_failures.Add(command, occurrence, code);
    }
    // The occurrence-th command is answered with bytes in place of what follows its device
    // state (its data replies and completion message).
    void ReplaceReply(const std::string& command, int32_t occurrence, const std::string& bytes)
    {
        m_replacements.Add(command, occurrence, bytes);
    }
    // The frames-th frame from now is still carried out; its reply and everything after
    // it are lost. 0: at once.
    void DisconnectAfterFrames(int32_t frames) { DisconnectAfterRequests(frames); }
    void Clear() { *this = OrhmetFaults(); }

    // Counted once per command frame: the code it is to be refused with, or "".
    std::string FailureFor(const std::string& command)
    {
        std::string code;
        m_failures.TakeEqual(command, &code);
        return code;
    }
    // Counted once per command frame: the replacement of its last reply, or "" for none.
    std::string ReplacementFor(const std::string& command, bool* replaced)
    {
        std::string bytes;
        *replaced = m_replacements.TakeEqual(command, &bytes);
        return bytes;
    }
    bool UnplugAfterFrame() { return UnplugAfterRequest(); }

private:
    CommandFaults<std::string, std::string> m_failures, m_replacements;
};
