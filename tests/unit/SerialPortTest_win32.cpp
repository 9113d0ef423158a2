/*
 * Tests CSerialPort on Windows: one offline test needs no device, and the rest run against the COM
 * port named in FISCAL_TEST_COM, skipped when that is unset or empty. Because the far end echoes,
 * each test writes through the port and reads the same bytes back, using ReadAll for a counted
 * read with a time-out and WaitForInQueue to wait for the echo. Further tests check mode-text
 * refusal, time-out rules, and that a waiting read keeps the thread's window messages flowing
 * while leaving WM_QUIT for the caller.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "port/SerialPort.h"

// The port tests need a COM port whose other end echoes every byte: tests/wine/with-pty
// provides one and names it in FISCAL_TEST_COM.

namespace {

// The mode text every test here uses unless it is testing the line settings themselves.
const char kPlainLine[] = ":9600,n,8,1";

TEST(SerialPortWin32Offline, MissingPortDoesNotOpen)
{
    // A COM number with no device, a name that is not a COM port and an empty name all fail to
    // open, yet GetName still returns the name exactly as passed.
    for (const char* name : {"COM231", "NOSUCHPORT", ""}) {
        int32_t ok = -1;
        CSerialPort port(name, kPlainLine, &ok);
        EXPECT_EQ(ok, 0) << name;
        EXPECT_EQ(port.Write("x", 1), 0) << name;
        CString given;
        port.GetName(given);
        EXPECT_EQ(given, name);
    }
}

class SerialPortWin32 : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* name = std::getenv("FISCAL_TEST_COM");
        // An unset or empty variable skips this fixture's tests instead of failing them.
        if (!name || !*name)
            GTEST_SKIP() << "FISCAL_TEST_COM names no echoing COM port (see tests/wine/with-pty)";
        m_name = name;
    }

    std::unique_ptr<CSerialPort> Open(const char* settings = kPlainLine)
    {
        int32_t ok = -1;
        std::unique_ptr<CSerialPort> port(new CSerialPort(m_name.c_str(), settings, &ok));
        EXPECT_EQ(ok, 1) << m_name << settings;
        return port;
    }

    // Waits until the echo of count bytes is queued.
    static void WaitForInQueue(CSerialPort& port, uint16_t count)
    {
        const DWORD start = ::GetTickCount();
        // Waits up to 3000 ms for at least count bytes, then asserts exactly count; unsigned DWORD
        // subtraction keeps the elapsed time right across a tick-count wrap.
        while (port.GetInQueue() < count && ::GetTickCount() - start < 3000)
            ::Sleep(5);
        ASSERT_EQ(port.GetInQueue(), count);
    }

    static std::string ReadAll(CSerialPort& port, uint16_t count, int32_t timeoutMs, int32_t* result)
    {
        // At least one element, so data() points at real storage even when count is 0.
        std::vector<char> buffer(count ? count : 1);
        *result = port.Read(buffer.data(), &count, timeoutMs);
        // Only the bytes Read reports in count are returned, with Read's result passed back
        // through *result.
        return std::string(buffer.data(), count);
    }

    std::string m_name;
};

// A second open of a port in use is not tested here: Wine does not refuse it.
TEST_F(SerialPortWin32, OpensInEitherLetterCaseAndKeepsTheNameAsGiven)
{
    std::string lower = m_name;
    // Lowers the copy in place; both spellings must open, and GetName must return each one as it
    // was passed.
    CharLowerA(&lower[0]);
    for (const std::string& name : {m_name, lower}) {
        int32_t ok = -1;
        CSerialPort port(name.c_str(), kPlainLine, &ok);
        EXPECT_EQ(ok, 1) << name;
        CString given;
        port.GetName(given);
        EXPECT_EQ(given, name);
    }
}

TEST_F(SerialPortWin32, RefusesAModeTextTheSystemCannotBuild)
{
    int32_t ok = -1;
    CSerialPort port(m_name.c_str(), ":9600,q,8,1", &ok);
    EXPECT_EQ(ok, 0);
}

TEST_F(SerialPortWin32, EveryByteTravelsExactlyForEachModelsLine)
{
    std::string all;
    for (int value = 0; value < 256; ++value)
        all.push_back(static_cast<char>(value));
    for (const char* settings : {":9600,n,8,1", ":9600,e,8,1,p", ":4800,n,8,1"}) {
        auto port = Open(settings);
        // Each mode text must carry the 256-byte round trip unchanged within 5000 ms, the parity
        // one included.
        ASSERT_NE(port->Write(all.data(), static_cast<uint16_t>(all.size())), 0) << settings;
        int32_t result = -1;
        EXPECT_EQ(ReadAll(*port, static_cast<uint16_t>(all.size()), 5000, &result), all) << settings;
        EXPECT_EQ(result, 1) << settings;
    }
}

TEST_F(SerialPortWin32, WritesTextWithoutItsTerminatingZero)
{
    auto port = Open();
    // The empty string writes nothing but succeeds, so exactly four bytes echo back.
    EXPECT_NE(port->WriteString("abc"), 0);
    EXPECT_NE(port->WriteString(""), 0);
    EXPECT_NE(port->WriteByte('d'), 0);
    int32_t result = -1;
    EXPECT_EQ(ReadAll(*port, 5, 300, &result), "abcd");
    EXPECT_EQ(result, 0) << "four bytes of five is a time-out";
}

TEST_F(SerialPortWin32, NonPositiveTimeOutReadsNothingAndZeroCountSucceeds)
{
    auto port = Open();
    ASSERT_NE(port->WriteString("xy"), 0);
    WaitForInQueue(*port, 2);
    // Zero and -1 time-outs take nothing from the two queued echoes; afterwards a zero count with
    // a null buffer returns 1 at once, and a real read takes both bytes.
    for (int32_t timeout : {0, -1}) {
        int32_t result = -1;
        EXPECT_EQ(ReadAll(*port, 2, timeout, &result), "") << timeout;
        EXPECT_EQ(result, 0) << timeout;
        EXPECT_EQ(port->GetInQueue(), 2) << "the bytes stay queued";
    }
    uint16_t count = 0;
    EXPECT_EQ(port->Read(nullptr, &count, 0), 1);
    int32_t result = -1;
    EXPECT_EQ(ReadAll(*port, 2, 1000, &result), "xy");
    EXPECT_EQ(result, 1);
}

// A window that counts what reaches it while a read waits.
struct MessageCounts {
    int posted = 0;
    int timer = 0;
};

LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The counters are found through GWLP_USERDATA, which is still null for messages sent during
    // CreateWindowA, before SetWindowLongPtrA runs.
    auto* counts = reinterpret_cast<MessageCounts*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (counts && message == WM_APP)
        ++counts->posted;
    else if (counts && message == WM_TIMER)
        ++counts->timer;
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(SerialPortWin32, WaitingKeepsTheHostsMessagesRunning)
{
    WNDCLASSA windowClass {};
    windowClass.lpfnWndProc = CountingProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "SerialPortWin32Counter";
    RegisterClassA(&windowClass);
    // HWND_MESSAGE makes a message-only window, which needs no display but still receives posted
    // messages and timer ticks.
    HWND window = CreateWindowA(windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    MessageCounts counts;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&counts));
    // Two posts and a 20 ms timer are pending before the 400 ms read, so a read that dispatches
    // while it waits delivers both posts and at least three timer ticks.
    PostMessageA(window, WM_APP, 0, 0);
    PostMessageA(window, WM_APP, 0, 0);
    SetTimer(window, 1, 20, nullptr);

    auto port = Open();
    char byte;
    EXPECT_EQ(port->ReadByte(&byte, 400), 0);
    KillTimer(window, 1);
    DestroyWindow(window);
    EXPECT_EQ(counts.posted, 2);
    EXPECT_GE(counts.timer, 3);
}

TEST_F(SerialPortWin32, AQuitRequestIsLeftForTheHost)
{
    auto port = Open();
    // WM_QUIT is queued with exit code 7; the read must leave it, so PeekMessage still finds it
    // afterwards.
    PostQuitMessage(7);
    char byte;
    EXPECT_EQ(port->ReadByte(&byte, 100), 0);
    MSG message;
    ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 7u);
}

}  // namespace
