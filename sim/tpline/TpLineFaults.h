#pragma once
// The failures a test or a demo asks the simulated TP Line printer for. Counts start when
// a fault is set; a request is one frame.
#include <cstdint>
#include <string>
#include <vector>

// Bytes no status reply starts with.
constexpr const char* kTpLineDefaultGarbage = "\x80\x81\x82";

class TpLineFaults {
public:
    void SilenceFromNow() { m_unplugged = true; }
    // Adds to the frames still to be ignored; saturates rather than wrapping.
    void SilenceNext(int32_t frames);
    // The occurrence-th frame with this command code is answered with status instead of
    // being carried out.
    void FailCommand(uint8_t code, int32_t occurrence, uint8_t status);
    // The occurrence-th frame with this command code is neither carried out nor answered.
    void MuteCommand(uint8_t code, int32_t occurrence);
    void GarbageBeforeNextReply(const std::string& bytes) { m_garbage += bytes; }
    // The frames-th frame from now is still received and carried out; its replies and
    // everything after them are lost, as if the cable were pulled. 0: at once.
    void DisconnectAfterFrames(int32_t frames);
    void LoseLastByteOfNextReply() { m_loseByte = true; }
    // The occurrence-th frame with this code is carried out, and answered with bytes, sent
    // as they are, instead of its replies.
    void ReplaceReply(uint8_t code, int32_t occurrence, const std::string& bytes);
    void Clear() { *this = TpLineFaults(); }

    bool Unplugged() const { return m_unplugged; }
    // True when this frame is to be ignored (and counts it).
    bool SwallowFrame(uint8_t code);
    // The status to refuse the command with, or 0.
    uint8_t FailureFor(uint8_t code);
    void ReplaceReplyOf(uint8_t code, std::string* reply);
    bool UnplugAfterFrame();
    std::string TakeGarbage();
    bool TakeLostByte();

private:
    struct CommandFault {
        uint8_t code;
        int32_t remaining;  // matching frames still to come before the one meant
        uint8_t status;
        std::string bytes;
    };
    static bool TakeFault(std::vector<CommandFault>& list, uint8_t code, CommandFault* taken);

    bool m_unplugged = false;
    int32_t m_silentFrames = 0;
    int32_t m_framesToUnplug = -1;  // -1: no disconnect planned
    std::vector<CommandFault> m_failures;
    std::vector<CommandFault> m_replacements;
    std::vector<CommandFault> m_mutes;
    std::string m_garbage;
    bool m_loseByte = false;
};
