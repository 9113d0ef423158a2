#pragma once
// An Elemis GIGA driver on a scripted port. Conversations are written as the frames the
// driver sends, each with the printer's answer; the fixture numbers them as the driver
// does (each frame takes a number, and one more once it is written).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "FakeStore.h"
#include "PosnetFixture.h"
#include "ScriptedPort.h"
#include "drivers/elemis/CElemisPrinter.h"
#include "drivers/elemis/ElemisCodec.h"

// A reply frame; replies are not compared with the sequence, so any number does.
inline CString Answer(const CString& code, const CString& payload = CString())
{
    return BuildElemisFrame(7, code, payload);
}
inline CString Done(const CString& payload = CString()) { return Answer("O0", payload); }
inline CString DeviceError(const CString& number) { return Answer("E0", number); }

// A frame whose check byte is 0xC0, as a delimiter is: the payload is prefix and two
// bytes chosen for it (their sums cover every remainder).
inline CString FrameCheckedC0(uint8_t sequence, const CString& code, const CString& prefix)
{
    for (int a = 0x20; a <= 0x7E; ++a) {
        for (int b = 0x20; b <= 0xBF; ++b) {
            const CString frame =
                BuildElemisFrame(sequence, code, prefix + static_cast<char>(a) + static_cast<char>(b));
            if (frame[frame.size() - 2] == '\xC0')
                return frame;
        }
    }
    ADD_FAILURE() << "no frame checked 0xC0";
    return CString();
}

// The rates A 23, B 8, C 5, D 0, E exempt; F to I unused.
const CString kVatTable = "230008000500000000009999999999999999E";

class ElemisTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PortScript::Current() = &script;
        SetPortCreator(CreateScriptedPort);
        SetUserInteraction(&ui);
        SetBusyWindowHost(&busy);
        ResetLastPrinterError();
        ResetElemisSequence();
        TheVariableMap().ClearVariables();
        Set("Port", "COM3");
        Set("Symbol kasjera", "Ala");
    }
    void TearDown() override
    {
        m_printer.reset();
        SetPortCreator(nullptr);
        SetUserInteraction(nullptr);
        SetBusyWindowHost(nullptr);
        PortScript::Current() = nullptr;
    }

    // A new driver on a new script, for the next case of a table; the store stays.
    void Restart()
    {
        m_printer.reset();
        script = PortScript();
        m_expected.clear();
        m_sequence = 0;
        busy.texts.clear();
        ui = ScriptedInteraction();
        ResetLastPrinterError();
        ResetElemisSequence();
        TheVariableMap().ClearVariables();
    }

    void Set(const CString& key, const CString& value) { store.Set("drukarka1:Elemis GIGA Parametry", key, value); }

    CElemisPrinter& Printer()
    {
        if (!m_printer) {
            m_printer = std::make_unique<CElemisPrinter>("Elemis GIGA");
            m_printer->Initialize(&store, "drukarka1", nullptr);
        }
        return *m_printer;
    }

    void Add(const char* name, double quantity, double price, int32_t rate, const char* unit = "szt")
    {
        ASSERT_EQ(kResultOk, Printer().AddItem(name, unit, quantity, price, rate, 0)) << name;
    }

    // The next frame the driver sends.
    CString Sent(const CString& code, const CString& payload = CString())
    {
        m_sequence = m_sequence >= 99 ? 1 : m_sequence + 1;
        const CString frame = BuildElemisFrame(static_cast<uint8_t>(m_sequence), code, payload);
        m_sequence = m_sequence >= 99 ? 1 : m_sequence + 1;
        return frame;
    }

    Exchange Status() { return {Sent("47"), Done()}; }
    // A command through the exchange that wraps every one: two status queries before it,
    // one after it.
    std::vector<Exchange> Good(const CString& code, const CString& payload = CString(),
                               const CString& reply = Done())
    {
        std::vector<Exchange> steps{Status(), Status()};
        steps.push_back({Sent(code, payload), reply});
        steps.push_back(Status());
        return steps;
    }
    std::vector<Exchange> Refused(const CString& code, const CString& payload, const CString& number)
    {
        std::vector<Exchange> steps{Status(), Status()};
        steps.push_back({Sent(code, payload), DeviceError(number)});
        return steps;
    }
    // Status and the cashier's sign-on, as every checked operation starts.
    std::vector<Exchange> Check()
    {
        std::vector<Exchange> steps{Status()};
        Append(steps, Good("98", "7305Ala"));
        Append(steps, Good("99", "7305"));
        return steps;
    }
    static void Append(std::vector<Exchange>& to, const std::vector<Exchange>& more)
    {
        to.insert(to.end(), more.begin(), more.end());
    }

    void Play(const std::vector<Exchange>& conversation)
    {
        for (const Exchange& e : conversation)
            script.steps.push_back({e.reply, e.failWrite});
        m_expected.insert(m_expected.end(), conversation.begin(), conversation.end());
    }
    void Play(const Exchange& e) { Play(std::vector<Exchange>{e}); }

    void ExpectPlayed()
    {
        std::vector<CString> expected;
        for (const Exchange& e : m_expected)
            expected.push_back(e.sent);
        EXPECT_EQ(Visible(expected), Visible(script.sent));
    }

    FakeStore store;
    PortScript script;
    ScriptedInteraction ui;
    BusyTextLog busy;

private:
    std::unique_ptr<CElemisPrinter> m_printer;
    std::vector<Exchange> m_expected;
    int m_sequence = 0;
};
