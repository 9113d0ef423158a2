#pragma once
// The failures a test or a demo asks the simulated printer for. Counts start when a fault
// is set. A request is one frame or one ENQ byte.
#include <cstdint>
#include <string>
#include <vector>

#include "sim/posnet/PosnetCommand.h"

// Bytes that are no status a driver could take for success, and no flow control.
constexpr const char* kPosnetDefaultGarbage = "\x80\x81\x82";

class PosnetFaults {
public:
    // Set by tests and the command line.
    void SilenceFromNow() { m_unplugged = true; }
    // Adds to the requests still to be ignored; saturates rather than wrapping.
    void SilenceNext(int32_t requests);
    // The occurrence-th command matching key ("$l", or with its first parameter "0$e")
    // is refused with the device error code instead of being carried out.
    void FailCommand(const std::string& key, int32_t occurrence, int32_t code);
    void GarbageBeforeNextReply(const std::string& bytes) { m_garbage += bytes; }
    // The frames-th frame from now is still received and carried out; its reply and
    // everything after it are lost, as if the cable were pulled. 0: at once.
    void DisconnectAfterFrames(int32_t frames);
    void LoseLastByteOfNextReply() { m_loseByte = true; }
    // The occurrence-th command matching key is answered with bytes, sent as they are,
    // instead of its own reply: a reply no sound device gives (overlong, cut, garbled).
    void ReplaceReply(const std::string& key, int32_t occurrence, const std::string& bytes);
    // Every fault gone, a pulled cable plugged back in.
    void Clear() { *this = PosnetFaults(); }

    // Asked by the simulator.
    bool Unplugged() const { return m_unplugged; }
    // True when this request is to be ignored (and counts it).
    bool SwallowRequest();
    // The code to refuse the command with, or kPosnetNoError.
    int32_t FailureFor(const PosnetCommand& command);
    // Replaces *reply when this command's reply is to be replaced.
    void ReplaceReplyOf(const PosnetCommand& command, std::string* reply);
    // After a frame was received: true when the cable goes now.
    bool UnplugAfterFrame();
    std::string TakeGarbage();
    bool TakeLostByte();

private:
    // Something that happens to the occurrence-th command matching key.
    struct CommandFault {
        std::string key;
        int32_t remaining;  // matching commands still to come before the one meant
        int32_t code;       // a failure's device code
        std::string bytes;  // a replacement's reply
    };
    // Counts command against the faults of list; the first fault meant for it is taken
    // out of the list into *taken.
    static bool TakeFault(std::vector<CommandFault>& list, const PosnetCommand& command, CommandFault* taken);

    bool m_unplugged = false;
    int32_t m_silentRequests = 0;
    int32_t m_framesToUnplug = -1;  // -1: no disconnect planned
    std::vector<CommandFault> m_failures;
    std::vector<CommandFault> m_replacements;
    std::string m_garbage;
    bool m_loseByte = false;
};
