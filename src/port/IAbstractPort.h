#pragma once
// Byte transport to a printer, with millisecond time-outs. Knows no protocol.
#include <cstdint>

#include "core/Types.h"

class IAbstractPort {
public:
    virtual ~IAbstractPort() = default;
    // kYes when the whole call succeeded.
    virtual YesNo Write(const void* data, uint16_t length) = 0;
    virtual YesNo WriteByte(char c) = 0;
    // Sends the text without its terminating zero.
    virtual YesNo WriteString(const char* text) = 0;
    // count: in, bytes wanted; out, bytes received. 1 when all arrived within timeout.
    virtual YesNo Read(void* buffer, uint16_t* count, int32_t timeoutMs) = 0;
    virtual YesNo ReadByte(char* c, int32_t timeoutMs) = 0;
    // Bytes waiting in the receive queue (also clears the device's error state).
    virtual uint16_t GetInQueue() = 0;
    virtual void GetName(CString& name) = 0;
};

// Opens a serial port: name such as "COM2", settings such as ":9600,n,8,1,x".
// Always returns an object; *ok tells whether it opened (a caller deletes it when not).
using PortCreator = IAbstractPort* (*)(const char* name, const char* settings, YesNo* ok);

IAbstractPort* CreateSerialPort(const char* name, const char* settings, YesNo* ok);

// The creator used when drivers open their port; tests install a fake one.
PortCreator ThePortCreator();
void SetPortCreator(PortCreator creator);  // null restores CreateSerialPort
