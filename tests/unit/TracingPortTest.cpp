/*
 * Checks a port wrapper that writes a transcript of a scripted port to a file: a header naming the
 * port, then one line per unit, > for what was written up to the unit end given at construction
 * and < for the reply. Each line is stamped with the clock's Now plus the ticks since opening.
 * Control bytes appear as two hex digits in angle brackets, hidden text as <**> per character, and
 * refused writes as not sent. A size cap rolls the file into a .1 copy, and without a path
 * TracePort returns the port it was given.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ScriptedPort.h"
#include "core/Clock.h"
#include "port/TracingPort.h"

namespace {

namespace fs = std::filesystem;

class StillClock : public IClock {
public:
    uint32_t TickCount() override { return tick; }
    void Sleep(uint32_t milliseconds) override { tick += milliseconds; }
    int64_t Now() override { return now; }
    // Starts 256 ticks below the wrap, so the 1000 added in the first test crosses it and the
    // stamps must still advance by 1.25 s in all.
    uint32_t tick = 0xFFFFFF00;  // wraps while the trace runs
    int64_t now = 1765600000;
};

class TracingPortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetClock(&clock);
        // A fresh directory per seed and test, emptied first, so the rolling test finds no file
        // left by an earlier run.
        dir = fs::temp_directory_path() / ("trace-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "trace.txt").string();
    }
    void TearDown() override
    {
        SetClock(nullptr);
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    CTracingPort* Open(size_t cap = kTraceCapBytes)
    {
        return new CTracingPort(new ScriptedPort(&script, "COM2"), path, "\x1B\\", cap);
    }
    static std::string Slurp(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // "HH:MM:SS.mmm" at seconds after the clock's Now.
    std::string StampAt(int64_t seconds, const char* millis) const
    {
        const std::time_t when = static_cast<std::time_t>(clock.now + seconds);
        char text[16];
        std::strftime(text, sizeof text, "%H:%M:%S", std::localtime(&when));
        return std::string(text) + "." + millis;
    }

    StillClock clock;
    PortScript script;
    fs::path dir;
    std::string path;
};

TEST_F(TracingPortTest, OneLineAUnitInTheTranscriptNotation)
{
    script.steps = {{}, {"\x1BP1#X0;0/\x1B\\"}, {"d"}};
    CTracingPort* port = Open();
    clock.tick += 250;
    // A frame in pieces, a whole one right after it, the reply byte by byte.
    for (const char* piece : {"\x1BP", "1#e", "88", "\x1B\\", "\x1BP#s\x1B\\"})
        ASSERT_EQ(1, port->WriteString(piece));
    char byte = 0;
    // Reads byte by byte until a read fails; the bytes read make one < line, and the two frames
    // written before it split at the unit end 0x1B backslash.
    while (port->ReadByte(&byte, 10)) {}
    clock.tick += 1000;
    ASSERT_EQ(1, port->WriteByte('\x05'));
    uint16_t count = 1;
    ASSERT_EQ(1, port->Read(&byte, &count, 10));
    delete port;

    // 250 ticks after opening stamp the first units; 1250 ticks, past the wrap, give one second
    // more with the same milliseconds.
    const std::string first = StampAt(0, "250"), second = StampAt(1, "250");
    EXPECT_EQ("# " + StampAt(0, "000") + " port COM2\n" +
              first + " > <1B>P1#e88<1B>\\\n" +
              first + " > <1B>P#s<1B>\\\n" +
              first + " < <1B>P1#X0;0/<1B>\\\n" +
              second + " > <05>\n" +
              second + " < d\n",
              Slurp(path));
}

TEST_F(TracingPortTest, FailedWritesAndSecretsAreNotedSafely)
{
    script.steps = {{}, {"", true}};
    CTracingPort* port = Open();
    // Each occurrence of the hidden text is masked, both in sent units and in the not sent line of
    // the refused write.
    port->Hide("4711");
    EXPECT_EQ(1, port->WriteString("\x1BP1$k4711;14711\x1B\\"));
    EXPECT_EQ(0, port->WriteString("\x1BP1$k4711\x1B\\"));
    delete port;

    const std::string trace = Slurp(path);
    EXPECT_EQ(std::string::npos, trace.find("4711")) << trace;
    EXPECT_NE(std::string::npos, trace.find(" > <1B>P1$k<**><**><**><**>;1<**><**><**><**><1B>\\\n")) << trace;
    EXPECT_NE(std::string::npos, trace.find(" not sent: <1B>P1$k<**><**><**><**><1B>\\\n")) << trace;
}

TEST_F(TracingPortTest, NeverKeepsMoreThanTwoFilesUpToTheCap)
{
    constexpr size_t kCap = 300;
    {
        std::unique_ptr<CTracingPort> port(Open(kCap));
        for (int i = 100; i < 160; ++i)
            port->WriteString(("\x1BP" + std::to_string(i) + "$d\x1B\\").c_str());
    }
    const std::string last = Slurp(path), previous = Slurp(path + ".1");
    EXPECT_LE(last.size(), kCap);
    EXPECT_LE(previous.size(), kCap);
    EXPECT_NE(std::string::npos, last.find("P159$d")) << "the newest unit is kept";
    EXPECT_EQ(std::string::npos, (previous + last).find("P100$d")) << "the oldest ones go";
    // A new session appends to the file and goes on rolling it.
    std::unique_ptr<CTracingPort>(Open(kCap))->WriteString("\x1BP160$d\x1B\\");
    EXPECT_NE(std::string::npos, (Slurp(path + ".1") + Slurp(path)).find("P160$d"));
    EXPECT_LE(Slurp(path).size(), kCap);
}

TEST_F(TracingPortTest, WithoutAPathThePortIsNotWrapped)
{
    IAbstractPort* plain = new ScriptedPort(&script, "COM2");
    std::unique_ptr<IAbstractPort> same(TracePort(plain, "", "\x1B\\"));
    // An empty path gives back the same port, unwrapped.
    EXPECT_EQ(plain, same.get());
    std::unique_ptr<IAbstractPort> traced(TracePort(new ScriptedPort(&script, "COM2"), path, "\x1B\\"));
    EXPECT_NE(nullptr, dynamic_cast<CTracingPort*>(traced.get()));
}

}  // namespace
