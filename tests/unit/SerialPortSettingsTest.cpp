/*
 * Checks the parsing of serial line settings, the mapping of port names to device paths, and the
 * replaceable global port creator. ParseLineSettings reads baud, parity, data bits, stop bits and
 * an optional flow letter, with an optional single leading colon. It writes its result only on
 * success. PosixDevicePath maps COM names to ttyS devices one lower and passes /dev paths through,
 * while Win32DevicePath gives plain COM names the device-namespace prefix. SetPortCreator changes
 * process-wide state, so the last test restores the default creator.
 */
#include <gtest/gtest.h>

#include "port/IAbstractPort.h"
#include "port/LineSettings.h"

namespace {

struct SettingsCase {
    const char* text;
    LineSettings expected;
};

LineSettings Line(uint32_t baud, Parity parity, uint8_t dataBits, StopBits stopBits, FlowControl flow)
{
    LineSettings settings;
    settings.baudRate = baud;
    settings.parity = parity;
    settings.dataBits = dataBits;
    settings.stopBits = stopBits;
    settings.flow = flow;
    return settings;
}

TEST(SerialPortSettings, ParsesTheModelsModeTexts)
{
    // Letters match in any case and spaces around fields are ignored. The table also expects ":96"
    // to give 9600 baud and "1.5" to mean one and a half stop bits.
    const SettingsCase cases[] = {
        {":9600,n,8,1,x", Line(9600, Parity::None, 8, StopBits::One, FlowControl::XonXoff)},
        {":9600,e,8,1,p", Line(9600, Parity::Even, 8, StopBits::One, FlowControl::Hardware)},
        {":9600,n,8,1", Line(9600, Parity::None, 8, StopBits::One, FlowControl::None)},
        {":4800,n,8,1", Line(4800, Parity::None, 8, StopBits::One, FlowControl::None)},
        {"19200,O,7,2,X", Line(19200, Parity::Odd, 7, StopBits::Two, FlowControl::XonXoff)},
        {":96,m,5,1.5", Line(9600, Parity::Mark, 5, StopBits::OnePointFive, FlowControl::None)},
        {":115200, s ,6,1 ", Line(115200, Parity::Space, 6, StopBits::One, FlowControl::None)},
    };
    for (const SettingsCase& c : cases) {
        // Each start value differs from the expected fields, so a field that was never parsed
        // would show up as a mismatch.
        LineSettings parsed = Line(1, Parity::Odd, 5, StopBits::Two, FlowControl::Hardware);
        EXPECT_TRUE(ParseLineSettings(c.text, &parsed)) << c.text;
        EXPECT_TRUE(parsed == c.expected) << c.text;
    }
}

TEST(SerialPortSettings, RejectsTextsOutsideTheSyntaxAndLeavesTheResultAlone)
{
    // The rejects cover missing or extra fields, a trailing comma, unknown letters, and data bits
    // outside the 5 to 8 that the accepted cases use. They also cover stop bits of 3, a zero,
    // negative, non-numeric or oversized baud, and a doubled colon.
    const char* const cases[] = {
        "", ":", ":9600", ":9600,n,8", ":9600,n,8,1,x,1", ":9600,q,8,1", ":9600,n,9,1",
        ":9600,n,4,1", ":9600,n,8,3", ":9600,n,8,1,z", ":9600,n,8,1,", ":0,n,8,1",
        ":-9600,n,8,1", ":96a0,n,8,1", ":99999999,n,8,1", "::9600,n,8,1",
    };
    const LineSettings untouched = Line(1200, Parity::Odd, 7, StopBits::Two, FlowControl::Hardware);
    for (const char* text : cases) {
        LineSettings parsed = untouched;
        EXPECT_FALSE(ParseLineSettings(text, &parsed)) << '"' << text << '"';
        // A rejected text must leave every field exactly as it was.
        EXPECT_TRUE(parsed == untouched) << text;
    }
    LineSettings parsed;
    EXPECT_FALSE(ParseLineSettings(nullptr, &parsed));
}

TEST(SerialPortSettings, MapsPortNamesToPosixDevices)
{
    // Only COM1 to COM255 without a leading zero or a suffix are mapped, with COM3 becoming
    // /dev/ttyS2. Other names give an empty path unless they already start with /dev/.
    const struct { const char* name; const char* path; } cases[] = {
        {"COM3", "/dev/ttyS2"}, {"com1", "/dev/ttyS0"}, {"Com255", "/dev/ttyS254"},
        {"/dev/ttyUSB0", "/dev/ttyUSB0"}, {"/dev/pts/7", "/dev/pts/7"},
        {"COM0", ""}, {"COM", ""}, {"COM03", ""}, {"COM3x", ""}, {"LPT1", ""},
        {"ttyS0", ""}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PosixDevicePath(c.name), c.path) << c.name;
    EXPECT_EQ(PosixDevicePath(nullptr), "");
}

TEST(SerialPortSettings, PutsPlainWin32NamesIntoTheDeviceNamespace)
{
    // Plain COM names gain the backslash-dot prefix with their case kept. A name that already has
    // the prefix, or any other path, passes through unchanged.
    const struct { const char* name; const char* path; } cases[] = {
        {"COM2", "\\\\.\\COM2"}, {"com12", "\\\\.\\com12"}, {"COM255", "\\\\.\\COM255"},
        {"\\\\.\\COM7", "\\\\.\\COM7"}, {"C:\\port", "C:\\port"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Win32DevicePath(c.name), c.path) << c.name;
}

// Stands in for a creator that reports failure and returns no port.
IAbstractPort* FakeCreator(const char*, const char*, int32_t* ok)
{
    *ok = 0;
    return nullptr;
}

TEST(SerialPortSettings, PortCreatorCanBeReplacedAndRestored)
{
    EXPECT_EQ(ThePortCreator(), &CreateSerialPort);
    SetPortCreator(&FakeCreator);
    EXPECT_EQ(ThePortCreator(), &FakeCreator);
    // Passing null restores CreateSerialPort, so later tests use the real creator again.
    SetPortCreator(nullptr);
    EXPECT_EQ(ThePortCreator(), &CreateSerialPort);
}

}  // namespace
