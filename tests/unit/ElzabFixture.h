#pragma once
// An Elzab driver on a scripted port, with scripted answers, a record of busy texts and a
// clock whose pauses pass at once and are counted. Each write is one unit of the script.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PosnetFixture.h"
#include "core/Clock.h"
#include "drivers/elzab/CElzab.h"

// The pauses the driver takes, passing at once.
class PauseClock : public IClock {
public:
    std::vector<uint32_t> sleeps;
    uint32_t TickCount() override { return m_ticks; }
    void Sleep(uint32_t milliseconds) override
    {
        sleeps.push_back(milliseconds);
        m_ticks += milliseconds;
    }
    int64_t Now() override { return 0; }

private:
    uint32_t m_ticks = 0xFFFFF000u;
};

// Keeps the message boxes shown.
class ElzabInteraction : public ScriptedInteraction {
public:
    std::vector<CString> messages;
    void ShowMessage(WindowHandle, const CString& text, const CString&) override { messages.push_back(text); }
};

inline CString Esc(char command) { return CString("\x1B") + command; }
inline CString Bytes(std::initializer_list<int> values)
{
    CString out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}
inline CString Long32(uint32_t v) { return Bytes({int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF), int(v >> 24)}); }

const CString kAck = "\x06";
const CString kNak = "\x15";

class ElzabTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PortScript::Current() = &script;
        SetPortCreator(CreateScriptedPort);
        SetUserInteraction(&ui);
        SetBusyWindowHost(&busy);
        SetClock(&clock);
        ResetLastPrinterError();
        TheVariableMap().ClearVariables();
    }
    void TearDown() override
    {
        m_printer.reset();
        SetPortCreator(nullptr);
        SetUserInteraction(nullptr);
        SetBusyWindowHost(nullptr);
        SetClock(nullptr);
        PortScript::Current() = nullptr;
    }

    // A new driver on a new script, for the next case of a table; the store stays.
    void Restart()
    {
        m_printer.reset();
        script = PortScript();
        m_expected.clear();
        busy.texts.clear();
        clock.sleeps.clear();
        ui = ElzabInteraction();
        ResetLastPrinterError();
    }

    void Set(const CString& key, const CString& value) { store.Set("drukarka1:Elzab Parametry", key, value); }

    CElzab& Printer()
    {
        if (!m_printer) {
            m_printer = std::make_unique<CElzab>("Elzab");
            m_printer->Initialize(&store, "drukarka1", nullptr);
        }
        return *m_printer;
    }

    void Add(const char* name, double quantity, double price, int32_t rate, const char* unit = "")
    {
        ASSERT_EQ(kResultOk, Printer().AddItem(name, unit, quantity, price, rate, 0)) << name;
    }

    int32_t Print(int32_t* number)
    {
        *number = -1;
        return Printer().PrintReceipt(number);
    }

    void Play(const std::vector<Exchange>& conversation)
    {
        for (const Exchange& e : conversation)
            script.steps.push_back({e.reply, e.failWrite});
        m_expected.insert(m_expected.end(), conversation.begin(), conversation.end());
    }

    void ExpectPlayed()
    {
        std::vector<CString> expected;
        for (const Exchange& e : m_expected)
            expected.push_back(e.sent);
        EXPECT_EQ(Visible(expected), Visible(script.sent));
    }

    // A command acknowledged.
    static std::vector<Exchange> Good(char command) { return {{Esc(command), kAck}}; }
    // A command refused, with the two status bytes it is explained by.
    static std::vector<Exchange> Refused(char command, int status1, int status2)
    {
        return {{Esc(command), kNak}, {Esc('T'), kAck + Bytes({status1})}, {Esc('U'), kAck + Bytes({status2})}};
    }
    // The status enquiry of a step without acknowledge, nothing set.
    static std::vector<Exchange> StatusClear()
    {
        return {{Esc('T'), kAck + Bytes({0})}, {Esc('U'), kAck + Bytes({0})}};
    }
    // 23, 8, 5, 0 on A to D, 6 and 7 unused, in the extended form.
    static CString ExtendedTable() { return Bytes({0x08, 0xFC, 0x03, 0x20, 0x01, 0xF4, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}); }
    // Readiness, the table, the receipt counter: what every receipt starts with.
    static std::vector<Exchange> Opening(int32_t counter)
    {
        return {{Esc('\x95'), Bytes({0})},
                {Esc('\xFF'), kAck + Bytes({1})},
                {Esc('\xD0'), kAck + ExtendedTable()},
                {Esc('f'), kAck + Bytes({counter & 0xFF, counter >> 8})}};
    }
    // Begin with till "01" and cashier " A", the option byte.
    static std::vector<Exchange> Begin()
    {
        return {{Esc('C'), kAck}, {"01 A"}, {Esc('t'), kAck}, {"0"}};
    }

    CString LastErrorText()
    {
        CString text;
        GetLastPrinterErrorText(text);
        return text;
    }

    FakeStore store;
    PortScript script;
    ElzabInteraction ui;
    BusyTextLog busy;
    PauseClock clock;

private:
    std::unique_ptr<CElzab> m_printer;
    std::vector<Exchange> m_expected;
};
