/*
 * Splits the printer's input into frames and builds its reply frames. ScanElemisRequest looks only
 * at the front of the buffer and reports through *consumed how many bytes to drop, leaving the
 * looping to the caller. It checks length, marker and check byte before unescaping the payload.
 * ElemisReplyFrame escapes the payload and computes the check over the body as sent.
 */
#include "sim/elemis/ElemisWire.h"

namespace {

constexpr char kDelimiter = '\xC0';
constexpr unsigned char kEscape = 0xDB, kEscapedDelimiter = 0xDC, kEscapedEscape = 0xDD;

unsigned char Check(const std::string& bytes, size_t from, size_t to)
{
    unsigned sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += static_cast<unsigned char>(bytes[i]);
    // The check is 255 minus the low byte of the sum: bytes summing to 0x1F3 give 255 - 0xF3 =
    // 0x0C.
    return static_cast<unsigned char>(255 - (sum & 0xFF));
}

bool Unescape(const std::string& in, std::string* out)
{
    out->clear();
    for (size_t i = 0; i < in.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(in[i]);
        if (c != kEscape) {
            *out += in[i];
            continue;
        }
        // An escape byte as the last byte, or an escape followed by anything other than DC or DD,
        // makes the payload invalid and the frame a BadFrame.
        if (i + 1 >= in.size())
            return false;
        const unsigned char next = static_cast<unsigned char>(in[++i]);
        if (next != kEscapedDelimiter && next != kEscapedEscape)
            return false;
        *out += static_cast<char>(next == kEscapedDelimiter ? 0xC0 : kEscape);
    }
    return true;
}

}  // namespace

ElemisScan ScanElemisRequest(const std::string& bytes, size_t* consumed, ElemisRequest* request)
{
    const size_t open = bytes.find(kDelimiter);
    // Bytes before the first delimiter are noise up to that delimiter, or all of them when there
    // is none; an empty buffer needs more.
    if (open != 0) {
        *consumed = open == std::string::npos ? bytes.size() : open;
        return *consumed == 0 ? ElemisScan::NeedMore : ElemisScan::Noise;
    }
    // A delimiter straight after another one opens the frame: the first ended something.
    if (bytes.size() >= 2 && bytes[1] == kDelimiter) {
        *consumed = 1;
        return ElemisScan::Noise;
    }
    size_t close = bytes.find(kDelimiter, 1);
    if (close == std::string::npos)
        return ElemisScan::NeedMore;
    // The check byte is not escaped: when the bytes before this delimiter sum to a check of
    // 0xC0, it may be the check, and the frame ends on the next byte.
    if (close >= 6 && static_cast<unsigned char>(bytes[close - 1]) != Check(bytes, 1, close - 1) &&
        Check(bytes, 1, close) == 0xC0) {
        // Waits for the byte after the delimiter so it can tell whether that delimiter was the
        // check byte.
        if (close + 1 >= bytes.size())
            return ElemisScan::NeedMore;
        if (bytes[close + 1] == kDelimiter)
            ++close;
    }
    *consumed = close + 1;
    // offset 0 C0 | 1 seq | 2-3 AA 55 | 4-5 code | 6.. payload | close-1 check | close C0
    if (close < 7 || bytes.compare(2, 2, "\xAA\x55") != 0)
        return ElemisScan::BadFrame;
    if (static_cast<unsigned char>(bytes[close - 1]) != Check(bytes, 1, close - 1))
        return ElemisScan::BadCheck;
    request->sequence = static_cast<uint8_t>(bytes[1]);
    request->code = bytes.substr(4, 2);
    // The escaped payload lies between the code and the check byte: offsets 6 to close-2, which is
    // close-7 bytes.
    return Unescape(bytes.substr(6, close - 7), &request->payload) ? ElemisScan::Frame : ElemisScan::BadFrame;
}

std::string ElemisReplyFrame(uint8_t sequence, const std::string& code, const std::string& payload)
{
    std::string body(1, static_cast<char>(sequence));
    body += "\xAA\x55" + code;
    for (char c : payload) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u == 0xC0 || u == kEscape)
            body += {static_cast<char>(kEscape), static_cast<char>(u == 0xC0 ? kEscapedDelimiter : kEscapedEscape)};
        else
            body += c;
    }
    return kDelimiter + body + static_cast<char>(Check(body, 0, body.size())) + kDelimiter;
}
