#pragma once
// The failures a test or a demo asks the simulated Orhmet printer for. Counts start when
// a fault is set. A request is one frame; a command is named by its two characters.
#include <cstdint>
#include <string>
#include <vector>

constexpr const char* kOrhmetDefaultGarbage = "\x80\x81\x82";

class OrhmetFaults {
public:
    void SilenceFromNow() { m_unplugged = true; }
    // Adds to the frames still to be ignored; saturates rather than wrapping.
    void SilenceNext(int32_t frames);
    // The occurrence-th command is refused with code: a device state ("I8") answers its
    // frame, a completion message ("D7") its data or its end; it is not carried out.
    void FailCommand(const std::string& command, int32_t occurrence, const std::string& code);
    // The occurrence-th command is answered with bytes in place of what follows its device
    // state (its data replies and completion message).
    void ReplaceReply(const std::string& command, int32_t occurrence, const std::string& bytes);
    void GarbageBeforeNextReply(const std::string& bytes) { m_garbage += bytes; }
    // The frames-th frame from now is still carried out; its reply and everything after
    // it are lost. 0: at once.
    void DisconnectAfterFrames(int32_t frames);
    void LoseLastByteOfNextReply() { m_loseByte = true; }
    void Clear() { *this = OrhmetFaults(); }

    bool SwallowRequest();
    // Counted once per command frame: the code it is to be refused with, or "".
    std::string FailureFor(const std::string& command);
    // Counted once per command frame: the replacement of its last reply, or "" for none.
    std::string ReplacementFor(const std::string& command, bool* replaced);
    bool UnplugAfterFrame();
    std::string TakeGarbage();
    bool TakeLostByte();

private:
    struct CommandFault {
        std::string command;
        int32_t remaining;
        std::string bytes;  // the code, or the replacement reply
    };
    static bool Take(std::vector<CommandFault>& list, const std::string& command, std::string* bytes);

    bool m_unplugged = false;
    int32_t m_silentFrames = 0;
    int32_t m_framesToUnplug = -1;
    std::vector<CommandFault> m_failures, m_replacements;
    std::string m_garbage;
    bool m_loseByte = false;
};
