#pragma once
// The failures a test or a demo asks the simulated printer for. Counts start when a fault
// is set. A request is one frame (status queries included).
#include <cstdint>
#include <string>
#include <vector>

// Bytes that hold no frame delimiter.
constexpr const char* kElemisDefaultGarbage = "\x80\x81\x82";

class ElemisFaults {
public:
    void SilenceFromNow() { m_unplugged = true; }
    // Adds to the requests still to be ignored; saturates rather than wrapping.
    void SilenceNext(int32_t requests);
    // The occurrence-th command with code ("30") is refused with the device error instead
    // of being carried out.
    void FailCommand(const std::string& code, int32_t occurrence, int32_t error);
    void GarbageBeforeNextReply(const std::string& bytes) { m_garbage += bytes; }
    // The frames-th frame from now is still carried out; its reply and everything after
    // it are lost, as if the cable were pulled. 0: at once.
    void DisconnectAfterFrames(int32_t frames);
    void LoseLastByteOfNextReply() { m_loseByte = true; }
    // The occurrence-th command with code is answered with bytes, sent as they are.
    void ReplaceReply(const std::string& code, int32_t occurrence, const std::string& bytes);
    void Clear() { *this = ElemisFaults(); }

    bool Unplugged() const { return m_unplugged; }
    // True when this request is to be ignored (and counts it).
    bool SwallowRequest();
    // The error to refuse this command with, or 0.
    int32_t FailureFor(const std::string& code);
    // Replaces *reply when this command's reply is to be replaced.
    void ReplaceReplyOf(const std::string& code, std::string* reply);
    // After a frame was received: true when the cable goes now.
    bool UnplugAfterFrame();
    std::string TakeGarbage();
    bool TakeLostByte();

private:
    struct CommandFault {
        std::string code;
        int32_t remaining;  // matching commands still to come before the one meant
        int32_t error;
        std::string bytes;
    };
    // Counts code against list; the first fault due is taken out into *taken.
    static bool TakeFault(std::vector<CommandFault>& list, const std::string& code, CommandFault* taken);

    bool m_unplugged = false;
    int32_t m_silentRequests = 0;
    int32_t m_framesToUnplug = -1;  // -1: no disconnect planned
    std::vector<CommandFault> m_failures;
    std::vector<CommandFault> m_replacements;
    std::string m_garbage;
    bool m_loseByte = false;
};
