#pragma once
// The failures of the line that every simulated printer can be told to show, counted from
// when each is set: silence, a pulled cable, noise before a reply, a reply's last byte
// lost, and XOFF held. What a request is (a frame, an enquiry byte, a unit) is the
// family's to say; it asks SwallowRequest once per request.
#include <cstdint>
#include <string>
#include <vector>

// Bytes that are no status, acknowledge, frame delimiter or flow control in any family.
constexpr const char* kDefaultGarbage = "\x80\x81\x82";
constexpr char kXoff = '\x13';

class LineFaults {
public:
    void SilenceFromNow() { m_unplugged = true; }
    // Adds to the requests still to be ignored; saturates rather than wrapping.
    void SilenceNext(int32_t requests);
    void GarbageBeforeNextReply(const std::string& bytes) { m_garbage += bytes; }
    // The requests-th request from now is still carried out; its reply and everything
    // after it are lost, as if the cable were pulled. 0 or less: at once.
    void DisconnectAfterRequests(int32_t requests);
    void LoseLastByteOfNextReply() { m_loseByte = true; }

    // What may befall one reply, for faults placed at a step of an exchange (counted in
    // replies that are not empty, from when the fault is set).
    enum class ReplyFault {
        Garbage,     // noise before it
        LastByte,    // its last byte lost
        Lost,        // it never comes; the line works on
        Disconnect,  // it and everything after it lost, as if the cable were pulled then
        Xoff,        // it goes out followed by XOFF, and XON never comes: a printer whose
                     // buffer stays full (the host's line discipline holds its writes)
    };
    void AtReply(int32_t replies, ReplyFault fault) { m_atReply.push_back({replies > 0 ? replies : 1, fault}); }

    bool Unplugged() const { return m_unplugged; }
    // True when this request is to be ignored (and counts it).
    bool SwallowRequest();
    // After a request was carried out: true when the cable goes now.
    bool UnplugAfterRequest();
    // The bytes that go out for a reply that is not empty, spoilt as the faults say, and
    // any noise before them in *garbage.
    std::string Spoil(const std::string& reply, std::string* garbage);

protected:
    void Unplug() { m_unplugged = true; }

private:
    struct Planned {
        int32_t remaining;  // replies until the one meant, itself included
        ReplyFault fault;
    };
    void ApplyPlanned(ReplyFault fault, std::string* bytes);

    bool m_unplugged = false;
    int32_t m_silentRequests = 0;
    int32_t m_requestsToUnplug = -1;  // -1: no disconnect planned
    std::vector<Planned> m_atReply;
    std::string m_garbage;
    bool m_loseByte = false;
};
