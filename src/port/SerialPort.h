#pragma once
// The serial port behind every driver: the Win32 communications API on Windows, termios on
// POSIX. The port name is kept as given; the settings are the model's fixed mode text.
#include "port/IAbstractPort.h"

#ifdef _WIN32
using SerialHandle = void*;  // HANDLE
#else
using SerialHandle = int;    // file descriptor
#endif

// The longest a write waits while the printer holds the line (XOFF, as a printer out of
// paper does), plus kReplyMsPerByte per byte; then it fails as a silent printer would.
// The drivers' reply time-out (10 s) is the bound: a printer that takes no byte for that
// long would not answer either.
constexpr int32_t kPortWriteTimeoutMs = 10000;

class CSerialPort : public IAbstractPort {
public:
    // *ok receives 1 when the port is open with the settings, else 0; the object is built
    // either way and its owner deletes it on 0. Exclusive: a second open of a port fails.
    CSerialPort(const char* portName, const char* settings, YesNo* ok);
    ~CSerialPort() override;
    CSerialPort(const CSerialPort&) = delete;
    CSerialPort& operator=(const CSerialPort&) = delete;

    // The whole block within kPortWriteTimeoutMs (and the per-byte allowance), or 0.
    YesNo Write(const void* data, uint16_t length) override;
    YesNo WriteByte(char c) override;
    YesNo WriteString(const char* text) override;
    // Waits without spinning until the count arrives or the time-out passes, letting the
    // host's window messages run meanwhile. Time-out <= 0: nothing is read, result 0.
    YesNo Read(void* buffer, uint16_t* count, int32_t timeoutMs) override;
    YesNo ReadByte(char* c, int32_t timeoutMs) override;
    uint16_t GetInQueue() override;
    void GetName(CString& name) override;

private:
    bool Open(const char* settings);
#ifdef _WIN32
    void* ReadEvent() const { return m_event; }
#else
    void* ReadEvent() const { return nullptr; }
#endif

    CString m_name;
    SerialHandle m_handle;
#ifdef _WIN32
    void* m_event = nullptr;  // signals the end of each overlapped transfer
#endif
};
