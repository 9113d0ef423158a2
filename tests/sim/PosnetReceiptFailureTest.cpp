// A receipt that fails on the printer: a refused command, or a closing frame that cannot
// be written, with the question the user is then asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

#include "PosnetHarness.h"
#include "core/PrinterError.h"
#include "platform/ModuleStrings.h"

namespace {

const std::string kEnq = "\x05";

// Reads the text of the last printer error into a fresh string.
CString LastErrorText()
{
    CString text;
    GetLastPrinterErrorText(text);
    return text;
}

// A unit matches only when it is exactly equal, not when it merely contains the bytes.
bool Contains(const std::vector<std::string>& units, const std::string& unit)
{
    return std::find(units.begin(), units.end(), unit) != units.end();
}

TEST(PosnetReceiptFailure, ARefusedCommandCancelsTheOpenReceiptAndNamesTheDeviceError)
{
    // The command field uses FailCommand's names: a name without a prefix matches every frame of
    // that command. occurrence picks which match is refused, and code is the device error.
    // messageId and message are the host error the driver must report.
    struct Case {
        const char* what;
        PosnetModel model;
        const char* command;  // as the simulator names it
        int32_t occurrence, code, messageId;
        const char* message;  // Windows-1250
        bool cancelled;       // a receipt was open when the command was refused
    } const cases[] = {
        {"second sales line", PosnetModel::Posnet, "$l", 2, 20, 57753,
         "B\xB3\xB9" "d warto\x9C" "ci BRUTTO. (20)", true},
        {"closing", PosnetModel::Posnet, "$e", 1, 27, 57760, "B\xB3\xEA" "dna suma ca\xB3" "kowita TOTAL. (27)",
         true},
        {"code outside the table", PosnetModel::Posnet, "$l", 1, 52, 57686, "Nieznany b\xB3\xB9" "d.", true},
        {"Innova's own code", PosnetModel::Innova, "$l", 1, 82, 57865, "Rabat ju\xBF wys\xB3" "any. (82)", true},
    };
    // Code 52 has no entry of its own and maps to the generic message 57686. Innova's code 82 maps
    // to a message of its own.
    for (const Case& c : cases) {
        PosnetHarness h(c.model);
        h.Add("Chleb", 1, 3.50, 8);
        h.Add("Mleko", 2, 2.80, 5);
        // The fault is armed before printing, so the second "$l" in the first case is the "Mleko"
        // line.
        h.Sim().FailCommand(c.command, c.occurrence, c.code);
        const PosnetOutcome outcome = h.PrintReceipt();
        EXPECT_EQ(kResultFailure, outcome.result) << c.what;
        EXPECT_EQ(c.messageId, outcome.lastError) << c.what;
        EXPECT_EQ(CString(c.message), LastErrorText()) << c.what;
        // The reported text must equal both the literal and the module string for that id, which
        // ties the two together.
        EXPECT_EQ(ModuleString(c.messageId), LastErrorText()) << c.what;

        // After the refusal: ENQ, the error query, then the cancel when a receipt was open.
        const std::vector<std::string> got = h.Received();
        // The "#s" query is built with false, unlike the cancel frame, and it is expected right
        // after the ENQ that followed the refused frame.
        std::vector<std::string> tail = {kEnq, BuildPosnetFrame("#s", false)};
        if (c.cancelled)
            tail.insert(tail.end(), {BuildPosnetFrame("0$e", true), kEnq});
        ASSERT_GE(got.size(), tail.size()) << c.what;
        // Only the last tail.size() units are compared, so everything sent before the refusal is
        // ignored.
        const std::vector<std::string> last(got.end() - static_cast<std::ptrdiff_t>(tail.size()), got.end());
        EXPECT_EQ(tail, last) << c.what;
        // The cancel frame must appear somewhere exactly when a receipt was open, not just at the
        // end.
        EXPECT_EQ(c.cancelled, Contains(got, BuildPosnetFrame("0$e", true))) << c.what;

        const PosnetDeviceState state = h.Sim().State();
        EXPECT_FALSE(state.receipt.open) << c.what;
        // Neither a refusal nor a cancel advances the receipt counter, which stays at 1041.
        EXPECT_EQ(PosnetHarness::kReceiptsBefore, state.lastReceiptNumber) << c.what << ": nothing counts";
        EXPECT_EQ(c.cancelled ? 1 : 0, state.dailyCancelled) << c.what;
    }
}

// A receipt the printer may have opened is never left open: the next one prints.
TEST(PosnetReceiptFailure, NoReceiptIsLeftOpenAfterAFailedOpening)
{
    struct Case {
        const char* what;
        bool staleReceipt;  // left open on the printer by an earlier program
        const char* marker;
        bool packaging;
    } const cases[] = {
        {"status of the opening lost", false, "1;0$h", false},
        {"status of the packaging opening lost", false, ";0$h", true},
        {"receipt left open before", true, "", false},
    };
    for (const Case& c : cases) {
        PosnetHarness h;
        if (c.staleReceipt)
            h.Sim().Receive(BuildPosnetFrame("1;0$h", true));
        PortTap tap;
        tap.marker = c.marker;
        // The tap corrupts the frame that contains marker. An empty marker installs no fault,
        // leaving only the stale receipt to deal with.
        tap.fault = *c.marker ? FrameWriteFault::StatusLost : FrameWriteFault::None;
        h.TapPort(&tap);
        h.Set("Opakowania zwrotne", c.packaging ? "1" : "0");
        h.Add(c.packaging ? "0012 Butelka" : "Chleb", 1, 3.50, c.packaging ? kRatePackaging : 8);
        const PosnetOutcome first = h.PrintReceipt();
        EXPECT_FALSE(h.Sim().State().receipt.open) << c.what;
        // Every case ends with exactly one cancel: either the receipt whose opening status was
        // lost or the stale one found at the start.
        EXPECT_EQ(1, h.Sim().State().dailyCancelled) << c.what;
        if (c.staleReceipt) {
            EXPECT_EQ(kResultOk, first.result) << c.what << ": the stale receipt cancelled, this one printed";
            EXPECT_EQ(PosnetHarness::kReceiptsBefore + 1, first.receiptNumber.value_or(-1)) << c.what;
        } else {
            EXPECT_EQ(kResultFailure, first.result) << c.what;
            // The failed opening reports message 57649, the same id that the lost closings below
            // report.
            EXPECT_EQ(57649, first.lastError) << c.what;
        }
        // The second receipt is the real check: it prints only if nothing was left open.
        const PosnetOutcome next = h.PrintReceipt();
        EXPECT_EQ(kResultOk, next.result) << c.what << " " << next.lastError;
    }
}

const char kReceiptQuestion[] =
    "Z powodu nieoczekiwanego b\xB3\xEA" "du zwi\xB9" "zanego z brakiem komunikacji z drukark\xB9"
    " program nie mo\xBF" "e stwierdzi\xE6 czy paragon zasta\xB3 poprawnie wydrukowany na drukarce fiskalnej."
    "Czy drukarka zacz\xEA\xB3" "a drukowa\xE6 paragon?";
const char kFooterQuestion[] =
    "Z powodu nieoczekiwanego b\xB3\xEA" "du zwi\xB9" "zanego z brakiem komunikacji z drukark\xB9"
    " program nie mo\xBF" "e stwierdzi\xE6 czy paragon zasta\xB3 poprawnie wydrukowany na drukarce fiskalnej."
    "Czy drukarka zacz\xEA\xB3" "a drukowa\xE6 stopk\xEA paragonu?";

// The printer still answers: its receipt counter says whether the closing was carried out.
// A printed receipt is reported with its number and nothing is cancelled; an unprinted one
// is cancelled and fails. Nobody is asked.
TEST(PosnetReceiptFailure, ALostClosingIsSettledByThePrintersCounter)
{
    struct Case {
        const char* what;
        PosnetModel model;
        // The Posnet 2001 closes with "$y". The other models close with "$e".
        const char* marker;  // the closing command's letters
        FrameWriteFault fault;
        bool printed;
    } const cases[] = {
        {"status lost", PosnetModel::Posnet, "$e", FrameWriteFault::StatusLost, true},
        {"frame lost", PosnetModel::Posnet, "$e", FrameWriteFault::Lost, false},
        {"frame sent, write failed", PosnetModel::Posnet, "$e", FrameWriteFault::SentButFailed, true},
        {"Posnet 2001, status lost", PosnetModel::Posnet2001, "$y", FrameWriteFault::StatusLost, true},
        {"Wiking, status lost", PosnetModel::Wiking, "$e", FrameWriteFault::StatusLost, true},
        {"Innova, status lost", PosnetModel::Innova, "$e", FrameWriteFault::StatusLost, true},
        {"Vega, frame lost", PosnetModel::Vega, "$e", FrameWriteFault::Lost, false},
    };
    for (const Case& c : cases) {
        PosnetHarness h(c.model);
        PortTap tap;
        tap.marker = c.marker;
        tap.fault = c.fault;
        h.TapPort(&tap);
        h.Add("Chleb", 1, 3.50, 8);
        h.Add("Mleko", 2, 2.80, 5);
        const PosnetOutcome outcome = h.PrintReceipt();

        EXPECT_TRUE(h.Answers().questions.empty()) << c.what;
        const PosnetDeviceState state = h.Sim().State();
        EXPECT_FALSE(state.receipt.open) << c.what;
        const std::vector<std::string> got = h.Received();
        const auto closing = std::find_if(got.begin(), got.end(), [&](const std::string& unit) {
            // The cancel frame "0$e" also contains "$e", so it is excluded and the search finds
            // the closing frame itself.
            return unit.find(c.marker) != std::string::npos && unit != BuildPosnetFrame("0$e", true);
        });
        // A lost status or a failed write after sending still printed the receipt, which the
        // printer's counter shows. A frame that was lost outright did not print.
        if (c.printed) {
            EXPECT_EQ(kResultOk, outcome.result) << c.what;
            EXPECT_EQ(PosnetHarness::kReceiptsBefore + 1, state.lastReceiptNumber) << c.what;
            EXPECT_EQ(state.lastReceiptNumber, outcome.receiptNumber.value_or(-1)) << c.what;
            EXPECT_EQ(0, state.dailyCancelled) << c.what;
            // One question to the printer after the closing, and nothing more.
            ASSERT_NE(got.end(), closing) << c.what;
            // The "#s" query must come after the closing and be sent only once, as the last unit
            // on the wire.
            const std::vector<std::string> after(closing + 1, got.end());
            EXPECT_EQ(BuildPosnetFrame("#s", false), after.back()) << c.what;
            EXPECT_EQ(1, std::count(after.begin(), after.end(), BuildPosnetFrame("#s", false))) << c.what;
        } else {
            EXPECT_EQ(kResultFailure, outcome.result) << c.what;
            EXPECT_EQ(57649, outcome.lastError) << c.what;
            // The counter stays at 1041, and the still-open receipt is cancelled once.
            EXPECT_EQ(PosnetHarness::kReceiptsBefore, state.lastReceiptNumber) << c.what;
            EXPECT_EQ(1, state.dailyCancelled) << c.what << ": the open receipt is cancelled";
        }
    }
}

// The line is gone with the closing: only the user can say whether the printer printed.
TEST(PosnetReceiptFailure, AClosingLostWithTheLineAsksTheUser)
{
    struct Case {
        const char* what;
        PosnetModel model;
        const char* marker;
        bool onLine;
        int32_t sales, packaging;  // positions of each kind
        FrameWriteFault fault;
        bool yes;
        const char* question;
    } const cases[] = {
        {"frame lost, No", PosnetModel::Posnet, "$e", false, 2, 0, FrameWriteFault::Lost, false, kReceiptQuestion},
        {"on-line mode", PosnetModel::Posnet, "$e", true, 2, 0, FrameWriteFault::Lost, false, kFooterQuestion},
        {"49 positions", PosnetModel::Posnet, "$e", false, 49, 0, FrameWriteFault::Lost, false, kFooterQuestion},
        {"48 positions and packaging", PosnetModel::Posnet, "$e", false, 48, 3, FrameWriteFault::Lost, false,
         kReceiptQuestion},
        {"frame sent, Yes", PosnetModel::Posnet, "$e", false, 2, 0, FrameWriteFault::SentButFailed, true,
         kReceiptQuestion},
        {"status lost, Yes", PosnetModel::Posnet, "$e", false, 2, 0, FrameWriteFault::StatusLost, true,
         kReceiptQuestion},
        {"Posnet 2001, Yes", PosnetModel::Posnet2001, "$y", false, 2, 0, FrameWriteFault::SentButFailed, true,
         kReceiptQuestion},
        {"Wiking, 49 with packaging, Yes", PosnetModel::Wiking, "$x", false, 40, 9, FrameWriteFault::SentButFailed,
         true, kFooterQuestion},
    };
    for (const Case& c : cases) {
        PosnetHarness h(c.model);
        PortTap tap;
        tap.marker = c.marker;
        tap.fault = c.fault;
        // The line dies with the fault, so the counter cannot be read afterwards and the driver
        // can only ask the user.
        tap.lineDies = true;
        h.TapPort(&tap);
        h.Set("Tryb Pracy On-Line", c.onLine ? "1" : "0");
        h.Set("Opakowania zwrotne", "1");
        h.Answers().answerYes = c.yes;
        // Positions are counted across both kinds. Wiking's 40 sales with 9 packaging make 49 and
        // draw the footer question, while 48 sales with 3 packaging on Posnet draw the receipt
        // question.
        for (int32_t i = 1; i <= c.sales; ++i)
            h.Add(("Towar " + std::to_string(i)).c_str(), 1, 1.00, 23);
        for (int32_t i = 1; i <= c.packaging; ++i)
            h.Add(("000" + std::to_string(i)).c_str(), 1, 0.50, kRatePackaging);
        const PosnetOutcome outcome = h.PrintReceipt();

        // Exactly one question is asked, and the text and the caption are both checked.
        ASSERT_EQ(1u, h.Answers().questions.size()) << c.what;
        EXPECT_EQ(CString(c.question), h.Answers().questions[0].text) << c.what;
        EXPECT_EQ(CString("Drukarka fiskalna"), h.Answers().questions[0].caption) << c.what;
        if (c.yes) {
            // The printer did take the frame: the receipt counts; its number cannot be read.
            EXPECT_EQ(kResultOk, outcome.result) << c.what;
            // After a Yes the test waits, because the frame reached the simulator over the dying
            // line and the counter may still be short of 1042.
            EXPECT_TRUE(h.WaitFor([](const PosnetSimulator& sim) {
                return sim.State().lastReceiptNumber == PosnetHarness::kReceiptsBefore + 1;
            })) << c.what;
            // An unreadable number is reported as a fixed 0xF000 rather than 1042.
            EXPECT_EQ(0xF000, outcome.receiptNumber.value_or(-1)) << c.what;
        } else {
            EXPECT_EQ(kResultFailure, outcome.result) << c.what;
            // A No fails with 57649 and leaves the counter at 1041.
            EXPECT_EQ(57649, outcome.lastError) << c.what;
            EXPECT_EQ(PosnetHarness::kReceiptsBefore, h.Sim().State().lastReceiptNumber) << c.what;
        }
    }
}

}  // namespace
