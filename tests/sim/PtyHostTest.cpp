// The simulator on a pseudo-terminal, reached through the real serial port; and the
// fiscal-sim program around it.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "PosnetSimFixture.h"
#include "port/SerialPort.h"
#include "sim/PtyHost.h"

namespace {

// The serial settings string handed to CSerialPort in these tests.
const char kPosnetLine[] = ":9600,n,8,1,x";

// Reads one byte at a time until the buffer holds the ESC-backslash frame end, or until a byte
// fails to arrive within 2000 ms. A partial reply is returned as it stands.
std::string ReadReply(IAbstractPort& port)
{
    std::string reply;
    char c = 0;
    while (reply.find("\x1B\\") == std::string::npos && port.ReadByte(&c, 2000) == 1)
        reply += c;
    return reply;
}

// Returns the whole file as raw bytes. A file that cannot be opened yields an empty string.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class TempDir {
public:
    TempDir()
    {
        // mkdtemp overwrites the X's in place, so the created path is read back from pattern. If
        // it fails, the path stays empty and the destructor removes nothing.
        char pattern[] = "/tmp/fiscal-sim-test.XXXXXX";
        m_path = ::mkdtemp(pattern) ? pattern : "";
    }
    ~TempDir()
    {
        // The directory is removed through the shell with rm -rf, contents included.
        if (!m_path.empty())
            std::system(("rm -rf '" + m_path + "'").c_str());
    }
    // Builds the path of a name inside the directory.
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

TEST(PtyHost, ServesTheSimulatorToTheSerialPortThroughALink)
{
    TempDir dir;
    const std::string link = dir / "com5";
    PosnetSimulator sim(FixedClockOptions());
    PtyHost host(sim);
    std::string error;
    ASSERT_TRUE(host.Start(link, &error)) << error;
    // The host serves a pseudo-terminal, and the link path is a symbolic link to its slave device.
    EXPECT_EQ(0u, host.SlavePath().rfind("/dev/pts/", 0)) << host.SlavePath();
    // Zeroed, and one byte shorter than its size is passed, because readlink writes no terminator.
    char target[256] = {};
    ASSERT_GT(::readlink(link.c_str(), target, sizeof target - 1), 0);
    EXPECT_EQ(host.SlavePath(), target);

    // Twice: a client may close the port and open it again.
    for (int round = 1; round <= 2; ++round) {
        int32_t ok = 0;
        // The constructor reports success by setting ok to 1.
        CSerialPort port(link.c_str(), kPosnetLine, &ok);
        ASSERT_EQ(1, ok) << "round " << round;
        // The checked frame is followed by ENQ, and the device answers with a single status byte.
        ASSERT_EQ(1, port.WriteString(BuildPosnetFrame("0;0$h", true).c_str()));
        ASSERT_EQ(1, port.WriteByte('\x05'));
        char status = 0;
        ASSERT_EQ(1, port.ReadByte(&status, 2000)) << "round " << round;
        EXPECT_EQ('\x64', status);
        // Each round's "0$e" leaves one "ANULOWANY" line on the roll, and the count of two below
        // relies on that.
        ASSERT_EQ(1, port.WriteString(BuildPosnetFrame("0$e", true).c_str()));
        ASSERT_EQ(1, port.WriteString(BuildPosnetFrame("#s", false).c_str()));
        EXPECT_EQ("\x1BP1#X0;0/23.00/08.00/05.00/00.00/99.00/99.00/0/0.00/0/0/0/0/0/0/0/POSNET SIM 1.0\x1B\\",
                  ReadReply(port));
    }
    host.Stop();
    EXPECT_FALSE(host.Running());
    struct stat info {};
    // Stop removes the link it created.
    EXPECT_NE(0, ::lstat(link.c_str(), &info)) << "the link goes with the host";
    const std::vector<std::string> roll = sim.RollLines();
    EXPECT_EQ(2, std::count(roll.begin(), roll.end(), std::string("               ANULOWANY")));
    // The log starts with the first frame byte, so nothing was lost ahead of it and nothing the
    // client sent was echoed back.
    EXPECT_EQ(0u, sim.LogText().find("> <1B>P0;0$h")) << "every byte arrived, nothing echoed:\n" << sim.LogText();
}

// Bytes take their line time both ways, in the frame the client set (parity, which the
// terminal drops, named), plus the device's time before the answer; the tally is that
// least time, which the wall clock cannot beat.
TEST(PtyHost, PacesBytesAtTheLineRateInTheClientsFrame)
{
    // The host's baud wins over the client's setting. byteBits, when nonzero, fixes the bits per
    // byte. When it is 0, the count comes from the client's frame: 8 data bits plus start and stop
    // bits, so 10 for one stop bit and 11 for two.
    const struct {
        const char* settings;
        int baud;
        int byteBits;  // as given to the host
        int bitsPerByte;
    } cases[] = {{":9600,n,8,1", 9600, 0, 10}, {":4800,e,8,1", 19200, 11, 11}, {":9600,n,8,2", 38400, 0, 11}};
    for (const auto& c : cases) {
        PosnetSimulator sim(FixedClockOptions());
        PtyHost host(sim);
        // The 7 is the device's delay before answering, in milliseconds, which appears as 0.007 s
        // in the bound below.
        host.SetLineRate({c.baud, 7, c.byteBits});
        ASSERT_TRUE(host.Start());
        int32_t ok = 0;
        CSerialPort port(host.SlavePath().c_str(), c.settings, &ok);
        ASSERT_EQ(1, ok) << c.settings;
        const std::string request = BuildPosnetFrame("#s", false);
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(1, port.WriteString(request.c_str()));
        const std::string reply = ReadReply(port);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The host is stopped before the tally is read, so the tally is final.
        host.Stop();
        const LineTally tally = host.Tally();
        EXPECT_EQ(static_cast<long long>(request.size()), tally.bytesIn) << c.settings;
        EXPECT_EQ(static_cast<long long>(reply.size()), tally.bytesOut) << c.settings;
        EXPECT_EQ(1, tally.answers) << c.settings;
        // For example, 100 bytes in total at 9600 baud and 10 bits per byte give 0.1042 s, plus
        // 0.007, for a bound of 0.1112 s.
        const double bound = 0.007 + static_cast<double>(request.size() + reply.size()) * c.bitsPerByte / c.baud;
        EXPECT_NEAR(bound, tally.wireSeconds, 1e-6) << c.settings;
        EXPECT_GE(wall, bound) << c.settings;
    }
}

TEST(PtyHost, LeavesForeignFilesAloneAndCanStopTwice)
{
    TempDir dir;
    const std::string file = dir / "precious";
    std::ofstream(file) << "keep";
    PosnetSimulator sim;
    PtyHost host(sim);
    std::string error;
    // Starting on a path that already holds a regular file fails. The error names the path, and
    // the file's contents stay untouched.
    EXPECT_FALSE(host.Start(file, &error));
    EXPECT_NE(std::string::npos, error.find(file));
    EXPECT_FALSE(host.Running());
    EXPECT_EQ("keep", ReadFile(file));

    // With an empty path no link is made, and only the pseudo-terminal is served.
    ASSERT_TRUE(host.Start("", &error)) << error;
    const std::string slave = host.SlavePath();
    host.Stop();
    // A second Stop must be harmless.
    host.Stop();
    // Once stopped, the slave device can no longer be opened.
    EXPECT_LT(::open(slave.c_str(), O_RDWR | O_NOCTTY), 0) << "the terminal is gone";
}

// fiscal-sim as a till developer runs it: its first output line is the terminal.
class SimProgram {
public:
    // Forks and execs FISCAL_SIM_PROGRAM. The child reads either the pipe or /dev/null, writes its
    // output to the pipe, and has its stderr discarded. If pipe creation fails, m_pid stays -1 and
    // the destructor does nothing.
    SimProgram(std::vector<std::string> arguments, bool stdinPipe)
    {
        int in[2] = {-1, -1};
        int out[2] = {-1, -1};
        // Close-on-exec, so that the program holds no copy of the pipes' other ends.
        if ((stdinPipe && ::pipe2(in, O_CLOEXEC) != 0) || ::pipe2(out, O_CLOEXEC) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            // dup2 clears close-on-exec on descriptors 0 and 1, so those copies survive execv
            // while the originals close.
            const int input = stdinPipe ? in[0] : ::open("/dev/null", O_RDONLY);
            ::dup2(input, 0);
            ::dup2(out[1], 1);
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, 2);
            std::vector<char*> argv;
            argv.push_back(const_cast<char*>("fiscal-sim"));
            for (std::string& a : arguments)
                argv.push_back(&a[0]);
            argv.push_back(nullptr);
            ::execv(FISCAL_SIM_PROGRAM, argv.data());
            ::_exit(127);
        }
        if (stdinPipe) {
            ::close(in[0]);
            m_stdin = in[1];
        }
        ::close(out[1]);
        m_stdout = out[0];
    }
    ~SimProgram()
    {
        // A child that Wait has not reaped is killed and reaped here, so no test leaves the
        // program running.
        if (m_pid > 0 && !m_reaped) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        for (int fd : {m_stdin, m_stdout})
            if (fd >= 0)
                ::close(fd);
    }

    // Collects bytes up to the first newline, which is dropped. It stops early on end-of-file, a
    // read error, or 5 seconds with no data, returning whatever was read.
    std::string FirstLine()
    {
        std::string line;
        char c = 0;
        pollfd fd {m_stdout, POLLIN, 0};
        while (::poll(&fd, 1, 5000) > 0 && ::read(m_stdout, &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }
    // Closing the write end gives the program end-of-input on its standard input.
    void CloseStdin()
    {
        ::close(m_stdin);
        m_stdin = -1;
    }
    void Signal(int signal) { ::kill(m_pid, signal); }
    // The exit status, or -1 when it did not end within the time.
    int Wait(int milliseconds = 5000)
    {
        // Polls every 10 ms, so the default 5000 ms makes 500 attempts.
        for (int i = 0; i < milliseconds / 10; ++i) {
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_reaped = true;
                // A death by signal maps to 128 plus the signal number; SIGKILL (9), for instance,
                // gives 137.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }

private:
    pid_t m_pid = -1;
    bool m_reaped = false;
    int m_stdin = -1;
    int m_stdout = -1;
};

// Sends a checked frame and then ENQ. Returns the one status byte, or an empty string if none
// arrives within 2 seconds.
std::string Exchange(IAbstractPort& port, const std::string& payload)
{
    port.WriteString(BuildPosnetFrame(payload, true).c_str());
    port.WriteByte('\x05');
    char status = 0;
    return port.ReadByte(&status, 2000) == 1 ? std::string(1, status) : std::string();
}

TEST(FiscalSimProgram, PrintsItsTerminalServesAndEndsWithItsInput)
{
    TempDir dir;
    // "--vat" sets slot A to 22 and slot F to 0, which shows up in the "#s" reply below.
    SimProgram program({"posnet", "--link", dir / "com7", "--roll", dir / "roll.txt", "--log", dir / "log.txt",
                        "--vat", "A=22,F=0", "--fail", "error:$l:2:20"},
                       true);
    const std::string path = program.FirstLine();
    ASSERT_EQ(0u, path.rfind("/dev/pts/", 0)) << path;
    {
        int32_t ok = 0;
        CSerialPort port((dir / "com7").c_str(), kPosnetLine, &ok);
        ASSERT_EQ(1, ok);
        EXPECT_EQ("\x64", Exchange(port, "0;0$h"));
        EXPECT_EQ("\x64", Exchange(port, "1$lChleb \xBFytni\r1\rA/2.00/2.00/"));
        // The second "$l" frame gets status 0x60 where the first got 0x64, in line with the
        // "--fail" rule naming "$l" and 2.
        EXPECT_EQ("\x60", Exchange(port, "2$lMleko\r1\rF/3.00/3.00/"));
        EXPECT_EQ("\x64", Exchange(port, "1;0;0$e1AB\r0/2.00/"));
        port.WriteString(BuildPosnetFrame("#s", false).c_str());
        EXPECT_EQ(0u, ReadReply(port).find("\x1BP1#X0;0/22.00/08.00/05.00/00.00/99.00/00.00/1/2.00/"));
    }
    // The roll file is already written while the program still runs, with the host's Windows byte
    // appearing as "ż".
    EXPECT_NE(std::string::npos, ReadFile(dir / "roll.txt").find("Chleb żytni\n")) << "written while printing";
    program.CloseStdin();
    // Ending its standard input makes the program exit with status 0.
    EXPECT_EQ(0, program.Wait());
    EXPECT_NE(std::string::npos, ReadFile(dir / "roll.txt").find("NR PARAGONU 1"));
    EXPECT_EQ(0u, ReadFile(dir / "log.txt").find("> <1B>P0;0$h"));
    struct stat info {};
    EXPECT_NE(0, ::lstat((dir / "com7").c_str(), &info));
}

TEST(FiscalSimProgram, EndsOnSigtermAndRefusesBadArguments)
{
    TempDir dir;
    SimProgram program({"posnet", "--log", dir / "log.txt"}, false);
    ASSERT_EQ(0u, program.FirstLine().rfind("/dev/pts/", 0));
    // /dev/null gives end-of-file at once, yet the program keeps running; only a piped input that
    // closes ends it.
    EXPECT_EQ(-1, program.Wait(300)) << "standard input from /dev/null does not end it";
    program.Signal(SIGTERM);
    EXPECT_EQ(0, program.Wait());
    EXPECT_EQ("", ReadFile(dir / "log.txt")) << "written, and empty";
    // The log file exists even though nothing was written to it.
    EXPECT_TRUE(std::ifstream(dir / "log.txt").good());

    for (const std::vector<std::string>& bad :
         {std::vector<std::string> {}, {"typewriter"}, {"posnet", "--vat", "A=100"}, {"posnet", "--fail", "noise"},
          {"posnet", "--link"}, {"posnet", "--receipt", "x"}, {"posnet", "--speed", "9600"},
          {"posnet", "--baud", "fast"}, {"orhmet", "--baud"}, {"posnet", "--device-ms", "5"},
          {"elzab", "--vat", "E=5"}, {"elzab", "--busy", "x"}, {"elzab", "--fail", "error:C:1:08"}, {"elzab", "--id"}}) {
        // Each refused command line prints no terminal line and exits with status 2.
        SimProgram refused(bad, false);
        EXPECT_EQ("", refused.FirstLine());
        EXPECT_EQ(2, refused.Wait());
    }
}

}  // namespace
