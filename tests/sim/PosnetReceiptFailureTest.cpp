// A receipt that fails on the printer: a refused command, or a closing frame that cannot
// be written, with the question the user is then asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

#include "PosnetHarness.h"
#include "core/ModuleStrings.h"
#include "core/PrinterError.h"

namespace {

const std::string kEnq = "\x05";

CString LastErrorText()
{
    CString text;
    GetLastPrinterErrorText(text);
    return text;
}

bool Contains(const std::vector<std::string>& units, const std::string& unit)
{
    return std::find(units.begin(), units.end(), unit) != units.end();
}

TEST(PosnetReceiptFailure, ARefusedCommandCancelsTheOpenReceiptAndNamesTheDeviceError)
{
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
        {"opening", PosnetModel::Posnet, "$h", 1, 95, 57861,
         "Pr\xF3" "ba ponownego rozpocz\xEA" "cia transakcji (drukarka w trybie transakcji). (95)", false},
        {"closing", PosnetModel::Posnet, "$e", 1, 27, 57760, "B\xB3\xEA" "dna suma ca\xB3" "kowita TOTAL. (27)",
         true},
        {"code outside the table", PosnetModel::Posnet, "$l", 1, 52, 57686, "Nieznany b\xB3\xB9" "d.", true},
        {"Innova's own code", PosnetModel::Innova, "$l", 1, 82, 57865, "Rabat ju\xBF wys\xB3" "any. (82)", true},
    };
    for (const Case& c : cases) {
        PosnetHarness h(c.model);
        h.Add("Chleb", 1, 3.50, 8);
        h.Add("Mleko", 2, 2.80, 5);
        h.Sim().FailCommand(c.command, c.occurrence, c.code);
        const PosnetOutcome outcome = h.PrintReceipt();
        EXPECT_EQ(kResultFailure, outcome.result) << c.what;
        EXPECT_EQ(c.messageId, outcome.lastError) << c.what;
        EXPECT_EQ(CString(c.message), LastErrorText()) << c.what;
        EXPECT_EQ(ModuleString(c.messageId), LastErrorText()) << c.what;

        // After the refusal: ENQ, the error query, then the cancel when a receipt was open.
        const std::vector<std::string> got = h.Received();
        std::vector<std::string> tail = {kEnq, BuildPosnetFrame("#s", false)};
        if (c.cancelled)
            tail.insert(tail.end(), {BuildPosnetFrame("0$e", true), kEnq});
        ASSERT_GE(got.size(), tail.size()) << c.what;
        const std::vector<std::string> last(got.end() - static_cast<std::ptrdiff_t>(tail.size()), got.end());
        EXPECT_EQ(tail, last) << c.what;
        EXPECT_EQ(c.cancelled, Contains(got, BuildPosnetFrame("0$e", true))) << c.what;

        const PosnetDeviceState state = h.Sim().State();
        EXPECT_FALSE(state.receipt.open) << c.what;
        EXPECT_EQ(PosnetHarness::kReceiptsBefore, state.lastReceiptNumber) << c.what << ": nothing counts";
        EXPECT_EQ(c.cancelled ? 1 : 0, state.dailyCancelled) << c.what;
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

TEST(PosnetReceiptFailure, AClosingFrameThatCannotBeWrittenAsksTheUser)
{
    struct Case {
        const char* what;
        PosnetModel model;
        const char* marker;  // the closing command's letters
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
        h.TapPort(&tap);
        h.Set("Tryb Pracy On-Line", c.onLine ? "1" : "0");
        h.Set("Opakowania zwrotne", "1");
        h.Answers().answerYes = c.yes;
        for (int32_t i = 1; i <= c.sales; ++i)
            h.Add(("Towar " + std::to_string(i)).c_str(), 1, 1.00, 23);
        for (int32_t i = 1; i <= c.packaging; ++i)
            h.Add(("000" + std::to_string(i)).c_str(), 1, 0.50, kRatePackaging);
        const PosnetOutcome outcome = h.PrintReceipt();

        EXPECT_EQ(1, tap.writesFailed) << c.what;
        ASSERT_EQ(1u, h.Answers().questions.size()) << c.what;
        EXPECT_EQ(CString(c.question), h.Answers().questions[0].text) << c.what;
        EXPECT_EQ(CString("Drukarka fiskalna"), h.Answers().questions[0].caption) << c.what;
        const PosnetDeviceState state = h.Sim().State();
        EXPECT_FALSE(state.receipt.open) << c.what;
        if (c.yes) {
            // The printer did take the frame: its status is awaited and the receipt counts.
            EXPECT_EQ(kResultOk, outcome.result) << c.what;
            EXPECT_EQ(PosnetHarness::kReceiptsBefore + 1, state.lastReceiptNumber) << c.what;
            EXPECT_EQ(state.lastReceiptNumber, outcome.receiptNumber.value_or(-1)) << c.what;
        } else {
            EXPECT_EQ(kResultFailure, outcome.result) << c.what;
            EXPECT_EQ(57649, outcome.lastError) << c.what;
            EXPECT_EQ(PosnetHarness::kReceiptsBefore, state.lastReceiptNumber) << c.what;
            EXPECT_EQ(1, state.dailyCancelled) << c.what << ": the open receipt is cancelled";
        }
    }
}

}  // namespace
