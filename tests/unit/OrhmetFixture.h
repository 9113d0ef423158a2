/*
 * A scripted port for Orhmet drivers (DF-2 or DF-3) and a test fixture built around it.
 * OrhmetScript gathers written bytes until they form an STX…ETX frame, records the frame's text
 * and queues the reply of the step with the same index, so reply i follows frame i. Reads take
 * only what is already queued and return at once. The port creator reaches the script through the
 * static Current pointer, which SetUp sets and TearDown clears. Tests queue steps with Answered or
 * RefusedState, drive Printer(), and then ExpectPlayed compares the frames sent with the steps
 * played, in order.
 */
#pragma once
// An Orhmet driver (either model) on a scripted port. A unit is one frame, STX to ETX;
// once the driver has sent unit i, the bytes of its reply can be read. Reads never wait.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "FakeStore.h"
#include "PosnetFixture.h"
#include "drivers/orhmet/COrhmet.h"
#include "drivers/orhmet/COrhmetDF3.h"
#include "port/IAbstractPort.h"

// Wraps text as one frame, so Stx("I1") is the four bytes 0x02, 'I', '1', 0x03.
inline CString Stx(const CString& text) { return "\x02" + text + "\x03"; }

struct OrhmetStep {
    CString sent;   // the text between STX and ETX
    CString reply;  // released once the frame is sent
    bool failWrite = false;
};

struct OrhmetScript {
    std::vector<OrhmetStep> steps;
    std::vector<CString> sent;         // the text of each frame sent
    std::vector<int32_t> readTimeouts;  // of each read, in order
    CString input, pending;
    CString settings;
    int32_t opened = 0;

    // CreateOrhmetScriptedPort gets only a name, settings and an ok flag, so this function-local
    // static is how it finds the script; it stays null outside a test.
    static OrhmetScript*& Current()
    {
        static OrhmetScript* current = nullptr;
        return current;
    }

    // Bytes collect in pending across calls, so a frame written byte by byte counts once, when its
    // ETX arrives; the step index is the number of frames recorded so far.
    int32_t Write(const char* data, size_t length)
    {
        pending.append(data, length);
        const size_t step = sent.size();
        // A failing step records what was written minus its first byte, returns 0 and releases no
        // reply; it still counts as sent, so the next step stays aligned.
        if (step < steps.size() && steps[step].failWrite) {
            sent.push_back(pending.substr(1));
            pending.clear();
            return 0;
        }
        // Frames past the end of the script are still recorded but release nothing, so
        // ExpectPlayed shows them as extra.
        if (pending.size() >= 2 && pending.front() == '\x02' && pending.back() == '\x03') {
            sent.push_back(pending.substr(1, pending.size() - 2));
            pending.clear();
            if (step < steps.size())
                input += steps[step].reply;
        }
        return 1;
    }

    // Copies min(wanted, queued) bytes and reports 1 only when the whole request was met: with 4
    // wanted and 2 queued, count becomes 2 and the result is 0. The timeout is recorded for the
    // test to check but never waited on.
    int32_t Read(void* buffer, uint16_t* count, int32_t timeoutMs)
    {
        const uint16_t wanted = *count;
        readTimeouts.push_back(timeoutMs);
        const size_t n = std::min<size_t>(wanted, input.size());
        std::memcpy(buffer, input.data(), n);
        input.erase(0, n);
        *count = static_cast<uint16_t>(n);
        return n == wanted ? 1 : 0;
    }
};

class OrhmetScriptedPort : public IAbstractPort {
public:
    OrhmetScriptedPort(OrhmetScript* script, CString name) : m_script(script), m_name(std::move(name)) {}
    YesNo Write(const void* data, uint16_t length) override
    {
        return m_script->Write(static_cast<const char*>(data), length);
    }
    YesNo WriteByte(char c) override { return Write(&c, 1); }
    YesNo WriteString(const char* text) override { return Write(text, static_cast<uint16_t>(std::strlen(text))); }
    YesNo Read(void* buffer, uint16_t* count, int32_t timeoutMs) override
    {
        return m_script->Read(buffer, count, timeoutMs);
    }
    YesNo ReadByte(char* c, int32_t timeoutMs) override
    {
        uint16_t count = 1;
        return Read(c, &count, timeoutMs);
    }
    // The number of reply bytes released and not yet read.
    uint16_t GetInQueue() override { return static_cast<uint16_t>(m_script->input.size()); }
    void GetName(CString& name) override { name = m_name; }

private:
    OrhmetScript* m_script;
    CString m_name;
};

// Records the settings and counts each open so tests can check them, and always reports success.
inline IAbstractPort* CreateOrhmetScriptedPort(const char* name, const char* settings, int32_t* ok)
{
    OrhmetScript::Current()->settings = settings;
    ++OrhmetScript::Current()->opened;
    *ok = 1;
    return new OrhmetScriptedPort(OrhmetScript::Current(), name);
}

// A command answered: its state, then (after its data frame, if any) the data replies and
// the completion message.
inline std::vector<OrhmetStep> Answered(const CString& command, std::optional<CString> data,
                                        const std::vector<CString>& replies = {}, const CString& completion = "D1")
{
    CString after;
    for (const CString& reply : replies)
        after += Stx(reply);
    after += Stx(completion);
    // Without a data frame, the whole answer follows the command frame. With one, the command gets
    // only "I1" and the rest follows the data frame: Answered("K4", "N") gives K4 → STX I1 ETX,
    // then N → STX D1 ETX.
    if (!data)
        return {{command, Stx("I1") + after}};
    return {{command, Stx("I1")}, {*data, after}};
}

// A command refused by its device state: nothing more is sent.
inline std::vector<OrhmetStep> RefusedState(const CString& command, const CString& state)
{
    return {{command, Stx(state)}};
}

class OrhmetInteraction : public ScriptedInteraction {
public:
    bool oneHourOk = false;
    int32_t oneHourChoice = kOneHourForward;
    // Declines unless oneHourOk; when declined, the choice is left untouched.
    bool AskOneHour(WindowHandle, int32_t* choice) override
    {
        if (oneHourOk)
            *choice = oneHourChoice;
        return oneHourOk;
    }
};

class OrhmetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The driver opens its port lazily, through the creator set next, so Current must already
        // point at the script.
        OrhmetScript::Current() = &script;
        SetPortCreator(CreateOrhmetScriptedPort);
        SetUserInteraction(&ui);
        SetBusyWindowHost(&busy);
        ResetLastPrinterError();
        TheVariableMap().ClearVariables();
    }
    void TearDown() override
    {
        m_printer.reset();
        SetPortCreator(nullptr);
        SetUserInteraction(nullptr);
        SetBusyWindowHost(nullptr);
        OrhmetScript::Current() = nullptr;
    }

    void UseDF3() { m_df3 = true; }
    // The section depends on the model, so UseDF3 must come before any Set, or the keys land in
    // the DF-2 section.
    CString Section() const { return m_df3 ? "drukarka1:Orhmet DF-3 Parametry" : "drukarka1:Orhmet DF-2 Parametry"; }
    void Set(const CString& key, const CString& value) { store.Set(Section(), key, value); }

    // A new driver on a new script; the store stays.
    void Restart()
    {
        m_printer.reset();
        // Assigning a fresh script to the same member keeps Current, which points at it, valid.
        script = OrhmetScript();
        busy.texts.clear();
        ui = OrhmetInteraction();
        ResetLastPrinterError();
    }

    COrhmet& Printer()
    {
        // The driver is made on first use and reads the store then, so UseDF3 and every Set must
        // come before the first Printer().
        if (!m_printer) {
            if (m_df3)
                m_printer = std::make_unique<COrhmetDF3>("Orhmet DF-3");
            else
                m_printer = std::make_unique<COrhmet>("Orhmet DF-2");
            m_printer->Initialize(&store, "drukarka1", nullptr);
        }
        return *m_printer;
    }

    void Add(const char* name, double quantity, double price, int32_t rate, const char* unit = "", double discount = 0)
    {
        ASSERT_EQ(kResultOk, Printer().AddItem(name, unit, quantity, price, rate, discount)) << name;
    }

    void Play(const std::vector<OrhmetStep>& steps)
    {
        script.steps.insert(script.steps.end(), steps.begin(), steps.end());
    }

    // Every step played was sent, and nothing else.
    void ExpectPlayed()
    {
        std::vector<CString> expected;
        for (const OrhmetStep& step : script.steps)
            expected.push_back(step.sent);
        // Compared through Visible so that STX and ETX are spelled out in a failure.
        EXPECT_EQ(Visible(expected), Visible(script.sent));
    }

    // Sign-on, VAT table (A 23, B 8, C 5, D 0, E-G unused), header, on-line, code page.
    void PlayOpening(const CString& signOn = "00  T", const CString& onLine = "N", const CString& codePage = "M")
    {
        Play(Answered("I1", signOn));
        Play(Answered("D4", std::nullopt, {kRates}));
        // Three header lines of spaces: 3 × 40 = 120 on DF-3, 3 × 18 = 54 on DF-2.
        const int32_t length = m_df3 ? 40 : 18;
        Play(Answered(m_df3 ? "L1" : "P5", CString(3 * length, ' ')));
        Play(Answered("K4", onLine));
        Play(Answered("K3", std::nullopt, {codePage}));
    }

    CString LastErrorText()
    {
        CString text;
        GetLastPrinterErrorText(text);
        return text;
    }

    static constexpr const char* kRates = "2300080005000000999999999999";

    FakeStore store;
    OrhmetScript script;
    OrhmetInteraction ui;
    BusyTextLog busy;

private:
    bool m_df3 = false;
    std::unique_ptr<COrhmet> m_printer;
};
