/*
 * Checks the Elzab driver's single operations against a scripted port. Each case first plays its
 * expected conversation into the script, then calls the driver. It then checks the result, the
 * last printer error and the busy texts, and ExpectPlayed compares every byte the driver sent with
 * the conversation. Tables of cases call Restart between rows, so each row gets a fresh driver,
 * script and interaction while the parameter store is kept.
 */
#include "ElzabFixture.h"
#include "core/Texts.h"

namespace {

// Reuses the Elzab fixture unchanged; only the suite name differs.
class ElzabOperations : public ElzabTest {};

TEST_F(ElzabOperations, ModelData)
{
    // Fractional digits shrink as the quantity grows, while the integer digit count stays 6. For
    // example, 99.5 gets 4, 100 and 999.9 get 3, 1000 gets 2, 10000 and 99999 get 1, and 100000
    // gets 0.
    struct Case {
        double quantity;
        int32_t decimals;
    } const cases[] = {{99.5, 4}, {100, 3}, {999.9, 3}, {1000, 2}, {10000, 1}, {99999, 1}, {100000, 0}};
    for (const Case& c : cases) {
        int32_t intDigits = 0, fracDigits = -1;
        Printer().GetQuantityFormat(&intDigits, &fracDigits, c.quantity);
        EXPECT_EQ(6, intDigits);
        EXPECT_EQ(c.decimals, fracDigits) << c.quantity;
    }
    int32_t a = 0, b = 0;
    Printer().GetPriceFormat(&a, &b);
    EXPECT_EQ(7, a);
    EXPECT_EQ(2, b);
    Printer().GetMaxNameLength(&a);
    EXPECT_EQ(28, a);
    Printer().GetMaxPositions(&a);
    EXPECT_EQ(150, a);
    // Both outputs are set to 1 first, so a zero sum proves the call wrote each of them.
    a = b = 1;
    Printer().GetDiscountSupport(&a, &b);
    EXPECT_EQ(0, a + b);
    // OpenPort hands the port its settings string, which the script records as given.
    EXPECT_EQ(kResultOk, Printer().OpenPort());
    EXPECT_EQ(":9600,e,8,1,p", script.settings);
}

TEST_F(ElzabOperations, SimpleCommands)
{
    // Each row pairs an operation with the one escape command it sends and the busy text shown
    // while it runs. Drawer 9 falls back to the same command as drawer 1.
    struct Case {
        const char* what;
        int32_t (*run)(CElzab&);
        char command;
        int32_t busyText;  // 0: no window
    } const cases[] = {
        {"drawer 1", [](CElzab& p) { return p.OpenDrawer(1); }, 'W', 57665},
        {"drawer 2", [](CElzab& p) { return p.OpenDrawer(2); }, 'X', 57665},
        {"drawer 3", [](CElzab& p) { return p.OpenDrawer(3); }, 'Y', 57665},
        {"drawer 9", [](CElzab& p) { return p.OpenDrawer(9); }, 'W', 57665},
        {"daily report", [](CElzab& p) { return p.PrintDailyReport(); }, '%', 57664},
        {"goods base", [](CElzab& p) { return p.PrintGoodsBaseReport(); }, '"', 57664},
    };
    for (const Case& c : cases) {
        // Restart clears the sent and busy-text lists, so they hold only this row's call.
        Restart();
        Play(Good(c.command));
        EXPECT_EQ(kResultOk, c.run(Printer())) << c.what;
        ExpectPlayed();
        EXPECT_EQ(std::vector<int32_t>{c.busyText}, busy.texts) << c.what;

        // The same command refused: the status bytes say why.
        Restart();
        // A NAK makes the driver ask for both status bytes, T then U, and the second byte, 0x02,
        // decides the message checked next.
        Play(Refused(c.command, 0, 0x02));
        EXPECT_EQ(kResultFailure, c.run(Printer())) << c.what;
        EXPECT_EQ(57695, GetLastPrinterError()) << c.what;
        ExpectPlayed();
    }
}

TEST_F(ElzabOperations, CheckStatus)
{
    // With expectAck 1 the block's own reply is read first: ACK ends the check, NAK leads to the
    // status enquiry. With 0 nothing is read for the block and T is asked at once.
    struct Case {
        const char* what;
        int32_t expectAck;
        std::vector<Exchange> exchanges;
        int32_t result;
        int32_t message;
    } const cases[] = {
        {"ACK ends it", 1, {{"x", kAck}}, kResultOk, 0},
        {"status 1 first bit wins, byte 2 not asked", 1, {{"x", kNak}, {Esc('T'), kAck + Bytes({0x0A})}}, kResultFailure,
         57693},
        {"stale daily report", 1, {{"x", kNak}, {Esc('T'), kAck + Bytes({0x08})}}, kResultFailure, 57691},
        {"paper out while printing", 1,
         {{"x", kNak}, {Esc('T'), kAck + Bytes({0})}, {Esc('U'), kAck + Bytes({0x40})}}, kResultFailure, 57700},
        {"refused without a reason", 1, {{"x", kNak}, {Esc('T'), kAck + Bytes({0})}, {Esc('U'), kAck + Bytes({1})}},
         kResultFailure, 57657},
        {"nothing set without ACK expected", 0, {{"x"}, {Esc('T'), kAck + Bytes({0})}, {Esc('U'), kAck + Bytes({0})}},
         kResultOk, 0},
        {"no answer", 1, {{"x"}}, kResultFailure, 57649},
        {"NAK to the enquiry", 0, {{"x"}, {Esc('T'), kNak}}, kResultFailure, 57649},
        {"status byte missing", 0, {{"x"}, {Esc('T'), kAck}}, kResultFailure, 57649},
    };
    for (const Case& c : cases) {
        Restart();
        // The port must be open first; without it the transfers return 0, as TransfersWithoutAPort
        // shows, and SendBlock would not return the one byte written.
        ASSERT_EQ(kResultOk, Printer().OpenPort());
        Play(c.exchanges);
        ASSERT_EQ(1, Printer().SendBlock("x", 1));
        EXPECT_EQ(c.result, Printer().CheckStatus(c.expectAck)) << c.what;
        EXPECT_EQ(c.message, GetLastPrinterError()) << c.what;
        ExpectPlayed();
        // Every read in the check, status enquiries included, must wait the reply timeout.
        for (int32_t timeout : script.readTimeouts)
            EXPECT_EQ(kElzabReplyTimeoutMs, timeout) << c.what;
    }
}

TEST_F(ElzabOperations, TransfersWithoutAPort)
{
    // Before OpenPort every send returns 0, and a receive fails without touching the script.
    EXPECT_EQ(0, Printer().SendCommand('%'));
    EXPECT_EQ(0, Printer().SendLong(1));
    EXPECT_EQ(0, Printer().SendText("a"));
    char byte = 0;
    EXPECT_FALSE(Printer().ReceiveByte(&byte, 10));
    ASSERT_EQ(kResultOk, Printer().OpenPort());
    // Multi-byte values go out low byte first: 0x0201 as 1,2 and 0x01020304 as 4,3,2,1.
    Play({{Bytes({0x1B, '6', 9})}, {Bytes({1, 2})}, {Bytes({4, 3, 2, 1})}, {"Za\xBF"}});
    EXPECT_EQ(1, Printer().SendEscPair('6', 9));
    EXPECT_EQ(1, Printer().SendShort(0x0201));
    EXPECT_EQ(1, Printer().SendLong(0x01020304));
    EXPECT_EQ(1, Printer().SendText("Za\xBF"));
    // The recorded text is replaced with the expected one so ExpectPlayed passes; the bytes
    // actually written are checked in writes, where 0xBF became 0xBE.
    script.sent.back() = "Za\xBF";  // sent in Latin 2, compared below
    ExpectPlayed();
    EXPECT_EQ(CString("Za\xBE"), script.writes.back());
}

TEST_F(ElzabOperations, Clock)
{
    // The reply is ten single decimal digits: 9,5 gives year 1995, then month 1,2, day 3,1, hour
    // 2,3 and minute 5,9.
    Play({{Esc('5'), kAck + Bytes({9, 5, 1, 2, 3, 1, 2, 3, 5, 9})}});
    int64_t when = 0;
    ASSERT_EQ(kResultOk, Printer().GetClock(&when));
    EXPECT_EQ((DateTime{1995, 12, 31, 23, 59, 0}), FromTimeValue(when));
    EXPECT_EQ(std::vector<int32_t>{57665}, busy.texts);

    // A garbled reply leaves the caller's time alone.
    Restart();
    // Month digits 1,3 make 13, so the reply is rejected with 57649 and when keeps its 7.
    Play({{Esc('5'), kAck + Bytes({9, 5, 1, 3, 3, 1, 2, 3, 5, 9})}});
    when = 7;
    EXPECT_EQ(kResultFailure, Printer().GetClock(&when));
    EXPECT_EQ(57649, GetLastPrinterError());
    EXPECT_EQ(7, when);
}

TEST_F(ElzabOperations, ClockMove)
{
    const CString noon = Bytes({2, 4, 0, 6, 1, 5, 1, 2, 0, 0});  // 2024-06-15 12:00
    const CString late = Bytes({2, 4, 0, 6, 1, 5, 2, 3, 5, 0});  // 23:50
    // A move is a direction byte and two minute digits. Against noon, 11:53 sends 0,0,7 and 12:45
    // sends 1,4,5. 13:01 is 61 minutes away, past the limit, so only the message shows. 00:20
    // after 23:50 crosses midnight and sends 1,3,0.
    struct Case {
        CString reading;
        DateTime answer;  // as the dialog gives it
        CString move;     // "" when nothing is moved
        bool limitShown;
    } const cases[] = {
        {noon, {1980, 1, 1, 11, 53}, Bytes({0, 0, 7}), false},
        {noon, {1980, 1, 1, 12, 45}, Bytes({1, 4, 5}), false},
        {noon, {1980, 1, 1, 13, 1}, "", true},
        {noon, {1980, 1, 1, 12, 0}, "", false},
        {late, {1980, 1, 2, 0, 20}, Bytes({1, 3, 0}), false},  // over midnight
    };
    for (const Case& c : cases) {
        Restart();
        ui.clockOk = true;
        ui.clockAnswer = c.answer;
        // An accepted dialog means two readings; the move command follows only when the row has
        // one.
        Play({{Esc('5'), kAck + c.reading}, {Esc('5'), kAck + c.reading}});
        if (!c.move.empty())
            Play({{Esc('6'), kAck}, {c.move}});
        EXPECT_EQ(kResultOk, Printer().AdjustClock());
        ExpectPlayed();
        // The dialog gets the ±60 minute limit whatever the row's outcome.
        EXPECT_EQ(60, ui.maxShift);
        EXPECT_EQ(-60, ui.minShift);
        EXPECT_EQ(c.limitShown ? 1u : 0u, ui.messages.size());
        if (c.limitShown)
            EXPECT_EQ(kElzabClockLimitText, ui.messages.at(0));
    }
    // Cancel in the dialog ends after the first reading.
    Restart();
    // Without clockOk the dialog counts as cancelled, so only the first reading goes out.
    Play({{Esc('5'), kAck + noon}});
    EXPECT_EQ(kResultOk, Printer().AdjustClock());
    ExpectPlayed();
}

TEST_F(ElzabOperations, PeriodicReports)
{
    ui.periodOk = true;
    ui.period.first = {2024, 3, 1, 1, 1, 1};
    ui.period.last = {2025, 12, 31, 1, 1, 1};
    // Both reports send twelve single digits, year, month and day of the first and last day:
    // 2,4,0,3,0,1 and 2,5,1,2,3,1. The hours set in the dialog are not sent.
    const CString dates = Bytes({2, 4, 0, 3, 0, 1, 2, 5, 1, 2, 3, 1});
    Play({{Esc(')'), kAck}, {dates}, {Esc('('), kAck}, {dates}});
    EXPECT_EQ(kResultOk, Printer().PrintPeriodicSummaryReport());
    EXPECT_EQ(kResultOk, Printer().PrintPeriodicDetailedReport());
    ExpectPlayed();
    EXPECT_FALSE(ui.periodBothModes);
    EXPECT_EQ((std::vector<int32_t>{57664, 57664}), busy.texts);

    Restart();
    // Restart cleared periodOk, so the dialog is cancelled: the call still succeeds and the port
    // is never opened.
    EXPECT_EQ(kResultOk, Printer().PrintPeriodicSummaryReport());  // cancelled
    EXPECT_EQ(0, script.opened);
}

TEST_F(ElzabOperations, DisplayPresenceAndIdentification)
{
    // Presence is asked with 0x96 and answered 1. The text then follows R, cut to its first nine
    // characters and ended by 0x0A and ESC S, with no reply read for it.
    Play({{Esc('\x96'), Bytes({1})}, {Esc('R'), kAck}, {CString("Suma 12,5\x0A\x1BS")}});
    EXPECT_EQ(kResultOk, Printer().DisplayText("Suma 12,50 z\xB3"));
    ExpectPlayed();

    struct Case {
        const char* what;
        std::vector<Exchange> exchanges;
        int32_t message;
    } const cases[] = {
        {"no display", {{Esc('\x96'), Bytes({0})}}, 57657},
        {"presence unanswered", {{Esc('\x96')}}, 57657},
        {"text refused", {{Esc('\x96'), Bytes({1})}, {Esc('R'), kNak}, {Esc('T'), kAck + Bytes({0x40})}}, 57688},
    };
    // Each row fails at a different step. A refused text is explained by status byte 1, here 0x40.
    for (const Case& c : cases) {
        Restart();
        Play(c.exchanges);
        EXPECT_EQ(kResultFailure, Printer().DisplayText("x")) << c.what;
        EXPECT_EQ(c.message, GetLastPrinterError()) << c.what;
        ExpectPlayed();
    }

    Restart();
    // CheckPrinter sends 0x9B, succeeding on a zero byte and failing when nothing answers.
    Play({{Esc('q'), kAck + "ELZAB SIM01"}, {Esc('\x9B'), Bytes({0})}, {Esc('\x9B')}});
    CString id;
    EXPECT_EQ(kResultOk, Printer().GetPrinterId(id));
    EXPECT_EQ("ELZAB SIM01", id);
    EXPECT_EQ(kResultOk, Printer().CheckPrinter());
    EXPECT_EQ(kResultFailure, Printer().CheckPrinter());
    EXPECT_EQ(57649, GetLastPrinterError());
    ExpectPlayed();
    // Clearing the display and reading the printer number are not offered by this driver.
    EXPECT_EQ(kResultNotImplemented, Printer().ClearDisplay());
    EXPECT_EQ(kResultNotImplemented, Printer().GetPrinterNumber(id));
}

TEST_F(ElzabOperations, VatTableReadsStartEmpty)
{
    // Basic form: 23, 8, unused, 23 again (the first group keeps it).
    Play({{Esc('\xFF'), kAck + Bytes({2})}, {Esc('p'), kAck + Bytes({23, 8, 0xFF, 23})}});
    CStringList* list = nullptr;
    ASSERT_EQ(kResultOk, Printer().GetVatRates(&list));
    // Each entry is letter, tab and rate. The 0xFF slot is listed under \x05 as ZW, and the
    // repeated 23 adds no entry.
    EXPECT_EQ((CStringList{"A\t23%", "B\t8%", "\x05\tZW"}), *list);

    // The next reading replaces the table: 8% has moved to group 06, 23% is gone.
    Play({{Esc('\xFF'), kAck + Bytes({1})},
          {Esc('\xD0'), kAck + Bytes({0x02, 0x1C, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0x03, 0x20, 0x02, 0x1C})}});
    ASSERT_EQ(kResultOk, Printer().ReadVatRates());
    char letter = 0;
    // Lookups use only the table last read; a group past D comes back as its number byte.
    EXPECT_EQ(kResultOk, Printer().LookupVatLetter(8, &letter));
    EXPECT_EQ('\x06', letter);
    EXPECT_EQ(kResultOk, Printer().LookupVatLetter(5, &letter));
    EXPECT_EQ('A', letter);
    // A rate that no group carries fails the lookup.
    EXPECT_EQ(kResultFailure, Printer().LookupVatLetter(23, &letter));
    ExpectPlayed();
}

}  // namespace
