#pragma once
// Line settings and port names as the drivers write them, turned into plain values that
// each platform maps onto its own serial API.
#include <cstdint>
#include <string>

enum class Parity : uint8_t { None, Odd, Even, Mark, Space };
enum class StopBits : uint8_t { One, OnePointFive, Two };
enum class FlowControl : uint8_t { None, XonXoff, Hardware };

struct LineSettings {
    uint32_t baudRate = 9600;
    Parity parity = Parity::None;
    uint8_t dataBits = 8;
    StopBits stopBits = StopBits::One;
    FlowControl flow = FlowControl::None;
};

bool operator==(const LineSettings& a, const LineSettings& b);

// Parses the short mode syntax "[:]baud,parity,data,stop[,x|p]" (letters in either case):
// parity n/e/o/m/s, 5 to 8 data bits, stop bits 1, 1.5 or 2, x for XON/XOFF, p for
// hardware handshake. The two-digit baud abbreviations of the mode command (96 = 9600) are
// accepted too. False, leaving *out untouched, when the text is not in that syntax.
bool ParseLineSettings(const char* text, LineSettings* out);

// The device a port name stands for on POSIX: "COMn" (any case, n from 1) is /dev/ttyS(n-1),
// a name starting with '/' is a path used as it is. Empty when the name is neither.
std::string PosixDevicePath(const char* name);

// The name CreateFileA needs: "COM10" and above exist only in the device namespace, so a
// plain name gets the "\\.\" prefix (harmless for COM1 to COM9); a name that already holds
// a path separator or a colon is used as it is.
std::string Win32DevicePath(const char* name);
