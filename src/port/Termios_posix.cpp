/*
 * Turns parsed line settings into a termios record for a raw serial line whose reads never block.
 * The baud rate is looked up in a fixed table, and the frame and flow bits are cleared and set
 * again. The result is copied back only when every step succeeded.
 */
#include "port/Termios_posix.h"

namespace {

// Only rates with an exact entry are accepted, so 14400 fails. 460800 and 921600 exist only where
// the system defines their constants.
bool SpeedFor(uint32_t baud, speed_t* speed)
{
    static const struct { uint32_t baud; speed_t speed; } kSpeeds[] = {
        {50, B50}, {75, B75}, {110, B110}, {134, B134}, {150, B150}, {200, B200},
        {300, B300}, {600, B600}, {1200, B1200}, {1800, B1800}, {2400, B2400},
        {4800, B4800}, {9600, B9600}, {19200, B19200}, {38400, B38400},
        {57600, B57600}, {115200, B115200}, {230400, B230400},
#ifdef B460800
        {460800, B460800},
#endif
#ifdef B921600
        {921600, B921600},
#endif
    };
    for (const auto& entry : kSpeeds)
        if (entry.baud == baud) {
            *speed = entry.speed;
            return true;
        }
    return false;
}

tcflag_t SizeFlag(uint8_t dataBits)
{
    switch (dataBits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    // Any count but 5, 6 or 7 gives eight data bits.
    default: return CS8;
    }
}

tcflag_t ParityFlags(Parity parity)
{
    switch (parity) {
    case Parity::Odd: return PARENB | PARODD;
    case Parity::Even: return PARENB;
#ifdef CMSPAR
    // Mark and Space use stick parity: CMSPAR with PARODD sends a 1 bit, without PARODD a 0 bit.
    case Parity::Mark: return PARENB | CMSPAR | PARODD;
    case Parity::Space: return PARENB | CMSPAR;
#endif
    default: return 0;
    }
}

}  // namespace

bool ApplyLineSettings(const LineSettings& settings, termios* tio)
{
    speed_t speed;
    if (!SpeedFor(settings.baudRate, &speed))
        return false;
#ifndef CMSPAR
    // Without stick parity, Mark and Space are refused here, because ParityFlags would give them
    // no parity bits at all.
    if (settings.parity == Parity::Mark || settings.parity == Parity::Space)
        return false;
#endif
    termios result = *tio;
    ::cfmakeraw(&result);
    // Parity is generated but not checked, as with the Win32 settings: a byte with a parity
    // error arrives as it was received.
    result.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK);
    tcflag_t cleared = CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS;
#ifdef CMSPAR
    cleared |= CMSPAR;
#endif
    result.c_cflag &= ~cleared;
    result.c_cflag |= CLOCAL | CREAD | SizeFlag(settings.dataBits) | ParityFlags(settings.parity);
    if (settings.stopBits != StopBits::One)
        result.c_cflag |= CSTOPB;
    if (settings.flow == FlowControl::XonXoff)
        result.c_iflag |= IXON | IXOFF;
    else if (settings.flow == FlowControl::Hardware)
        result.c_cflag |= CRTSCTS;
    // With both zero, a read returns at once with whatever is waiting, even nothing.
    result.c_cc[VMIN] = 0;
    result.c_cc[VTIME] = 0;
    if (::cfsetispeed(&result, speed) != 0 || ::cfsetospeed(&result, speed) != 0)
        return false;
    *tio = result;
    return true;
}
