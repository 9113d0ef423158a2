#pragma once
// A Posnet driver on a scripted port, with a store for its parameters, scripted answers
// to its questions and a record of its busy texts. Conversations are written as the
// units the driver sends, each with the printer's answer.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "FakeStore.h"
#include "ScriptedPort.h"
#include "core/BusyScope.h"
#include "core/PrinterError.h"
#include "core/UserInteraction.h"
#include "core/VariableMap.h"
#include "drivers/posnet/CPosnet.h"
#include "drivers/posnet/PosnetCodec.h"
#include "port/WireText.h"

inline CString Framed(const CString& payload) { return BuildPosnetFrame(payload, true); }
inline CString Unchecked(const CString& payload) { return BuildPosnetFrame(payload, false); }
const CString kEnqSent = "\x05";
const CString kStatusOk = "\x64";
const CString kStatusFailed = "\x60";

// The "#s" reply in the form the team fixed with the simulator.
struct StatusInfo {
    int error = 0;
    bool receiptOpen = false;
    int rates[6] = {23, 8, 5, 0, 99, 99};
    int32_t receipt = 0;
    CString id = "POSNET SIM 1.0";
};

inline CString StatusReply(const StatusInfo& info)
{
    char text[32];
    std::snprintf(text, sizeof text, "1#X%d;%d/", info.error, info.receiptOpen ? 1 : 0);
    CString payload = text;
    for (int rate : info.rates) {
        std::snprintf(text, sizeof text, "%02d.00/", rate);
        payload += text;
    }
    payload += std::to_string(info.receipt) + "/123.45/";
    for (int i = 0; i < 7; ++i)
        payload += "0/";
    return Unchecked(payload + info.id);
}

inline CString ErrorReply(int code)
{
    StatusInfo info;
    info.error = code;
    return StatusReply(info);
}

inline CString ClockReply(const char* fields) { return Unchecked(CString("1#C") + fields); }

// Control bytes spelled out, so that a failed comparison can be read.
inline CString Visible(const CString& bytes) { return WireText(bytes); }

inline std::vector<CString> Visible(const std::vector<CString>& units)
{
    std::vector<CString> out;
    for (const CString& unit : units)
        out.push_back(Visible(unit));
    return out;
}

// One unit the driver sends and the printer's answer to it.
struct Exchange {
    Exchange(CString sentUnit, CString replyBytes = CString(), bool failsToWrite = false)
        : sent(std::move(sentUnit)), reply(std::move(replyBytes)), failWrite(failsToWrite)
    {
    }
    CString sent;
    CString reply;
    bool failWrite;
};

class ScriptedInteraction : public CDecliningInteraction {
public:
    struct Question {
        CString text, caption;
    };
    std::vector<Question> questions;
    bool answerYes = false;

    bool clockOk = false;
    DateTime clockAnswer;
    std::vector<DateTime> clockShown;
    int32_t maxShift = 0, minShift = 0;

    bool periodOk = false;
    PeriodChoice period;
    int32_t periodAsked = 0;
    bool periodBothModes = true;

    bool AskYesNo(WindowHandle, const CString& text, const CString& caption) override
    {
        questions.push_back({text, caption});
        return answerYes;
    }
    bool AskClockChange(WindowHandle, const DateTime& printerTime, int32_t maxShiftMinutes, int32_t minShiftMinutes,
                        DateTime* newTime) override
    {
        clockShown.push_back(printerTime);
        maxShift = maxShiftMinutes;
        minShift = minShiftMinutes;
        if (clockOk)
            *newTime = clockAnswer;
        return clockOk;
    }
    bool AskPeriod(WindowHandle, bool bothModes, PeriodChoice* choice) override
    {
        ++periodAsked;
        periodBothModes = bothModes;
        if (periodOk)
            *choice = period;
        return periodOk;
    }
};

// Keeps the busy texts shown, in order.
class BusyTextLog : public IBusyWindowHost {
public:
    std::vector<int32_t> texts;

    WindowHandle MainWindow() override { return nullptr; }
    std::unique_ptr<IBusyWindow> CreateBusyWindow(WindowHandle) override { return std::make_unique<Window>(this); }
    void EnableWindow(WindowHandle, bool) override {}

private:
    class Window : public IBusyWindow {
    public:
        explicit Window(BusyTextLog* log) : m_log(log) {}
        void SetText(int32_t id) override { m_log->texts.push_back(id); }

    private:
        BusyTextLog* m_log;
    };
};

class PosnetTest : public ::testing::Test {
protected:
    // The model under test; the fixture of another model of the family calls this in its
    // constructor.
    template <class Driver>
    void UseModel(const char* name)
    {
        m_modelName = name;
        m_create = [name] { return std::unique_ptr<CPosnet>(new Driver(name)); };
    }

    void SetUp() override
    {
        PortScript::Current() = &script;
        SetPortCreator(CreateScriptedPort);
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
        PortScript::Current() = nullptr;
    }

    // A new driver on a new script, for the next case of a table; the store stays.
    void Restart()
    {
        m_printer.reset();
        script = PortScript();
        m_expected.clear();
        busy.texts.clear();
        ui = ScriptedInteraction();
        ResetLastPrinterError();
    }

    // A parameter of the configuration; set before the first Printer().
    void Set(const CString& key, const CString& value) { store.Set(Section(), key, value); }
    CString Section() const { return "drukarka1:" + m_modelName + " Parametry"; }

    CPosnet& Printer()
    {
        if (!m_printer) {
            m_printer = m_create();
            m_initResult = m_printer->Initialize(&store, "drukarka1", nullptr);
        }
        return *m_printer;
    }
    // What Initialize answered when Printer() made the driver.
    int32_t InitResult() const { return m_initResult; }

    void Add(const char* name, double quantity, double price, int32_t rate, const char* unit = "")
    {
        ASSERT_EQ(kResultOk, Printer().AddItem(name, unit, quantity, price, rate, 0)) << name;
    }

    // PrintReceipt, with the number preset to -1 so that an untouched number shows.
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

    // What was sent equals the sent column of everything played.
    void ExpectPlayed()
    {
        std::vector<CString> expected;
        for (const Exchange& e : m_expected)
            expected.push_back(e.sent);
        EXPECT_EQ(Visible(expected), Visible(script.sent));
    }

    // Preamble and the VAT table (23, 8, 5 and 0 on A to D), as every receipt starts.
    static std::vector<Exchange> Opening()
    {
        return {{Framed("1#e")}, {Unchecked("#s"), StatusReply(StatusInfo())}, {kEnqSent, kStatusOk}};
    }
    // A command answered with success.
    static std::vector<Exchange> Good(const CString& payload) { return {{Framed(payload)}, {kEnqSent, kStatusOk}}; }
    // A command answered with a device error.
    static std::vector<Exchange> Refused(const CString& payload, int code)
    {
        return {{Framed(payload)}, {kEnqSent, kStatusFailed}, {Unchecked("#s"), ErrorReply(code)}};
    }
    // The "#s" query after a receipt, answered with the receipt's number.
    static std::vector<Exchange> NumberQuery(int32_t number)
    {
        StatusInfo info;
        info.receipt = number;
        return {{Unchecked("#s"), StatusReply(info)}};
    }

    CString LastErrorText()
    {
        CString text;
        GetLastPrinterErrorText(text);
        return text;
    }

    FakeStore store;
    PortScript script;
    ScriptedInteraction ui;
    BusyTextLog busy;

private:
    CString m_modelName = "Posnet";
    std::function<std::unique_ptr<CPosnet>()> m_create = [] { return std::make_unique<CPosnet>("Posnet"); };
    std::unique_ptr<CPosnet> m_printer;
    int32_t m_initResult = 0;
    std::vector<Exchange> m_expected;
};
