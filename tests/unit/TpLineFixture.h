#pragma once
// A TP Line driver on a scripted port. Everything the driver writes before it next reads
// is one unit (a frame goes out in several writes); the printer's answer to a unit can be
// read once the unit is complete. Reads never wait: what is not there has timed out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "FakeStore.h"
#include "PosnetFixture.h"
#include "core/PrinterError.h"
#include "core/UserInteraction.h"
#include "core/VariableMap.h"
#include "drivers/tpline/CTPLine.h"
#include "drivers/tpline/TpLineCodec.h"

inline CString TpFrame(uint8_t code, const CString& data = CString()) { return BuildTpLineFrame(code, data); }
// A reply as the printer frames it; the driver looks at the bytes between lead and trail.
inline CString TpReply(const CString& bytes) { return "\x02" + bytes + "\x03"; }
inline CString TpStatus(int status) { return TpReply(CString(1, static_cast<char>(status))); }
const CString kTpOk = TpStatus(0);

struct TpLineScript {
    std::vector<Exchange> steps;
    std::vector<CString> sent;
    std::vector<int32_t> readTimeouts;
    CString pending, input;
    int32_t opened = 0;
    CString settings;

    static TpLineScript*& Current()
    {
        static TpLineScript* current = nullptr;
        return current;
    }

    int32_t Write(const char* data, size_t length)
    {
        pending.append(data, length);
        const size_t step = sent.size();
        if (step < steps.size() && steps[step].failWrite) {
            CloseUnit(false);
            return 0;
        }
        return 1;
    }

    int32_t Read(void* buffer, uint16_t* count, int32_t timeoutMs)
    {
        if (!pending.empty())
            CloseUnit(true);
        readTimeouts.push_back(timeoutMs);
        const uint16_t wanted = *count;
        // As on the serial port, a read of no time takes nothing, even of what is waiting.
        const size_t n = timeoutMs > 0 ? std::min<size_t>(wanted, input.size()) : 0;
        std::memcpy(buffer, input.data(), n);
        input.erase(0, n);
        *count = static_cast<uint16_t>(n);
        return n == wanted ? 1 : 0;
    }

private:
    void CloseUnit(bool release)
    {
        const size_t step = sent.size();
        sent.push_back(pending);
        pending.clear();
        if (release && step < steps.size())
            input += steps[step].reply;
    }
};

class TpLineScriptedPort : public IAbstractPort {
public:
    explicit TpLineScriptedPort(TpLineScript* script) : m_script(script) {}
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
    uint16_t GetInQueue() override { return static_cast<uint16_t>(std::min<size_t>(m_script->input.size(), 0xFFFF)); }
    void GetName(CString& name) override { name = "COM1"; }

private:
    TpLineScript* m_script;
};

inline IAbstractPort* CreateTpLineScriptedPort(const char*, const char* settings, int32_t* ok)
{
    TpLineScript* script = TpLineScript::Current();
    ++script->opened;
    script->settings = settings;
    *ok = 1;
    return new TpLineScriptedPort(script);
}

class TpLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TpLineScript::Current() = &script;
        SetPortCreator(CreateTpLineScriptedPort);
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
        TpLineScript::Current() = nullptr;
    }

    // A new driver on a new script, for the next case of a table; the store stays.
    void Restart()
    {
        m_printer.reset();
        script = TpLineScript();
        busy.texts.clear();
        ui = ScriptedInteraction();
        ResetLastPrinterError();
    }

    void Set(const CString& key, const CString& value) { store.Set("drukarka1:TP MINI Parametry", key, value); }

    CTPLine& Printer()
    {
        if (!m_printer) {
            m_printer = std::make_unique<CTPLine>("TP MINI");
            m_printer->Initialize(&store, "drukarka1", nullptr);
        }
        return *m_printer;
    }

    void Add(const char* name, double quantity, double price, int32_t rate, double discount = 0)
    {
        ASSERT_EQ(kResultOk, Printer().AddItem(name, "", quantity, price, rate, discount)) << name;
    }

    void Play(const std::vector<Exchange>& conversation)
    {
        script.steps.insert(script.steps.end(), conversation.begin(), conversation.end());
    }
    // A frame answered with a status.
    static Exchange Answered(uint8_t code, const CString& data = CString(), int status = 0)
    {
        return {TpFrame(code, data), TpStatus(status)};
    }
    // A query answered with success and its data.
    static Exchange Queried(uint8_t code, const CString& data, const CString& reply)
    {
        return {TpFrame(code, data), kTpOk + TpReply(reply)};
    }
    // Record 0 in use: the built-in rates A 22, B 7, C 12, D 17, E 0.
    static Exchange BuiltInRates() { return Queried(0x58, "", CString(1, '\0')); }

    // What was sent equals the sent column of everything played.
    void ExpectPlayed()
    {
        std::vector<CString> expected;
        for (const Exchange& e : script.steps)
            expected.push_back(e.sent);
        EXPECT_EQ(Visible(expected), Visible(script.sent));
    }

    CString LastErrorText()
    {
        CString text;
        GetLastPrinterErrorText(text);
        return text;
    }

    FakeStore store;
    TpLineScript script;
    ScriptedInteraction ui;
    BusyTextLog busy;

private:
    std::unique_ptr<CTPLine> m_printer;
};
