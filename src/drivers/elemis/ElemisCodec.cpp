/*
 * Builds and takes apart Elemis frames. A payload is escaped and wrapped with sequence, marker,
 * code and check between delimiters. A reply is first cut out of incoming bytes by
 * ElemisFrameLength, then checked and unescaped by ParseElemisFrame. One counter shared by the
 * process numbers the frames.
 */
#include "drivers/elemis/ElemisCodec.h"

namespace {

constexpr char kEscape = '\xDB';
constexpr char kEscapedDelimiter = '\xDC';
constexpr char kEscapedEscape = '\xDD';
constexpr uint8_t kLastSequence = 99;
const char kMarker[] = "\xAA\x55";

// Zero only until the first call, because NextElemisSequence never returns it.
uint8_t g_sequence = 0;

}  // namespace

uint8_t NextElemisSequence()
{
    // For example, 98 gives 99 and 99 gives 1.
    g_sequence = g_sequence >= kLastSequence ? 1 : static_cast<uint8_t>(g_sequence + 1);
    return g_sequence;
}

void ResetElemisSequence() { g_sequence = 0; }

CString EscapeElemis(const CString& payload)
{
    CString out;
    for (char c : payload) {
        if (c == kElemisDelimiter)
            out += CString{kEscape, kEscapedDelimiter};
        else if (c == kEscape)
            out += CString{kEscape, kEscapedEscape};
        else
            out += c;
    }
    return out;
}

CString UnescapeElemis(const CString& escaped)
{
    CString out;
    for (size_t i = 0; i < escaped.size(); ++i) {
        const char next = i + 1 < escaped.size() ? escaped[i + 1] : '\0';
        if (escaped[i] == kEscape && (next == kEscapedDelimiter || next == kEscapedEscape)) {
            out += next == kEscapedDelimiter ? kElemisDelimiter : kEscape;
            ++i;
        } else {
            out += escaped[i];
        }
    }
    return out;
}

uint8_t ElemisChecksum(const CString& bytes)
{
    uint8_t sum = 0;
    for (char c : bytes)
        sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(c));
    // For example, bytes summing to 300 wrap to 44, so the check is 211.
    return static_cast<uint8_t>(255 - sum);
}

CString BuildElemisFrame(uint8_t sequence, const CString& code, const CString& payload)
{
    const CString body = CString(1, static_cast<char>(sequence)) + kMarker + code + EscapeElemis(payload);
    // The check byte itself is never escaped, so it may equal the delimiter.
    return kElemisDelimiter + body + static_cast<char>(ElemisChecksum(body)) + kElemisDelimiter;
}

size_t ElemisFrameLength(const CString& bytes)
{
    size_t open = bytes.find(kElemisDelimiter);
    // Steps over a run of delimiters so that the last one opens the frame. In C0 C0 01 ..., the
    // first C0 ends an earlier frame.
    while (open != CString::npos && open + 1 < bytes.size() && bytes[open + 1] == kElemisDelimiter)
        ++open;
    if (open == CString::npos)
        return 0;
    const size_t close = bytes.find(kElemisDelimiter, open + 1);
    return close == CString::npos ? 0 : close + 1;
}

bool ElemisCheckMayBeDelimiter(const CString& frame)
{
    const size_t n = frame.size();
    // Here the frame ends on the check byte, one short of the minimum. The sum runs from the
    // sequence to the byte before that check.
    return n >= kElemisMinFrame - 1 && frame[0] == kElemisDelimiter &&
           ElemisChecksum(frame.substr(1, n - 2)) == static_cast<uint8_t>(kElemisDelimiter);
}

bool ParseElemisFrame(const CString& frame, ElemisReply* reply)
{
    const size_t n = frame.size();
    if (n < kElemisMinFrame || frame[0] != kElemisDelimiter || frame[n - 1] != kElemisDelimiter ||
        frame.compare(2, 2, kMarker) != 0)
        return false;
    // The check covers the bytes from the sequence up to the check, still escaped. The payload
    // lies between the code and the check.
    if (static_cast<uint8_t>(frame[n - 2]) != ElemisChecksum(frame.substr(1, n - 3)))
        return false;
    reply->sequence = static_cast<uint8_t>(frame[1]);
    reply->code = frame.substr(4, 2);
    reply->payload = UnescapeElemis(frame.substr(6, n - 8));
    return true;
}
