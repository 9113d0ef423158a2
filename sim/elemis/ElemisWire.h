#pragma once
// The Elemis GIGA line as the printer reads and writes it. Every frame is
//   C0, sequence, AA 55, two code characters, payload with C0 sent as DB DC and DB as
//   DB DD, check (255 minus the byte sum of sequence to payload as sent), C0.
// Written here from the printer's side, apart from any driver.
#include <cstddef>
#include <cstdint>
#include <string>

enum class ElemisScan {
    NeedMore,  // no whole frame yet
    Noise,     // bytes before a frame's opening: *consumed of them are no frame
    BadFrame,  // a frame that is too short, lacks its marker or holds a broken escape
    BadCheck,  // a frame whose check byte is wrong
    Frame,     // a good frame: code and payload filled
};

struct ElemisRequest {
    uint8_t sequence = 0;
    std::string code;
    std::string payload;  // unescaped
};

// Looks at the start of bytes; *consumed says how many belong to what was found.
ElemisScan ScanElemisRequest(const std::string& bytes, size_t* consumed, ElemisRequest* request);

// A reply frame with the printer's own sequence number.
std::string ElemisReplyFrame(uint8_t sequence, const std::string& code, const std::string& payload);
