// Every step of an Elzab receipt failing against the simulated printer: the cable pulled
// before the step or after it, its answer lost or garbled, the step refused. The host is
// never told success for a receipt that was not printed, a receipt begun and not printed
// is cancelled, the message is the failure's own, and no wait goes beyond the time-outs.
#include <gtest/gtest.h>

#include "ElzabHarness.h"
#include "core/PrinterError.h"
#include "core/Texts.h"

namespace {

// The commands of an on-line receipt with two lines and no footer; occurrence counts the
// command among them.
// When refused (paper out), the step fails with refusedMessage: a refused status enquiry
// is no status; a refused readiness poll reads as "busy", and its reason is told by the
// next status read.
struct Step {
    const char* name;
    char command;
    int32_t occurrence;
    int32_t refusedMessage;
};
const Step kSteps[] = {
    {"readiness", '\x95', 1, 57695}, {"variant", '\xFF', 1, 57695}, {"rates", '\xD0', 1, 57695},
    {"counter", 'f', 1, 57695},  {"begin", 'C', 1, 57695},       {"option", 't', 1, 57695},
    {"open", '!', 1, 57695},     {"line 1", '\x06', 1, 57695},   {"line 2", '\x06', 2, 57695},
    {"status", 'U', 1, 57649},   {"end of lines", '\x07', 1, 57695}, {"end", '$', 1, 57695},
    {"number", 'f', 2, 0},
};

enum class Fault { CableBefore, CableAfter, LostAnswer, Garbage, Refused };
const char* const kFaultNames[] = {"cable pulled before", "cable pulled after", "answer lost", "garbage", "refused"};

// The longest an operation may take on the test clock: ten missed readiness polls and a
// handful of reply time-outs.
constexpr uint32_t kMaxTestMs = 10 * kElzabReadyTimeoutMs + 6 * kElzabReplyTimeoutMs;

void Inject(ElzabHarness& h, const Step& step, Fault fault)
{
    h.Sim().WithFaults([&](ElzabFaults& f) {
        switch (fault) {
        case Fault::CableBefore:
        case Fault::CableAfter:
            f.UnplugAtCommand(step.command, step.occurrence, fault == Fault::CableAfter);
            break;
        case Fault::LostAnswer:
            f.ReplaceReply(step.command, step.occurrence, std::string());
            break;
        case Fault::Garbage:
            f.ReplaceReply(step.command, step.occurrence, "\x80\x81");
            break;
        case Fault::Refused:
            f.FailCommand(step.command, step.occurrence, ElzabStatus::kPaperOut);
            break;
        }
    });
}

// The fault matrix (ElzabFaultMatrixTest.cpp) holds the same lost answer, refusal and cable
// pulled after the step at the opening, the second line, the end and the number.
bool InFaultMatrix(const Step& step, Fault fault)
{
    struct Cell {
        Fault fault;
        char command;
        int32_t occurrence;
    } const cells[] = {
        {Fault::LostAnswer, 'C', 1}, {Fault::LostAnswer, '$', 1},    {Fault::LostAnswer, 'f', 2},
        {Fault::Refused, 'C', 1},    {Fault::Refused, '\x06', 2},    {Fault::Refused, '$', 1},
        {Fault::Refused, 'f', 2},    {Fault::CableAfter, 'C', 1},    {Fault::CableAfter, '\x06', 2},
        {Fault::CableAfter, '$', 1}, {Fault::CableAfter, 'f', 2},
    };
    for (const Cell& cell : cells)
        if (cell.fault == fault && cell.command == step.command && cell.occurrence == step.occurrence)
            return true;
    return false;
}

// One fault at each step in turn.
void EachStep(Fault fault)
{
    for (const Step& step : kSteps) {
        if (InFaultMatrix(step, fault))
            continue;
        {
            const std::string what = std::string(step.name) + ", " + kFaultNames[static_cast<int>(fault)];
            ElzabHarness h;
            h.Set("Tryb Pracy On-Line", "1");
            h.Add("Mleko", 2, 2.99, 23);
            h.Add("Chleb", 1, 3.50, 8);
            Inject(h, step, fault);
            ElzabOutcome outcome;
            const auto took = h.Measure([&] { outcome = h.PrintReceipt(); });
            const std::string commands = h.Commands();
            const bool printed = h.Sim().State().receiptNumber != ElzabHarness::kReceiptsBefore;
            const bool begun = commands.find('t') != std::string::npos;
            const bool cablePulled = fault == Fault::CableBefore || fault == Fault::CableAfter;

            EXPECT_LE(took.first, kMaxTestMs) << what;
            if (outcome.result == kResultOk) {
                EXPECT_TRUE(printed) << what;
                // The number is told when it could be read, else left as it was.
                const int32_t number = *outcome.receiptNumber;
                EXPECT_TRUE(number == ElzabHarness::kReceiptsBefore + 1 || number == -1) << what;
                continue;
            }
            EXPECT_EQ(-1, *outcome.receiptNumber) << what;
            EXPECT_NE(0, outcome.lastError) << what;
            if (begun && !printed) {
                EXPECT_NE(std::string::npos, commands.find('#')) << what << ": no cancel";
            }
            if (!cablePulled) {
                EXPECT_EQ(ElzabStage::Idle, h.Sim().State().stage) << what << ": receipt left open";
            } else {
                EXPECT_EQ(57649, outcome.lastError) << what;
            }
            if (fault == Fault::Refused) {
                EXPECT_EQ(step.refusedMessage, outcome.lastError) << what;
            }
        }
    }
}

TEST(ElzabReceiptFailure, CablePulledBeforeEachStep) { EachStep(Fault::CableBefore); }
TEST(ElzabReceiptFailure, CablePulledAfterEachStep) { EachStep(Fault::CableAfter); }
TEST(ElzabReceiptFailure, AnswerLostAtEachStep) { EachStep(Fault::LostAnswer); }
TEST(ElzabReceiptFailure, GarbageAtEachStep) { EachStep(Fault::Garbage); }
TEST(ElzabReceiptFailure, EachStepRefused) { EachStep(Fault::Refused); }

// Where the outcome is sure, it is stated: what was printed reports success, what was not
// reports the failure.
TEST(ElzabReceiptFailure, OutcomesThatAreKnown)
{
    struct Case {
        Step step;
        Fault fault;
        bool success;
    } const cases[] = {
        {{"end", '$', 1, 0}, Fault::LostAnswer, true},     // settled by the counter
        {{"number", 'f', 2, 0}, Fault::LostAnswer, true},  // printed: the number is what is lost
        {{"end", '$', 1, 0}, Fault::CableBefore, false},
        {{"line 2", '\x06', 2, 0}, Fault::Refused, false},
        {{"begin", 'C', 1, 0}, Fault::Refused, false},
        {{"readiness", '\x95', 1, 0}, Fault::LostAnswer, true},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.step.name) + ", " + kFaultNames[static_cast<int>(c.fault)];
        ElzabHarness h;
        h.Set("Tryb Pracy On-Line", "1");
        h.Add("Mleko", 2, 2.99, 23);
        h.Add("Chleb", 1, 3.50, 8);
        Inject(h, c.step, c.fault);
        const ElzabOutcome outcome = h.PrintReceipt();
        EXPECT_EQ(c.success ? kResultOk : kResultFailure, outcome.result) << what;
    }
}

// The cable pulled around the end: the counter cannot be read, the user is asked, and what
// the paper shows decides. A receipt not printed is cancelled, should the line come back.
TEST(ElzabReceiptFailure, AClosingThePrinterCannotTellOfIsSettledByTheUser)
{
    struct Case {
        const char* what;
        bool cableAfter;  // the end carried out before the cable went
    } const cases[] = {{"cable pulled after the end", true}, {"cable pulled before the end", false}};
    for (const Case& c : cases) {
        ElzabHarness h;
        h.Set("Tryb Pracy On-Line", "1");
        h.Add("Mleko", 2, 2.99, 23);
        h.Sim().WithFaults([&](ElzabFaults& f) { f.UnplugAtCommand('$', 1, c.cableAfter); });
        h.Answers().answerYes = c.cableAfter;
        const ElzabOutcome outcome = h.PrintReceipt();
        const bool printed = h.Sim().State().receiptNumber != ElzabHarness::kReceiptsBefore;
        EXPECT_EQ(c.cableAfter, printed) << c.what;
        EXPECT_EQ(printed ? kResultOk : kResultFailure, outcome.result) << c.what;
        if (!printed) {
            EXPECT_EQ(57649, outcome.lastError) << c.what;
        }
        ASSERT_EQ(1u, h.Answers().questions.size()) << c.what;
        EXPECT_EQ(CString(kPosnetReceiptQuestion), h.Answers().questions[0].text) << c.what;
        EXPECT_EQ(!printed, h.Commands().find('#') != std::string::npos) << c.what;
    }
}

// A receipt the line's death left open on the printer does not fail the next one: its
// begin is refused, the leftover cancelled and the receipt begun again.
TEST(ElzabReceiptFailure, TheReceiptAfterAFaultPrints)
{
    struct Case {
        const char* what;
        char command;
        int32_t occurrence;
    } const cases[] = {
        {"cable pulled after the option", 't', 1},
        {"cable pulled after the second line", '\x06', 2},
        {"cable pulled after the end of lines", '\x07', 1},
    };
    for (const Case& c : cases) {
        ElzabHarness h;
        h.Set("Tryb Pracy On-Line", "1");
        h.Add("Mleko", 2, 2.99, 23);
        h.Add("Chleb", 1, 3.50, 8);
        h.Sim().WithFaults([&](ElzabFaults& f) { f.UnplugAtCommand(c.command, c.occurrence, true); });
        EXPECT_EQ(kResultFailure, h.PrintReceipt().result) << c.what;
        ASSERT_NE(ElzabStage::Idle, h.Sim().State().stage) << c.what << ": nothing left open";
        h.Sim().WithFaults([](ElzabFaults& f) { f.Clear(); });
        const ElzabOutcome next = h.PrintReceipt();
        EXPECT_EQ(kResultOk, next.result) << c.what << ", then message " << next.lastError;
        EXPECT_EQ(ElzabHarness::kReceiptsBefore + 1, h.Sim().State().receiptNumber) << c.what;
        EXPECT_EQ(ElzabStage::Idle, h.Sim().State().stage) << c.what;
        EXPECT_NE(std::string::npos, h.Sim().RollText().find("ANULOWANY")) << c.what;
    }
}

TEST(ElzabReceiptFailure, ConditionsOfThePrinter)
{
    struct Case {
        const char* what;
        std::function<void(ElzabSimOptions&)> configure;
        int32_t message;
    } const cases[] = {
        {"paper out", [](ElzabSimOptions& o) { o.paperOut = true; }, 57695},
        {"stale daily report", [](ElzabSimOptions& o) { o.staleDailyReport = true; }, 57691},
        {"busy, then ready", [](ElzabSimOptions& o) { o.busyPolls = 3; }, 0},
    };
    for (const Case& c : cases) {
        ElzabHarness h(c.configure);
        h.Add("Mleko", 1, 2.99, 23);
        const ElzabOutcome outcome = h.PrintReceipt();
        EXPECT_EQ(c.message, outcome.lastError) << c.what;
        EXPECT_EQ(c.message == 0, outcome.result == kResultOk) << c.what;
    }
    // Paper running out in the middle of a receipt stops it: the receipt is cancelled.
    ElzabHarness h;
    h.Sim().PaperOutAtLine(2);
    h.Add("Mleko", 1, 2.99, 23);
    h.Add("Chleb", 1, 3.50, 8);
    const ElzabOutcome outcome = h.PrintReceipt();
    EXPECT_EQ(57695, outcome.lastError);
    EXPECT_EQ(ElzabStage::Idle, h.Sim().State().stage);
    EXPECT_NE(std::string::npos, h.Sim().RollText().find("ANULOWANY"));
}

}  // namespace
