/*
 * Exercises CSerialPort on POSIX against a pseudo-terminal: the port opens the slave while the
 * fixture reads and writes the master as the printer would. Open, Send, Received and
 * WaitForInQueue drive the two ends. The tests cover exclusive opening, termios programming
 * through ParseLineSettings then ApplyLineSettings, byte-exact transfer, time-out and
 * partial-count rules, hang-up, and XOFF flow control. Time is measured on TheClock's tick
 * counter. Tests that swap in another clock with SetClock restore the default with
 * SetClock(nullptr) before any expectation runs.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/Clock.h"
#include "sim/FastClock.h"
#include "port/LineSettings.h"
#include "port/ReplyDeadline.h"
#include "port/SerialPort.h"
#include "port/Termios_posix.h"

namespace {

// Measured with the port's own tick counter, so that "at least the time-out" compares alike.
uint32_t Ticks() { return TheClock().TickCount(); }

// Elapsed ticks from start to now as TicksBetween computes them; it bounds the polling waits and
// checks that time-outs lasted long enough.
uint32_t MillisecondsSince(uint32_t start) { return TicksBetween(start, Ticks()); }

// A pseudo-terminal: the port opens the slave; the test plays the printer on the master.
class SerialPortPosix : public ::testing::Test {
protected:
    void SetUp() override
    {
        // O_NOCTTY keeps the master from becoming the test process's controlling terminal; grantpt
        // and unlockpt must both succeed before the slave can be opened.
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(m_master, 0);
        ASSERT_EQ(::grantpt(m_master), 0);
        ASSERT_EQ(::unlockpt(m_master), 0);
        // ptsname returns a static buffer, so the name is copied into m_slavePath at once.
        m_slavePath = ::ptsname(m_master);
    }
    void TearDown() override
    {
        // A test that closes the master early sets m_master to -1, so it is not closed a second
        // time here.
        if (m_master >= 0)
            ::close(m_master);
    }

    std::unique_ptr<CSerialPort> Open(const char* settings = ":9600,n,8,1")
    {
        // CSerialPort reports success as 1 through its third argument; EXPECT rather than ASSERT
        // lets a failed open still return the port to the caller.
        int32_t ok = -1;
        std::unique_ptr<CSerialPort> port(new CSerialPort(m_slavePath.c_str(), settings, &ok));
        EXPECT_EQ(ok, 1) << settings;
        return port;
    }

    void Send(const std::string& bytes)
    {
        // The whole string must go in a single write; a short write fails the test.
        ASSERT_EQ(::write(m_master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // Everything the port sent that arrives within a short while.
    std::string Received()
    {
        std::string bytes;
        pollfd in {m_master, POLLIN, 0};
        char chunk[512];
        // Gathers chunks until 200 ms pass with nothing to read, so it returns only after the line
        // has been quiet that long; a zero or failed read also ends it.
        while (::poll(&in, 1, 200) > 0) {
            const ssize_t got = ::read(m_master, chunk, sizeof chunk);
            if (got <= 0)
                break;
            bytes.append(chunk, static_cast<size_t>(got));
        }
        return bytes;
    }

    void WaitForInQueue(CSerialPort& port, uint16_t expected)
    {
        // Bytes written to the master need not be queued on the slave straight after Send, so this
        // polls every 5 ms for up to 2000 ms before asserting the exact count.
        const uint32_t start = Ticks();
        while (port.GetInQueue() != expected && MillisecondsSince(start) < 2000)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_EQ(port.GetInQueue(), expected);
    }

    static std::string AllByteValues()
    {
        // All 256 values in order, zero included, so a dropped, translated or terminating byte
        // shows up in the comparison.
        std::string bytes;
        for (int value = 0; value < 256; ++value)
            bytes.push_back(static_cast<char>(value));
        return bytes;
    }

    int m_master = -1;
    std::string m_slavePath;
};

TEST_F(SerialPortPosix, OpensExclusivelyAndKeepsTheNameAsGiven)
{
    auto port = Open();
    CString name;
    port->GetName(name);
    EXPECT_EQ(name, m_slavePath);

    int32_t ok = -1;
    // While the first port is open, a second open of the same path must report 0.
    CSerialPort second(m_slavePath.c_str(), ":9600,n,8,1", &ok);
    EXPECT_EQ(ok, 0) << "a port in use must not open twice";

    port.reset();
    CSerialPort again(m_slavePath.c_str(), ":9600,n,8,1", &ok);
    EXPECT_EQ(ok, 1) << "closing must release the port";
}

TEST_F(SerialPortPosix, OpenFailsForMissingDevicesUnknownNamesAndBadSettings)
{
    // A missing device, a name that is not a device path, an unknown parity letter, an unsupported
    // speed and null settings.
    const struct { std::string name; const char* settings; } cases[] = {
        {"/dev/no-such-serial-port", ":9600,n,8,1"},
        {"LPT1", ":9600,n,8,1"},
        {m_slavePath, ":9600,q,8,1"},
        {m_slavePath, ":12345,n,8,1"},  // no such line speed
        {m_slavePath, nullptr},
    };
    for (const auto& c : cases) {
        int32_t ok = -1;
        CSerialPort port(c.name.c_str(), c.settings, &ok);
        EXPECT_EQ(ok, 0) << c.name << (c.settings ? c.settings : "(null)");
        // A port that failed to open must still answer calls: Write returns 0, and Read returns 0
        // and resets the requested count of 1 to 0.
        uint16_t count = 1;
        char byte;
        EXPECT_EQ(port.Write("x", 1), 0);
        EXPECT_EQ(port.Read(&byte, &count, 20), 0);
        EXPECT_EQ(count, 0);
    }
}

// Expected termios outcome for one mode text: the speed constant, the CSIZE bits, the parity bits,
// and flags for two stop bits, XON/XOFF and RTS/CTS.
struct LineCase {
    const char* settings;
    speed_t speed;
    tcflag_t size;
    tcflag_t parity;  // PARENB, PARODD, CMSPAR as expected
    bool twoStopBits;
    bool xonXoff;
    bool hardware;
};

// The mode text reads ':speed,parity,data bits,stop bits' with an optional fifth field, where 'x'
// asks for XON/XOFF and 'p' for RTS/CTS; a stop field of 1.5 is expected to set CSTOPB like 2.
const LineCase kLineCases[] = {
    {":9600,n,8,1,x", B9600, CS8, 0, false, true, false},
    {":9600,e,8,1,p", B9600, CS8, PARENB, false, false, true},
    {":4800,n,8,1", B4800, CS8, 0, false, false, false},
    {":19200,o,7,2", B19200, CS7, PARENB | PARODD, true, false, false},
    {":1200,m,6,1", B1200, CS6, PARENB | PARODD | CMSPAR, false, false, false},
    {":2400,s,5,1.5", B2400, CS5, PARENB | CMSPAR, true, false, false},
};

TEST_F(SerialPortPosix, TermiosCarriesTheModeTextOverAnyPreviousState)
{
    // The starting state has cooked-mode, parity, flow-control and VMIN settings switched on. Each
    // expectation therefore shows that ApplyLineSettings clears whatever the mode text does not
    // ask for, rather than relying on a zeroed struct.
    termios cooked {};
    ASSERT_EQ(::tcgetattr(m_master, &cooked), 0);
    cooked.c_iflag |= ICRNL | INLCR | IGNCR | ISTRIP | IXON | IXOFF | IXANY | INPCK;
    cooked.c_oflag |= OPOST;
    cooked.c_lflag |= ICANON | ECHO | ISIG;
    cooked.c_cflag |= PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS;
    cooked.c_cc[VMIN] = 1;
    for (const LineCase& c : kLineCases) {
        LineSettings settings;
        ASSERT_TRUE(ParseLineSettings(c.settings, &settings));
        // A fresh copy for each case keeps one case's result from feeding into the next.
        termios tio = cooked;
        ASSERT_TRUE(ApplyLineSettings(settings, &tio));
        EXPECT_EQ(::cfgetospeed(&tio), c.speed) << c.settings;
        EXPECT_EQ(::cfgetispeed(&tio), c.speed) << c.settings;
        EXPECT_EQ(tio.c_cflag & CSIZE, c.size) << c.settings;
        EXPECT_EQ(tio.c_cflag & (PARENB | PARODD | CMSPAR), c.parity) << c.settings;
        EXPECT_EQ((tio.c_cflag & CSTOPB) != 0, c.twoStopBits) << c.settings;
        // XON/XOFF sets IXON and IXOFF but not IXANY.
        EXPECT_EQ(tio.c_iflag & (IXON | IXOFF | IXANY), c.xonXoff ? IXON | IXOFF : 0u) << c.settings;
        EXPECT_EQ((tio.c_cflag & CRTSCTS) != 0, c.hardware) << c.settings;
        EXPECT_EQ(tio.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP | INPCK), 0u) << c.settings;
        EXPECT_EQ(tio.c_oflag & OPOST, 0u) << c.settings;
        EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG), 0u) << c.settings;
        EXPECT_EQ(tio.c_cflag & (CLOCAL | CREAD), CLOCAL | CREAD) << c.settings;
        // VMIN and VTIME of 0 make a read return at once with whatever is queued.
        EXPECT_EQ(tio.c_cc[VMIN], 0) << c.settings;
        EXPECT_EQ(tio.c_cc[VTIME], 0) << c.settings;
    }
    LineSettings unsupported;
    unsupported.baudRate = 12345;
    termios tio = cooked;
    // A speed with no termios constant makes ApplyLineSettings fail, and c_lflag shows that tio
    // was not partly rewritten.
    EXPECT_FALSE(ApplyLineSettings(unsupported, &tio));
    EXPECT_EQ(tio.c_lflag, cooked.c_lflag) << "left unchanged";
}

// Parity is all that changes the second time, and a pseudo-terminal cannot take it: the
// port opens all the same, as the simulators need.
TEST_F(SerialPortPosix, OpensAgainWithParityOnAPseudoTerminal)
{
    // Open's own EXPECT checks that each open reports 1; the returned port is destroyed at the end
    // of its statement, before the next open.
    for (int i = 0; i < 2; ++i)
        Open(":9600,e,8,1,p");
}

TEST_F(SerialPortPosix, OpeningProgramsTheLine)
{
    // A pseudo-terminal always keeps eight bits without parity, so those two are left out.
    const tcflag_t kept = static_cast<tcflag_t>(~(CSIZE | PARENB));
    for (const LineCase& c : kLineCases) {
        termios before {};
        // The expected state is built from the line's state just before this open, the same
        // starting point the port sees, whatever earlier cases left behind.
        ASSERT_EQ(::tcgetattr(m_master, &before), 0);
        LineSettings settings;
        ASSERT_TRUE(ParseLineSettings(c.settings, &settings));
        termios expected = before;
        ASSERT_TRUE(ApplyLineSettings(settings, &expected));

        auto port = Open(c.settings);
        termios tio {};
        ASSERT_EQ(::tcgetattr(m_master, &tio), 0);  // a master reports its slave's settings
        EXPECT_EQ(::cfgetospeed(&tio), c.speed) << c.settings;
        EXPECT_EQ(tio.c_iflag, expected.c_iflag) << c.settings;
        EXPECT_EQ(tio.c_oflag, expected.c_oflag) << c.settings;
        EXPECT_EQ(tio.c_lflag, expected.c_lflag) << c.settings;
        EXPECT_EQ(tio.c_cflag & kept, expected.c_cflag & kept) << c.settings;
        EXPECT_EQ(tio.c_cc[VMIN], 0) << c.settings;
        EXPECT_EQ(tio.c_cc[VTIME], 0) << c.settings;
    }
}

TEST_F(SerialPortPosix, WritesEveryByteExactlyAndNoTerminatingZero)
{
    auto port = Open();
    const std::string all = AllByteValues();
    // Write returns nonzero on success, and the master must receive the 256 bytes unchanged.
    EXPECT_NE(port->Write(all.data(), static_cast<uint16_t>(all.size())), 0);
    EXPECT_EQ(Received(), all);

    // A zero byte goes out as data; an empty string, and a null pointer with length 0, send
    // nothing yet succeed. Exactly the four bytes "\0abc" may arrive, which also shows WriteString
    // sends no terminator.
    EXPECT_NE(port->WriteByte('\0'), 0);
    EXPECT_NE(port->WriteString("abc"), 0);
    EXPECT_NE(port->WriteString(""), 0);
    EXPECT_NE(port->Write(nullptr, 0), 0);
    EXPECT_EQ(Received(), std::string("\0abc", 4));
}

TEST_F(SerialPortPosix, ReadsEveryByteExactly)
{
    auto port = Open();
    const std::string all = AllByteValues();
    Send(all);
    std::vector<char> buffer(all.size());
    uint16_t count = static_cast<uint16_t>(all.size());
    // Read returns 1 when the whole count arrives within the time-out.
    EXPECT_EQ(port->Read(buffer.data(), &count, 2000), 1);
    ASSERT_EQ(count, all.size());
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), all);

    Send("Q");
    char byte = 0;
    EXPECT_EQ(port->ReadByte(&byte, 2000), 1);
    EXPECT_EQ(byte, 'Q');
}

TEST_F(SerialPortPosix, TimeOutReportsThePartialCount)
{
    auto port = Open();
    Send("abc");
    char buffer[5] = {};
    uint16_t count = 5;
    const uint32_t start = Ticks();
    // Five bytes are asked for and three are there. Read waits the full 150 ms and returns 0, yet
    // sets count to 3 with those bytes in the buffer.
    EXPECT_EQ(port->Read(buffer, &count, 150), 0);
    EXPECT_GE(MillisecondsSince(start), 150);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(std::string(buffer, 3), "abc");

    char byte = 'z';
    // A ReadByte that times out leaves its target alone, as the surviving 'z' shows.
    EXPECT_EQ(port->ReadByte(&byte, 30), 0);
    EXPECT_EQ(byte, 'z');
}

TEST_F(SerialPortPosix, NonPositiveTimeOutReadsNothing)
{
    auto port = Open();
    Send("xy");
    WaitForInQueue(*port, 2);
    // Zero, -1 and INT32_MIN each return 0 and set count to 0; the GetInQueue check after each
    // read shows both bytes stay queued.
    for (int32_t timeout : {0, -1, INT32_MIN}) {
        char buffer[2] = {};
        uint16_t count = 2;
        EXPECT_EQ(port->Read(buffer, &count, timeout), 0) << timeout;
        EXPECT_EQ(count, 0) << timeout;
        EXPECT_EQ(port->GetInQueue(), 2) << "the bytes stay queued";
    }
}

// A tick that moves on between two looks (Windows' 16 ms tick, a thread put aside on a busy
// machine) must not make a short read miss bytes that are already waiting.
TEST_F(SerialPortPosix, ShortTimeOutStillTakesWhatIsWaiting)
{
    class CoarseClock : public IClock {
    public:
        // Each look at the clock jumps 16 ticks, so a 1 ms time-out has already passed by the
        // port's second look; Sleep does nothing.
        uint32_t TickCount() override { return m_tick += 16; }
        void Sleep(uint32_t) override {}
        int64_t Now() override { return 0; }

    private:
        uint32_t m_tick = 0;
    } clock;
    auto port = Open();
    Send("stale");
    WaitForInQueue(*port, 5);
    // The clock is swapped only once the bytes are known to be queued, so only the Read sees the
    // jumping ticks.
    SetClock(&clock);
    char buffer[5] = {};
    uint16_t count = 5;
    const int32_t read = port->Read(buffer, &count, 1);
    SetClock(nullptr);
    EXPECT_EQ(1, read);
    EXPECT_EQ("stale", std::string(buffer, count));
    EXPECT_EQ(0, port->GetInQueue());
}

TEST_F(SerialPortPosix, ZeroCountSucceedsAtOnce)
{
    auto port = Open();
    for (int32_t timeout : {0, 5000}) {
        uint16_t count = 0;
        const uint32_t start = Ticks();
        // With count 0, Read returns 1 at once for both time-outs and accepts a null buffer; the
        // 1000 ms bound shows the 5000 ms time-out was not waited out.
        EXPECT_EQ(port->Read(nullptr, &count, timeout), 1);
        EXPECT_EQ(count, 0);
        EXPECT_LT(MillisecondsSince(start), 1000) << "nothing to wait for";
    }
}

TEST_F(SerialPortPosix, ReadReturnsWhenTheBytesArriveNotAtTheTimeOut)
{
    auto port = Open();
    // 'O' and 'K' arrive 50 ms apart, so Read must gather bytes across separate arrivals and
    // return once both are in, far inside its 10000 ms time-out.
    std::thread printer([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        Send("O");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        Send("K");
    });
    char buffer[2] = {};
    uint16_t count = 2;
    const uint32_t start = Ticks();
    EXPECT_EQ(port->Read(buffer, &count, 10000), 1);
    EXPECT_LT(MillisecondsSince(start), 5000);
    printer.join();
    EXPECT_EQ(std::string(buffer, 2), "OK");
}

TEST_F(SerialPortPosix, HangUpOfTheOtherEndEndsInTheTimeOut)
{
    auto port = Open();
    ::close(m_master);
    // Marks the master closed so TearDown does not close it again.
    m_master = -1;
    char byte;
    uint16_t count = 1;
    const uint32_t start = Ticks();
    // With the far end gone, Read still returns 0 only after its full 100 ms, with count 0, and a
    // later Write returns 0.
    EXPECT_EQ(port->Read(&byte, &count, 100), 0);
    EXPECT_GE(MillisecondsSince(start), 100);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(port->Write("x", 1), 0);
}

// A printer out of paper holds the line with XOFF: the write gives up at its time-out
// (on a clock a hundred times faster) and, once XON comes, the line works again.
TEST_F(SerialPortPosix, WriteHeldByXoffFailsAtItsTimeOut)
{
    auto port = Open(":9600,n,8,1,x");
    // The XOFF byte holds the port; the 20 ms sleep gives it time to reach the slave before the
    // write starts.
    Send("\x13");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    FastClock clock(100, 0);
    SetClock(&clock);
    const std::string block(100, 'a');
    const uint32_t start = Ticks();
    const int32_t written = port->Write(block.data(), static_cast<uint16_t>(block.size()));
    const uint32_t elapsed = MillisecondsSince(start);
    SetClock(nullptr);
    EXPECT_EQ(0, written);
    // The lower bound is the write's base time-out plus kReplyMsPerByte for each of the 100 bytes;
    // three times the base time-out caps it from above.
    EXPECT_GE(elapsed, static_cast<uint32_t>(kPortWriteTimeoutMs + 100 * kReplyMsPerByte));
    EXPECT_LT(elapsed, static_cast<uint32_t>(3 * kPortWriteTimeoutMs));

    // After XON, Received drains whatever part of the held block the port then sends, so the next
    // Received sees only "ok".
    Send("\x11");
    Received();
    EXPECT_NE(0, port->WriteString("ok"));
    EXPECT_EQ("ok", Received());
}

}  // namespace
