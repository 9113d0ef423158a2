#pragma once
// The Posnet line as the printer reads and writes it. Written here, apart from the
// driver's codec, so that a fault in one of them shows as a disagreement on the wire.
//   host frame:  ESC 'P' payload [check: 2 uppercase hex digits] ESC '\'
//   reply frame: ESC 'P' payload ESC '\'   (no check)
// Payload letters are the printer's Mazovia codes; the device keeps Windows-1250 inside.
#include <cstddef>
#include <string>

namespace posnet_wire {

constexpr char kEsc = '\x1B';
constexpr char kEnq = '\x05';

enum class Scan { Frame, Noise, Partial };

// The bytes at the start of `bytes`. Frame: *length covers it and *payload is what stood
// between the markers. Noise: *length bytes belong to no frame. Partial: wait for more.
Scan ReadFrame(const std::string& bytes, size_t* length, std::string* payload);

// A payload that ends in a check, without it; false when the check is missing or wrong.
bool StripCheck(const std::string& payloadWithCheck, std::string* body);

// Printer letters to Windows-1250 and back; other bytes pass unchanged.
std::string LettersToHost(const std::string& printerText);
std::string LettersToPrinter(const std::string& windowsText);

// A reply frame for a payload in Windows-1250.
std::string ReplyFrame(const std::string& windowsPayload);

}  // namespace posnet_wire
