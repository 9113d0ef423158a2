// Checked transcripts of tests/sim/golden repeated on the real serial port against the
// family's simulator, natively and under Wine: above all the operations that ask the user
// (the period, the clock, the settings upload), answered by script, and those no host
// command reaches. tests/line/with-golden runs one case (FISCAL_LINE_CASE) under
// tests/com/with-sim and compares the simulator's wire log, with the paper and the results
// this test writes to FISCAL_LINE_TRANSCRIPT, against the transcript: the same bytes as
// the in-process run, on either platform.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "FakeStore.h"
#include "PosnetFixture.h"
#include "core/PrinterError.h"
#include "core/Texts.h"
#include "core/UserInteraction.h"
#include "core/VariableMap.h"
#include "drivers/elemis/CElemisPrinter.h"
#include "drivers/elemis/ElemisCodec.h"
#include "drivers/elzab/CElzab.h"
#include "drivers/tpline/CTPLine.h"
#include "printer/PrinterRegistry.h"
#include "ResultText.h"

namespace {

// Returns null both for an unset variable and for an empty one, so callers test a single
// condition.
const char* Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string.
std::string FileText(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The answers given, and what the user was shown.
class LineAnswers : public ScriptedInteraction {
public:
    // Holds the text of each message box in order. The answers and the other records come from
    // ScriptedInteraction.
    std::vector<CString> messages;
    void ShowMessage(WindowHandle, const CString& text, const CString&) override { messages.push_back(text); }
};

using Settings = std::vector<std::pair<CString, CString>>;

// golden is the name matched against FISCAL_LINE_CASE. settings are stored in the model's
// parameter section before Initialize, and answer fills the scripted replies before run is called.
struct LineCase {
    const char* golden;
    const char* model;
    Settings settings;
    std::function<void(LineAnswers&)> answer;
    std::function<int32_t(IAbstractPrinter&, std::string* more)> run;  // more: results beyond the result
    std::function<void(const LineAnswers&)> shown;  // what the user must have seen; null: nothing
};

// This is the moment the simulator's clock stands at; ClockAsked and ReadClock both compare
// against it.
const DateTime kPrinterMoment{2024, 3, 7, 10, 30, 0};

std::function<void(LineAnswers&)> Period(DateTime first, DateTime last, bool byDates = true)
{
    // The number range 120 to 2345 is filled in whichever mode byDates picks, so the transcript
    // decides which half the driver sends.
    return [=](LineAnswers& a) {
        a.periodOk = true;
        a.period.byDates = byDates;
        a.period.first = first;
        a.period.last = last;
        a.period.firstNumber = 120;
        a.period.lastNumber = 2345;
    };
}

std::function<void(LineAnswers&)> Clock(int32_t hour, int32_t minute)
{
    return [=](LineAnswers& a) {
        a.clockOk = true;
        // The date part is fixed, and the cases vary only the hour and the minute against the
        // printer's 10:30.
        a.clockAnswer = DateTime{1980, 1, 1, hour, minute, 0};
    };
}

std::function<void(const LineAnswers&)> PeriodAsked(bool bothModes)
{
    return [=](const LineAnswers& a) {
        // The period dialog was opened exactly once, and the both-modes flag matches the case. The
        // TP MINI cases expect true and the others expect false.
        EXPECT_EQ(1, a.periodAsked);
        EXPECT_EQ(bothModes, a.periodBothModes);
    };
}

// The dialog showed the printer's time and the shift the model allows; messages counts
// the boxes shown after it.
std::function<void(const LineAnswers&)> ClockAsked(int32_t maxShift, size_t messages = 0)
{
    return [=](const LineAnswers& a) {
        // The ASSERT keeps clockShown[0] from being read when nothing was shown. The allowed range
        // must be symmetric, from -maxShift to +maxShift.
        ASSERT_EQ(1u, a.clockShown.size());
        EXPECT_TRUE(kPrinterMoment == a.clockShown[0]);
        EXPECT_EQ(maxShift, a.maxShift);
        EXPECT_EQ(-maxShift, a.minShift);
        EXPECT_EQ(messages, a.messages.size());
        // When a box followed the dialog, the first one must carry the clock-limit text; only
        // elzab_clock_move_too_far asks for one.
        if (messages)
            EXPECT_EQ(CString(kElzabClockLimitText), a.messages[0]);
    };
}

// Used for every case whose shown field is null: no dialog, question or message may have appeared.
void NothingAsked(const LineAnswers& a)
{
    EXPECT_EQ(0, a.periodAsked);
    EXPECT_EQ(0u, a.clockShown.size());
    EXPECT_EQ(0u, a.questions.size());
    EXPECT_EQ(0u, a.messages.size());
}

int32_t Summary(IAbstractPrinter& p, std::string*) { return p.PrintPeriodicSummaryReport(); }
int32_t Detailed(IAbstractPrinter& p, std::string*) { return p.PrintPeriodicDetailedReport(); }
int32_t MoveClock(IAbstractPrinter& p, std::string*) { return p.AdjustClock(); }
int32_t Upload(IAbstractPrinter& p, std::string*) { return p.SendSettingsToPrinter(); }
int32_t Header(IAbstractPrinter& p, std::string*) { return p.SendHeaderLines(); }
int32_t Footer(IAbstractPrinter& p, std::string*) { return p.SendFooterLines(); }
int32_t GoodsBase(IAbstractPrinter& p, std::string*) { return p.PrintGoodsBaseReport(); }

// The printer's clock is the moment the simulator stands at.
int32_t ReadClock(IAbstractPrinter& p, std::string*)
{
    int64_t when = 0;
    // The value read must equal kPrinterMoment converted by ToTimeValue, and the call's own result
    // goes to the transcript.
    const int32_t result = p.GetClock(&when);
    EXPECT_EQ(ToTimeValue(kPrinterMoment), when);
    return result;
}

// Beer and its returnable bottles, on line, the drawer opened.
int32_t BeerReceipt(IAbstractPrinter& p, std::string* more)
{
    EXPECT_EQ(kResultOk, p.AddItem("Piwo jasne", "", 2, 3.20, 23, 0));
    EXPECT_EQ(kResultOk, p.AddItem("0012 Butelka zwrotna", "", 2, 0.50, kRatePackaging, 0));
    // The number starts at -1, so a receipt that never reports a number shows -1 in the extra
    // results.
    int32_t number = -1;
    const int32_t result = p.PrintReceipt(&number);
    *more = "receipt number " + std::to_string(number) + "\n";
    return result;
}

// Every answer stays at its ScriptedInteraction default. In the cancelled clock cases that default
// is what the driver receives.
void Unasked(LineAnswers&) {}

const DateTime kFebruaryFirst{2024, 2, 1, 1, 1, 1}, kFebruaryLast{2024, 2, 29, 1, 1, 1};

// golden | model | settings | the answer | the operation | what was shown
const LineCase kCases[] = {
    {"elzab_periodic_summary_report", "Elzab", {}, Period(kFebruaryFirst, kFebruaryLast), Summary, PeriodAsked(false)},
    {"elzab_periodic_detailed_report", "Elzab", {}, Period(kFebruaryFirst, kFebruaryLast), Detailed, PeriodAsked(false)},
    {"elzab_clock_move_back", "Elzab", {}, Clock(10, 23), MoveClock, ClockAsked(kElzabClockShiftMinutes)},
    {"elzab_clock_move_forward", "Elzab", {}, Clock(11, 15), MoveClock, ClockAsked(kElzabClockShiftMinutes)},
    {"elzab_clock_move_too_far", "Elzab", {}, Clock(11, 31), MoveClock, ClockAsked(kElzabClockShiftMinutes, 1)},
    {"tpline_periodic_report_dates", "TP MINI", {}, Period(kFebruaryFirst, kFebruaryLast), Detailed, PeriodAsked(true)},
    {"tpline_periodic_report_numbers", "TP MINI", {}, Period(kFebruaryFirst, kFebruaryLast, false), Detailed,
     PeriodAsked(true)},
    {"tpline_clock_adjust", "TP MINI", {}, Clock(10, 55), MoveClock, ClockAsked(kTpLineClockShiftMinutes)},
    {"tpline_clock_adjust_refused", "TP MINI", {}, Clock(11, 15), MoveClock, ClockAsked(kTpLineClockShiftMinutes)},
    {"elzab_clock_move_cancelled", "Elzab", {}, Unasked, MoveClock, ClockAsked(kElzabClockShiftMinutes)},
    {"elzab_goods_base_report", "Elzab", {}, Unasked, GoodsBase, nullptr},
    {"elzab_clock", "Elzab", {}, Unasked, ReadClock, nullptr},
    {"elzab_receipt_online", "Elzab",
     {{"Numer kasy", "1"},
      {"Symbol kasjera", "A"},
      {"Tryb Pracy On-Line", "1"},
      {"Opakowania zwrotne", "1"},
      {"Otwieranie szuflady", "1"}},
     Unasked, BeerReceipt, nullptr},
    {"tpline_settings", "TP MINI",
     {{"Numer kasy", "0102"},
      {"Symbol kasjera", "7"},
      {"Linia naglowka nr 1", "Sklep Pod Lip\xB9"},  // Lipą
      {"Linia naglowka nr 3", "ul. Kwiatowa 5, Warszawa"}},
     [](LineAnswers& a) { a.answerYes = true; }, Upload,
     [](const LineAnswers& a) {
         ASSERT_EQ(1u, a.questions.size());
         EXPECT_EQ(CString(kTpLineProgramQuestion), a.questions[0].text);
     }},
    {"tpline_settings_declined", "TP MINI", {{"Numer kasy", "0102"}, {"Linia naglowka nr 1", "Sklep Pod Lip\xB9"}},
     Unasked, Upload, [](const LineAnswers& a) { EXPECT_EQ(1u, a.questions.size()); }},
    {"elemis_periodic_summary_report", "Elemis GIGA", {{"Symbol kasjera", "Ala"}}, Period(kFebruaryFirst, kFebruaryLast),
     Summary, PeriodAsked(false)},
    {"elemis_periodic_detailed_report", "Elemis GIGA", {{"Symbol kasjera", "Ala"}},
     Period({2024, 1, 1, 1, 1, 1}, {2024, 3, 6, 1, 1, 1}), Detailed, PeriodAsked(false)},
    {"elemis_clock_set", "Elemis GIGA", {{"Symbol kasjera", "Ala"}}, Clock(11, 15), MoveClock,
     ClockAsked(kElemisClockShiftMinutes)},
    {"elemis_clock_set_cancelled", "Elemis GIGA", {{"Symbol kasjera", "Ala"}}, Unasked, MoveClock,
     ClockAsked(kElemisClockShiftMinutes)},
    {"elemis_header_lines", "Elemis GIGA",
     {{"Symbol kasjera", "Ala"},
      {"Linia naglowka nr 1", "Sklep Pod Lip\xB9"},  // Pod Lipą
      {"Linia naglowka nr 3", "ul. Kwiatowa 5, Warszawa"},
      {"Linia naglowka nr 5", "NIP 123-456-78-90"}},
     Unasked, Header, nullptr},
    {"elemis_footer_line", "Elemis GIGA",
     {{"Symbol kasjera", "Ala"}, {"Linia stopki nr 1", "Dzi\xEAkujemy za zakupy"}},  // Dziękujemy
     Unasked, Footer, nullptr},
};

// Data the printer takes without an answer may still be on its way when the call returns:
// wait until the paper stands still a while.
std::string SettledRoll(const char* path)
{
    // Stops after three unchanged reads in a row, 100 ms apart, or after 40 rounds of about 4
    // seconds in total. The last text read is returned either way.
    std::string roll = FileText(path);
    for (int still = 0, rounds = 0; still < 3 && rounds < 40; ++rounds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const std::string now = FileText(path);
        still = now == roll ? still + 1 : 0;
        roll = now;
    }
    return roll;
}

TEST(LineGolden, RepeatsTheTranscript)
{
    // The test is skipped unless all four variables are set and non-empty.
    const char* name = Environment("FISCAL_LINE_CASE");
    if (!name || !Environment("FISCAL_TEST_COM") || !Environment("FISCAL_TEST_ROLL") ||
        !Environment("FISCAL_LINE_TRANSCRIPT"))
        GTEST_SKIP() << "needs a simulator: run under tests/line/with-golden";
    const LineCase* found = nullptr;
    // The loop keeps the last match, and the golden names in kCases are unique.
    for (const LineCase& c : kCases)
        found = CString(c.golden) == name ? &c : found;
    ASSERT_NE(nullptr, found) << name;
    const LineCase& c = *found;

    FakeStore store;
    // The section name is "kasa:<model> Parametry", which fits the "kasa" prefix passed to
    // Initialize below. Port comes from FISCAL_TEST_COM, followed by the case's own settings.
    const CString section = CString("kasa:") + c.model + " Parametry";
    store.Set(section, "Port", Environment("FISCAL_TEST_COM"));
    for (const auto& setting : c.settings)
        store.Set(section, setting.first, setting.second);
    IAbstractPrinter* created = nullptr;
    ThePrinterRegistry().CreatePrinterByName(c.model, &created);
    // The unique_ptr takes ownership right away, so the printer is deleted even if a following
    // ASSERT returns early.
    std::unique_ptr<IAbstractPrinter> printer(created);
    ASSERT_NE(nullptr, printer) << c.model;
    ASSERT_EQ(kResultOk, printer->Initialize(&store, "kasa", nullptr));
    LineAnswers answers;
    c.answer(answers);
    SetUserInteraction(&answers);
    // Clears the process-wide last error and the Elemis sequence, so nothing an earlier test left
    // behind reaches the transcript.
    ResetLastPrinterError();
    ResetElemisSequence();

    std::string more;
    const int32_t result = c.run(*printer, &more);
    // The last error is read right after the run, before the checks below.
    const int32_t lastError = GetLastPrinterError();
    // The interaction is unhooked before answers is checked, so the global never points at this
    // local once the test ends.
    SetUserInteraction(nullptr);
    (c.shown ? c.shown : NothingAsked)(answers);

    // The transcript holds "# roll", the settled paper, "# results", the result text, the last
    // error, and then any extra lines the case wrote.
    std::ofstream out(Environment("FISCAL_LINE_TRANSCRIPT"), std::ios::binary);
    out << "# roll\n" << SettledRoll(Environment("FISCAL_TEST_ROLL")) << "# results\n";
    out << "result " << ResultText(result) << "\nlast error " << lastError << "\n" << more;
    EXPECT_TRUE(out.good());
}

}  // namespace
