/*
 * Drives a CElemisPrinter through ElemisTest's scripted port for the operations outside a receipt.
 * Each test plays the frames it expects, with the printer's replies, calls one driver method, and
 * ExpectPlayed then compares what was really sent. Restart gives the next case a fresh driver,
 * script and dialog answers but keeps the settings store. Checked operations start with Check, a
 * status query and the cashier's sign-on, while reading the clock or the VAT table and opening the
 * drawer send no sign-on.
 */
#include <algorithm>

#include "ElemisFixture.h"
#include "core/DateTime.h"

namespace {

class ElemisOperations : public ElemisTest {};

TEST_F(ElemisOperations, ClockReadOpensThePortItself)
{
    Play(Good("41", "", Done("13122026051701001043")));
    int64_t when = 0;
    // GetClock opens the port on its own at 9600 baud, no parity, 8 data bits and one stop bit,
    // and shows no busy text.
    ASSERT_EQ(kResultOk, Printer().GetClock(&when));
    ExpectPlayed();
    EXPECT_EQ(1, script.opened);
    EXPECT_EQ(":9600,n,8,1", script.settings);
    EXPECT_EQ(ToTimeValue({2026, 12, 13, 5, 17, 1}), when);
    EXPECT_TRUE(busy.texts.empty());

    // A reply without a date leaves the caller's time alone.
    Restart();
    // The xx in the month makes the reply unreadable: the call fails with 57870 and writes nothing
    // to when.
    Play(Good("41", "", Done("1312xx26051701001043")));
    when = 5;
    EXPECT_EQ(kResultFailure, Printer().GetClock(&when));
    EXPECT_EQ(57870, GetLastPrinterError());
    EXPECT_EQ(5, when);
}

TEST_F(ElemisOperations, ClockSetWithinAnHour)
{
    Play(Check());
    Play(Good("41", "", Done("13122026051701001043")));
    // The clock is read first so the dialog can show it; the answer's time of day, 06:10:00, is
    // then sent as 061000.
    Play(Good("04", "061000"));
    ui.clockOk = true;
    ui.clockAnswer = DateTime{1980, 1, 1, 6, 10, 0};
    ASSERT_EQ(kResultOk, Printer().AdjustClock());
    ExpectPlayed();
    // The dialog is bounded to 60 on either side of the time read.
    EXPECT_EQ(60, ui.maxShift);
    EXPECT_EQ(-60, ui.minShift);
    ASSERT_EQ(1u, ui.clockShown.size());
    EXPECT_EQ((DateTime{2026, 12, 13, 5, 17, 1}), ui.clockShown[0]);

    // Cancelled: nothing is set.
    Restart();
    Play(Check());
    Play(Good("41", "", Done("13122026051701001043")));
    // After Restart clockOk is false, so the dialog counts as cancelled: the call still succeeds
    // and no 04 frame follows the read.
    EXPECT_EQ(kResultOk, Printer().AdjustClock());
    ExpectPlayed();
}

TEST_F(ElemisOperations, Reports)
{
    Play(Check());
    Play(Good("20"));
    ASSERT_EQ(kResultOk, Printer().PrintDailyReport());
    ExpectPlayed();
    EXPECT_EQ((std::vector<int32_t>{57665, 57664}), busy.texts);

    struct Case {
        bool detailed;
        const char* payload;
        int32_t timeoutMs;
    } const cases[] = {{false, "01112026301120260", 20000}, {true, "01112026301120261", 60000}};
    for (const Case& c : cases) {
        Restart();
        ui.periodOk = true;
        ui.period.first = {2026, 11, 1, 1, 1, 1};
        ui.period.last = {2026, 11, 30, 1, 1, 1};
        Play(Check());
        Play(Good("22", c.payload));
        ASSERT_EQ(kResultOk, c.detailed ? Printer().PrintPeriodicDetailedReport()
                                         : Printer().PrintPeriodicSummaryReport());
        ExpectPlayed();
        EXPECT_FALSE(ui.periodBothModes);
        // The report's reply waits its own time; every other one 10 s; each a little more
        // for the bytes it expects.
        const int32_t slack = kReplyMsPerByte * kElemisStatusBlock;
        // The longest read is the report's: beyond 10 s plus slack, within the report's limit plus
        // slack; every other read is either a normal one or close to the report's limit.
        const int32_t longest = *std::max_element(script.readTimeouts.begin(), script.readTimeouts.end());
        EXPECT_GT(longest, 10000 + slack);
        EXPECT_LE(longest, c.timeoutMs + slack);
        for (int32_t timeout : script.readTimeouts)
            EXPECT_TRUE(timeout <= 10000 + slack || timeout > c.timeoutMs - 1000) << timeout;
    }

    // The dialog cancelled: nothing is sent.
    Restart();
    // With periodOk left false the period dialog is cancelled before any frame, not even a status
    // query.
    EXPECT_EQ(kResultOk, Printer().PrintPeriodicSummaryReport());
    EXPECT_TRUE(script.sent.empty());
}

TEST_F(ElemisOperations, HeaderLinesSkipTheEmptyOnes)
{
    Set("Linia naglowka nr 1", "Sklep ABC");
    Set("Linia naglowka nr 3", "ul. Polna 1");
    Set("Linia naglowka nr 5", CString(40, 'x'));
    Play(Check());
    Play(Good("01", "10Sklep ABC"));
    Play(Good("01", "30ul. Polna 1"));
    Play(Good("01", "50" + CString(32, 'x')));
    ASSERT_EQ(kResultOk, Printer().SendHeaderLines());
    ExpectPlayed();

    // The first refusal ends it.
    Restart();
    Play(Check());
    // The refused first line stops the loop, and its device number 10 becomes error 57910.
    Play(Refused("01", "10Sklep ABC", "10"));
    EXPECT_EQ(kResultFailure, Printer().SendHeaderLines());
    ExpectPlayed();
    EXPECT_EQ(57910, GetLastPrinterError());
}

TEST_F(ElemisOperations, FooterLineWithItsVariable)
{
    Set("Linia stopki nr 1", "Dzi\xEAkujemy, ##kasjer##\t!");
    TheVariableMap().SetVariable("kasjer", "Ala");
    Play(Check());
    // The ##kasjer## marker is replaced by the variable's value, and the tab becomes a space.
    Play(Good("34", "Dzi\xEAkujemy, Ala !"));
    ASSERT_EQ(kResultOk, Printer().SendFooterLines());
    ExpectPlayed();
}

TEST_F(ElemisOperations, DrawerWithoutSignOn)
{
    Play(Good("82"));
    ASSERT_EQ(kResultOk, Printer().OpenDrawer(1));
    ExpectPlayed();
    EXPECT_EQ((std::vector<int32_t>{57665}), busy.texts);
}

TEST_F(ElemisOperations, AccessCodeIsASetting)
{
    Set("Kod dostepu kasjera", "1234");
    Play(Status());
    // The configured access code replaces 7305 in both the 98 sign-on and the 99 command.
    Play(Good("98", "1234Ala"));
    Play(Good("99", "1234"));
    ASSERT_EQ(kResultOk, Printer().CheckPrinter());
    ExpectPlayed();
}

TEST_F(ElemisOperations, EachVatReadingStartsFromAnEmptyMap)
{
    Play(Good("91", "", Done(kVatTable)));
    CStringList* list = nullptr;
    // The list pairs each letter with its rate and the exempt letter with ZW; reading it opened
    // the port once.
    ASSERT_EQ(kResultOk, Printer().GetVatRates(&list));
    EXPECT_EQ((CStringList{"A\t23%", "B\t8%", "C\t5%", "D\t0%", "E\tZW"}), *list);
    EXPECT_EQ(1, script.opened);

    // A second table: 23% gone, 8% on B and on C (B, the first, keeps it), exempt on I.
    Play(Good("91", "", Done("9999" "0800" "0800" "0000" + CString(20, '9') + "I")));
    ASSERT_EQ(kResultOk, Printer().ReadVatRates());
    char letter = 0;
    EXPECT_EQ(kResultFailure, Printer().LookupVatLetter(23, &letter));
    ASSERT_EQ(kResultOk, Printer().LookupVatLetter(8, &letter));
    EXPECT_EQ('B', letter);
    ASSERT_EQ(kResultOk, Printer().LookupVatLetter(-1, &letter));
    EXPECT_EQ('I', letter);

    // A table of another length is no table.
    Play(Good("91", "", Done("23000800")));
    // Eight characters are not the 37 a table needs, so the read fails with 57649.
    EXPECT_EQ(kResultFailure, Printer().ReadVatRates());
    EXPECT_EQ(57649, GetLastPrinterError());
}

TEST_F(ElemisOperations, ModelAnswers)
{
    // These queries answer without sending: no discounts, 8 and 2 for prices, 6 and 3 for
    // quantities, 32-byte names, 50 positions; the five unsupported calls return
    // kResultNotImplemented.
    int32_t a = 0, b = 0;
    Printer().GetDiscountSupport(&a, &b);
    EXPECT_EQ(0, a + b);
    Printer().GetPriceFormat(&a, &b);
    EXPECT_EQ(std::make_pair(8, 2), std::make_pair(a, b));
    Printer().GetQuantityFormat(&a, &b, 1.0);
    EXPECT_EQ(std::make_pair(6, 3), std::make_pair(a, b));
    Printer().GetMaxNameLength(&a);
    EXPECT_EQ(32, a);
    Printer().GetMaxPositions(&a);
    EXPECT_EQ(50, a);
    CString text;
    EXPECT_EQ(kResultNotImplemented, Printer().DisplayText("x"));
    EXPECT_EQ(kResultNotImplemented, Printer().ClearDisplay());
    EXPECT_EQ(kResultNotImplemented, Printer().GetPrinterId(text));
    EXPECT_EQ(kResultNotImplemented, Printer().GetPrinterNumber(text));
    EXPECT_EQ(kResultNotImplemented, Printer().PrintGoodsBaseReport());
    EXPECT_TRUE(script.sent.empty());
}

// The reply record on its own: what each reply records, in every reading mode.
TEST_F(ElemisOperations, RepliesInEveryReadingMode)
{
    // O0 and P0 succeed with error 0; an unknown code, a too-short frame or noise before the
    // delimiter give 57870; a reply cut short or absent gives 57649; a device error gives the id
    // for its number.
    struct Case {
        const char* what;
        CString bytes;
        bool ok;
        int32_t error;
        CString left;  // after a byte-wise or block-then-bytes read
    } const cases[] = {
        {"done", Done("x"), true, 0, ""},
        {"printed", Answer("P0"), true, 0, ""},
        {"device error 5", DeviceError("5"), false, 57905, ""},
        {"device error 95", DeviceError("95"), false, 57900, ""},
        {"device error, no number", DeviceError(""), false, 57900, ""},
        {"unknown code", Answer("X0"), false, 57870, ""},
        {"seven bytes", CString("\xC0\x01\xAA\x55\x4F\x30\xC0", 7), false, 57870, ""},
        {"noise first", "\x80" + Done(), false, 57870, ""},
        {"no end", Done().substr(0, 7), false, 57649, ""},
        {"nothing", "", false, 57649, ""},
        // The frame ends at its closing delimiter; the next one waits for the next read.
        {"two frames", Done("a") + DeviceError("5"), true, 0, DeviceError("5")},
        // The unescaped check byte 0xC0 is no frame end.
        {"check byte C0", FrameCheckedC0(7, "O0", ""), true, 0, ""},
        {"check byte C0, then a frame", FrameCheckedC0(7, "O0", "") + Done(), true, 0, Done()},
    };
    // Each case is read in all three modes; BlockLength 7 and BlockTimeout 500 shape the block
    // reads, and left is what stays in script.input afterwards, always empty in mode 2.
    for (int32_t mode : {0, 1, 2}) {
        for (const Case& c : cases) {
            Restart();
            script.input = c.bytes;
            ScriptedPort port(&script, "COM3");
            CElemisFrame reply(&port, "");
            reply.ReadMode = mode;
            reply.BlockLength = 7;
            reply.BlockTimeout = 500;
            EXPECT_EQ(c.ok, reply.Receive(10000)) << c.what << " mode " << mode;
            EXPECT_EQ(c.error, reply.Error) << c.what << " mode " << mode;
            // A block of up to 999 bytes takes whatever is there.
            EXPECT_EQ(Visible(mode == 2 ? CString() : c.left), Visible(script.input)) << c.what << " mode " << mode;
        }
    }
}

}  // namespace
