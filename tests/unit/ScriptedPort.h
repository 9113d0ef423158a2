#pragma once
// A port that plays a scripted conversation. Every unit the driver sends (a whole
// ESC P ... ESC '\' frame, or a single byte outside a frame) is one step; once step i
// has been sent, the reply of step i can be read. The script records each unit exactly
// as written and the size and time-out of every read. Reads never wait: what is not
// there has timed out.
#include <algorithm>
#include <cstring>
#include <vector>

#include "port/IAbstractPort.h"

struct ScriptStep {
    CString reply;           // readable once the step has been sent
    bool failWrite = false;  // the step's writes fail (the unit is closed at the first)
};

struct PortScript {
    std::vector<ScriptStep> steps;
    std::vector<CString> sent;          // one per unit, as written (a failed unit as attempted)
    std::vector<CString> writes;        // the bytes of each write call, however units split
    std::vector<int32_t> readTimeouts;  // of each Read / ReadByte, in order
    std::vector<uint16_t> readSizes;    // the count each of them wanted
    CString input;                      // released and not yet read
    CString pending;                    // the unit being written
    int32_t opened = 0;
    CString portName, settings;
    bool failOpen = false;

    // The script that newly opened ports play.
    static PortScript*& Current()
    {
        static PortScript* current = nullptr;
        return current;
    }

    int32_t Write(const char* data, size_t length)
    {
        const size_t step = sent.size();
        writes.emplace_back(data, length);
        pending.append(data, length);
        if (step < steps.size() && steps[step].failWrite) {
            CloseUnit(false);
            return 0;
        }
        if (!InsideFrame())
            CloseUnit(true);
        return 1;
    }

    int32_t Read(void* buffer, uint16_t* count, int32_t timeoutMs)
    {
        const uint16_t wanted = *count;
        readTimeouts.push_back(timeoutMs);
        readSizes.push_back(wanted);
        const size_t n = std::min<size_t>(wanted, input.size());
        std::memcpy(buffer, input.data(), n);
        input.erase(0, n);
        *count = static_cast<uint16_t>(n);
        return n == wanted ? 1 : 0;
    }

private:
    bool InsideFrame() const
    {
        const bool started = pending.size() >= 2 && pending[0] == '\x1B' && pending[1] == 'P';
        const bool ended = pending.size() >= 4 && pending.compare(pending.size() - 2, 2, "\x1B\\") == 0;
        return started && !ended;
    }

    void CloseUnit(bool release)
    {
        const size_t step = sent.size();
        sent.push_back(pending);
        pending.clear();
        if (release && step < steps.size())
            input += steps[step].reply;
    }
};

class ScriptedPort : public IAbstractPort {
public:
    ScriptedPort(PortScript* script, CString name) : m_script(script), m_name(std::move(name)) {}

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
    void GetName(CString& name) override { name = m_name; }

private:
    PortScript* m_script;
    CString m_name;
};

// A port creator for SetPortCreator: opens a port on PortScript::Current().
inline IAbstractPort* CreateScriptedPort(const char* name, const char* settings, int32_t* ok)
{
    PortScript* script = PortScript::Current();
    ++script->opened;
    script->portName = name;
    script->settings = settings;
    *ok = script->failOpen ? 0 : 1;
    return new ScriptedPort(script, name);
}
