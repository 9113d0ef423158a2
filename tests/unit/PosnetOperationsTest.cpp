/*
 * Drives CPosnet's single-call operations against a scripted port and checks, for each one, the
 * frames written, the busy texts shown, the read time-outs and the last printer error. Each test
 * queues the exchanges it expects with Play, calls one operation through Printer(), then lets
 * ExpectPlayed confirm the script was used up. Table-driven tests call Restart before each row.
 * The clock-adjust tests stage the dialog's answer in ui before the call and then check what the
 * dialog was shown. The last test gets the driver from the printer registry instead of the
 * fixture.
 */
#include <algorithm>
#include <functional>
#include <iterator>

#include "PosnetFixture.h"
#include "printer/PrinterRegistry.h"

namespace {

class PosnetOperations : public PosnetTest {};

TEST_F(PosnetOperations, SimpleCommandsWithTheirBusyTexts)
{
    // Each row names an operation, the units it must write in order and the busy texts it must
    // show; a unit equal to kEnqSent is answered with kStatusOk, every other unit with no reply.
    struct Case {
        const char* what;
        std::function<int32_t(CPosnet&)> run;
        std::vector<CString> sent;
        std::vector<int32_t> busyTexts;
    } const cases[] = {
        {"drawer", [](CPosnet& p) { return p.OpenDrawer(1); }, {Framed("1#e"), Framed("1$d"), kEnqSent}, {57665}},
        {"daily report", [](CPosnet& p) { return p.PrintDailyReport(); },
         {Framed("1#e"), Framed("0#r"), kEnqSent}, {57664}},
        {"check", [](CPosnet& p) { return p.CheckPrinter(); }, {Framed("1#e"), kEnqSent}, {57665}},
        {"display", [](CPosnet& p) { return p.DisplayText("Suma: 5.00"); },
         {Framed("1#e"), CString("\x1BP" "2$d\x0C" "Suma: 5.00\x1B\\"), kEnqSent}, {}},
        {"clear display", [](CPosnet& p) { return p.ClearDisplay(); }, {Framed("1#e"), "\x07"}, {57665}},
    };
    for (const Case& c : cases) {
        Restart();
        for (const CString& unit : c.sent)
            Play({{unit, unit == kEnqSent ? kStatusOk : CString()}});
        EXPECT_EQ(kResultOk, c.run(Printer())) << c.what;
        ExpectPlayed();
        EXPECT_EQ(c.busyTexts, busy.texts) << c.what;
        // The status time-out, less what the reply's deadline has used by the read (the
        // clock may tick in between).
        for (int32_t timeout : script.readTimeouts) {
            EXPECT_LE(timeout, kPosnetStatusTimeoutMs) << c.what;
            EXPECT_GE(timeout, kPosnetStatusTimeoutMs - 1000) << c.what;
        }
    }
}

TEST_F(PosnetOperations, PortAndPreambleFailures)
{
    // With the port failing to open, the call fails before any byte is written, not even the
    // preamble.
    script.failOpen = true;
    EXPECT_EQ(kResultFailure, Printer().OpenDrawer(1));
    EXPECT_EQ(57004, GetLastPrinterError());
    EXPECT_TRUE(script.sent.empty());

    script.failOpen = false;
    // The true flag makes this write fail; the written unit starts with the frame opener, so the
    // preamble never goes out and the report fails with the same message as any lost exchange.
    Play({{"\x1BP", "", true}});
    EXPECT_EQ(kResultFailure, Printer().PrintDailyReport());
    EXPECT_EQ(57649, GetLastPrinterError());
    ExpectPlayed();
}

TEST_F(PosnetOperations, ModelLimitsAndMissingOperations)
{
    // Both outputs start at -1, so a getter that left them untouched could not pass as reporting
    // 0.
    int32_t a = -1, b = -1;
    Printer().GetDiscountSupport(&a, &b);
    EXPECT_EQ(0, a);
    EXPECT_EQ(0, b);
    Printer().GetMaxNameLength(&a);
    EXPECT_EQ(40, a);
    Printer().GetPriceFormat(&a, &b);
    EXPECT_EQ(8, a);
    EXPECT_EQ(2, b);
    // The quantity format is asked for the amount 123456.0 and comes back as 6 digits with 4
    // decimals.
    Printer().GetQuantityFormat(&a, &b, 123456.0);
    EXPECT_EQ(6, a);
    EXPECT_EQ(4, b);
    Printer().GetMaxPositions(&a);
    EXPECT_EQ(255, a);

    // Only the result code is checked; the string starts non-empty so an accidental write would at
    // least be visible.
    CString number = "unchanged";
    EXPECT_EQ(kResultNotImplemented, Printer().GetPrinterNumber(number));
    EXPECT_EQ(kResultNotImplemented, Printer().PrintGoodsBaseReport());
    // Neither the model limits nor the unimplemented calls touch the port.
    EXPECT_EQ(0, script.opened);
}

TEST_F(PosnetOperations, ClockIsReadFromTheReply)
{
    // The clock reply carries six fields, 15 seconds included, but the expected time has zero
    // seconds, and the two-digit year 04 becomes 2004.
    Play({{Framed("1#e")}, {Framed("1#c"), ClockReply("04;03;07;10;30;15")}, {kEnqSent, kStatusOk}});
    int64_t when = 0;
    ASSERT_EQ(kResultOk, Printer().GetClock(&when));
    ExpectPlayed();
    EXPECT_EQ(ToTimeValue({2004, 3, 7, 10, 30, 0}), when);
    EXPECT_EQ(std::vector<int32_t>{57665}, busy.texts);
}

TEST_F(PosnetOperations, ClockFailuresLeaveTheTimeAlone)
{
    struct Case {
        const char* what;
        CString reply;
        CString status;
        int32_t message;
    } const cases[] = {
        {"fewer than five numbers", ClockReply("04;03;07"), kStatusOk, 57649},
        {"no numbers", ClockReply(""), kStatusOk, 57649},
        {"no reply", "", "", 57649},
        {"device error after the reply", ClockReply("04;03;07;10;30;15"), kStatusFailed, 57734},
    };
    for (const Case& c : cases) {
        Restart();
        // Steps are answered in order: nothing for the preamble, the row's reply to the clock
        // query, the row's status byte, then an error reply in case the status starts an error
        // query.
        script.steps = {{""}, {c.reply}, {c.status}, {ErrorReply(1)}};
        // 42 is a sentinel that every failing row must leave in place.
        int64_t when = 42;
        EXPECT_EQ(kResultFailure, Printer().GetClock(&when)) << c.what;
        EXPECT_EQ(c.message, GetLastPrinterError()) << c.what;
        EXPECT_EQ(42, when) << c.what;
    }
}

// Fixture for AdjustClock, which reads the printer clock, shows it in a dialog and, if the dialog
// is accepted, reads the clock again before sending the chosen time.
class PosnetClockChange : public PosnetTest {
protected:
    // Preamble, then a clock reading, as AdjustClock does it.
    std::vector<Exchange> Reading(const char* fields)
    {
        return {{Framed("1#e")}, {Framed("1#c"), ClockReply(fields)}, {kEnqSent, kStatusOk}};
    }
};

TEST_F(PosnetClockChange, SetsTheChosenTimeAfterASecondReading)
{
    // Only the answer's time of day and its distance from 1980-01-01 count; the date sent is taken
    // from the first reading.
    ui.clockOk = true;
    ui.clockAnswer = {1980, 1, 1, 10, 45, 0};
    Play({{Framed("1#e")}});
    Play(Reading("04;03;07;10;30;15"));
    Play(Reading("04;03;07;10;31;02"));
    // The sent time is the first reading's date, 04;03;07, with the answered 10:45:00; the second
    // reading's 10:31:02 leaves it unchanged.
    Play({{Framed("04;03;07;10;45;00$c")}, {kEnqSent, kStatusOk}});
    ASSERT_EQ(kResultOk, Printer().AdjustClock());
    ExpectPlayed();
    ASSERT_EQ(1u, ui.clockShown.size());
    EXPECT_EQ((DateTime{2004, 3, 7, 10, 30, 0}), ui.clockShown[0]);
    // The dialog allows a shift of 30 either way from the shown time.
    EXPECT_EQ(30, ui.maxShift);
    EXPECT_EQ(-30, ui.minShift);
}

TEST_F(PosnetClockChange, AShiftOverMidnightMovesTheDate)
{
    ui.clockOk = true;
    ui.clockAnswer = {1980, 1, 1, 24, 5, 0};  // 23:50 plus a quarter of an hour
    Play({{Framed("1#e")}});
    Play(Reading("04;02;29;23;50;00"));
    Play(Reading("04;02;29;23;50;30"));
    // Hour 24 rolls over: 2004-02-29 at 24:05 goes out as 00:05 on 2004-03-01, the day after the
    // leap day.
    Play({{Framed("04;03;01;00;05;00$c")}, {kEnqSent, kStatusOk}});
    ASSERT_EQ(kResultOk, Printer().AdjustClock());
    ExpectPlayed();
}

// The dialog's answer and its day shift belong to the reading it showed; midnight may
// pass before the second reading.
TEST_F(PosnetClockChange, MidnightBetweenTheReadingsKeepsTheShownDate)
{
    // The first reading is 2004-03-07 23:55 and the second is already 03-08 00:02, yet 23:45 with
    // no day shift is sent on 03-07, and 00:10 one day on is sent on 03-08.
    struct Case {
        const char* what;
        DateTime answer;
        const char* sent;
    } const cases[] = {
        {"back on the shown day", {1980, 1, 1, 23, 45, 0}, "04;03;07;23;45;00$c"},
        {"forward over midnight", {1980, 1, 2, 0, 10, 0}, "04;03;08;00;10;00$c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        ui.clockOk = true;
        ui.clockAnswer = c.answer;
        Play({{Framed("1#e")}});
        Play(Reading("04;03;07;23;55;00"));
        Play(Reading("04;03;08;00;02;00"));
        Play({{Framed(c.sent)}, {kEnqSent, kStatusOk}});
        EXPECT_EQ(kResultOk, Printer().AdjustClock());
        ExpectPlayed();
    }
}

TEST_F(PosnetClockChange, CancelSendsNothingMore)
{
    // ui.clockOk is not set, so the dialog ends as cancelled after the first reading; no second
    // reading and no set command follow, and the call still returns kResultOk.
    Play({{Framed("1#e")}});
    Play(Reading("04;03;07;10;30;15"));
    EXPECT_EQ(kResultOk, Printer().AdjustClock());
    ExpectPlayed();
    EXPECT_EQ(1u, ui.clockShown.size());
}

TEST_F(PosnetClockChange, ARefusedClockIsReported)
{
    ui.clockOk = true;
    ui.clockAnswer = {1980, 1, 1, 10, 0, 0};
    Play({{Framed("1#e")}});
    Play(Reading("04;03;07;10;30;15"));
    Play(Reading("04;03;07;10;30;20"));
    // The set command's status fails, so the #s error query follows and its device code 10 decides
    // the reported message.
    Play({{Framed("04;03;07;10;00;00$c")}, {kEnqSent, kStatusFailed}, {Unchecked("#s"), ErrorReply(10)}});
    EXPECT_EQ(kResultFailure, Printer().AdjustClock());
    ExpectPlayed();
    EXPECT_EQ(57743, GetLastPrinterError());
}

TEST_F(PosnetOperations, PeriodicReportsSendTheChosenDates)
{
    // The period's times of day, 01:01:01, are never sent; only the date goes out, with 2004
    // written as 4 and no zero padding.
    ui.periodOk = true;
    ui.period.first = {2004, 3, 1, 1, 1, 1};
    ui.period.last = {2004, 3, 7, 1, 1, 1};
    // The summary frame carries a final field 1 that the detailed frame lacks.
    Play({{Framed("1#e")}, {Framed("4;3;1;4;3;7;1#o")}, {kEnqSent, kStatusOk}});
    ASSERT_EQ(kResultOk, Printer().PrintPeriodicSummaryReport());
    EXPECT_EQ(kPosnetStatusTimeoutMs, script.readTimeouts.back());
    Play({{Framed("1#e")}, {Framed("4;3;1;4;3;7#o")}, {kEnqSent, kStatusOk}});
    ASSERT_EQ(kResultOk, Printer().PrintPeriodicDetailedReport());
    // The detailed report waits for its status with its own time-out constant, not the status
    // time-out.
    EXPECT_EQ(kPosnetDetailedReportTimeoutMs, script.readTimeouts.back());
    ExpectPlayed();
    EXPECT_FALSE(ui.periodBothModes);
    EXPECT_EQ((std::vector<int32_t>{57664, 57664}), busy.texts);
}

TEST_F(PosnetOperations, CancelledPeriodSendsNothing)
{
    // ui.periodOk is not set, so both dialogs are cancelled; each call still returns kResultOk and
    // the port is never opened.
    EXPECT_EQ(kResultOk, Printer().PrintPeriodicSummaryReport());
    EXPECT_EQ(kResultOk, Printer().PrintPeriodicDetailedReport());
    EXPECT_EQ(2, ui.periodAsked);
    EXPECT_EQ(0, script.opened);
}

TEST_F(PosnetOperations, VatTableFillsTheLetters)
{
    Printer().SetVatLetter(7, "F");  // from an older table: gone with the new one
    // Rates 23, 8, 5 and 0 take letters A to D in order, the two 99 entries give no line, and Z
    // with ZW is listed anyway.
    Play({{Unchecked("#s"), StatusReply(StatusInfo{0, false, {23, 8, 5, 0, 99, 99}})}, {kEnqSent, kStatusOk}});
    CStringList* list = nullptr;
    ASSERT_EQ(kResultOk, Printer().GetVatRates(&list));
    ExpectPlayed();
    EXPECT_EQ((CStringList{"A\t23%", "B\t8%", "C\t5%", "D\t0%", "Z\tZW"}), *list);
    EXPECT_TRUE(busy.texts.empty());
}

TEST_F(PosnetOperations, FailedVatReadChangesNoLetter)
{
    Play({{Unchecked("#s"), StatusReply(StatusInfo())}, {kEnqSent, kStatusFailed}, {Unchecked("#s"), ErrorReply(6)}});
    EXPECT_EQ(kResultFailure, Printer().ReadVatRates());
    ExpectPlayed();
    EXPECT_EQ(57739, GetLastPrinterError());
    char letter = 0;
    // After the failed read no rate has a letter, 23 included, and a negative rate is refused as
    // well.
    EXPECT_EQ(kResultFailure, Printer().LookupVatLetter(23, &letter));
    EXPECT_EQ(kResultFailure, Printer().LookupVatLetter(-1, &letter));
}

TEST_F(PosnetOperations, PrinterIdentification)
{
    // The identification comes from the status reply built from a default StatusInfo, after the
    // preamble.
    Play({{Framed("1#e")}, {Unchecked("#s"), StatusReply(StatusInfo())}, {kEnqSent, kStatusOk}});
    CString id;
    ASSERT_EQ(kResultOk, Printer().GetPrinterId(id));
    ExpectPlayed();
    EXPECT_EQ("POSNET SIM 1.0", id);
}

TEST(PosnetRegistration, PosnetFollowsTheEmptyPrinterAndCreatesTheDriver)
{
    CStringList names;
    ThePrinterRegistry().GetModelNames(names);
    // If "<niewybrana>" is missing, empty equals end() and the distance check below fails.
    const auto empty = std::find(names.begin(), names.end(), "<niewybrana>");
    const auto posnet = std::find(names.begin(), names.end(), "Posnet");
    ASSERT_NE(names.end(), posnet);
    EXPECT_LT(std::distance(names.begin(), empty), std::distance(names.begin(), posnet));

    IAbstractPrinter* printer = nullptr;
    EXPECT_EQ(kResultOk, ThePrinterRegistry().CreatePrinterByName("Posnet", &printer));
    // Ownership of the created driver passes to the test, so it is deleted even when an assertion
    // ends the test early.
    std::unique_ptr<IAbstractPrinter> owned(printer);
    ASSERT_NE(nullptr, dynamic_cast<CPosnet*>(printer));
    CString model;
    printer->GetModelName(model);
    EXPECT_EQ("Posnet", model);
}

}  // namespace
