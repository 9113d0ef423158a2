/*
 * Drives whole receipts through the Elzab driver on a scripted port and checks the exact
 * conversation. Every receipt opens with readiness, the VAT table and the counter, then begins
 * with till and cashier. Off-line, the total is announced with ESC space before the lines;
 * on-line, ESC ! opens the receipt and the total follows ESC 7 after them. Each sale line is
 * followed by a status enquiry; then come the footer, the ESC $ closing and a second counter read,
 * whose value becomes the receipt number. The cases also cover field encoding, input refused
 * before anything is sent, failures cancelled with ESC #, and a lost closing answer.
 */
#include "ElzabFixture.h"
#include "drivers/elzab/ElzabCodec.h"

namespace {

// Store key naming the group used for rate -3, the margin scheme.
const char kMarginKey[] = "Stawka VAT mar\xBF" "a";

// Builds the expected line with the driver's own codec, so the tests check the values filled in,
// not the byte layout. The quantity is scaled by 10 to the decimals and the money is in
// hundredths: for example, 1.5 kg is 15 with 1 decimal.
CString Sale(const CString& name, uint32_t quantity, int decimals, const CString& unit, uint32_t price, char group,
             uint32_t value)
{
    ElzabSaleLine line;
    line.name = name;
    line.unit = unit;
    line.quantity = static_cast<int32_t>(quantity);
    line.decimals = static_cast<uint8_t>(decimals);
    line.price = static_cast<int32_t>(price);
    line.group = group;
    line.value = static_cast<int32_t>(value);
    return BuildElzabSaleLine(line);
}

class ElzabReceipt : public ElzabTest {
protected:
    // Till 1 and cashier A produce the "01 A" that Begin expects after ESC C.
    void SetUp() override
    {
        ElzabTest::SetUp();
        Set("Numer kasy", "1");
        Set("Symbol kasjera", "A");
    }
    // Lines of 10.00 and 2.50, the worked example.
    void AddTwoLines()
    {
        Add("Mleko", 1, 10.00, 23, "szt.");
        Add("Bu\xB3ka", 2, 1.25, 8, "szt.");
    }
    // Lines are written without acknowledge, each followed by both status bytes.
    static std::vector<Exchange> TwoLines()
    {
        std::vector<Exchange> lines = {{Sale("Mleko", 1, 0, "szt.", 1000, 'A', 1000)}};
        for (const Exchange& e : StatusClear())
            lines.push_back(e);
        lines.push_back({Sale("Bu\xB3ka", 2, 0, "szt.", 125, 'B', 250)});
        for (const Exchange& e : StatusClear())
            lines.push_back(e);
        return lines;
    }
    // The second counter read after the acknowledged closing gives the receipt number.
    static std::vector<Exchange> Closing(int32_t counter)
    {
        return {{Esc('$'), kAck}, {Esc('f'), kAck + Bytes({counter & 0xFF, counter >> 8})}};
    }
};

TEST_F(ElzabReceipt, OffLineAnnouncesTheTotalBeforeTheLines)
{
    AddTwoLines();
    Play(Opening(299));
    Play(Begin());
    // The announced total is 10.00 + 2.50 = 1250 hundredths as four low-first bytes; only that
    // write is acknowledged.
    Play({{Esc(' ')}, {Long32(1250), kAck}});
    Play(TwoLines());
    // ESC 7 goes unanswered and is checked by the status enquiry after it.
    Play({{Esc('\x07')}});
    Play(StatusClear());
    Play(StatusClear());  // the footer's check, no line to print
    Play(Closing(300));

    int32_t number = 0;
    ASSERT_EQ(kResultOk, Print(&number));
    ExpectPlayed();
    EXPECT_EQ(300, number);
    // The second busy text is the one shown while the receipt runs.
    EXPECT_EQ(57648, busy.texts.at(1));
    // Two pauses around the total, one before each counter reading (Windows sleeps them in
    // slices, running the host's messages in between).
    uint32_t slept = 0;
    for (uint32_t ms : clock.sleeps)
        slept += ms;
    EXPECT_EQ(4u * kElzabPauseMs, slept);
}

TEST_F(ElzabReceipt, OnLineSendsTheTotalAfterTheLines)
{
    Set("Tryb Pracy On-Line", "1");
    AddTwoLines();
    Play(Opening(7));
    Play(Begin());
    // On-line, an acknowledged ESC ! takes the place of the announced total.
    Play(Good('!'));
    Play(TwoLines());
    // The total follows ESC 7 unanswered, and the status check comes after it.
    Play({{Esc('\x07')}, {Long32(1250)}});
    Play(StatusClear());
    Play(StatusClear());
    Play(Closing(8));

    int32_t number = 0;
    ASSERT_EQ(kResultOk, Print(&number));
    ExpectPlayed();
    EXPECT_EQ(8, number);
}

TEST_F(ElzabReceipt, LineFields)
{
    // Worked rows: 1.5 × 3.33 = 4.995, sent as 500; 2 × 3.33 = 6.66; 0.125 × 40 = 5.00 with three
    // decimals. Rates 23, 5 and 0 fall on groups A, C and D of the opening table, and -1 falls on
    // byte 5.
    struct Case {
        CString name;
        double quantity, price;
        int32_t rate;
        CString line;
    } const cases[] = {
        {"Ser", 1.5, 3.33, 23, Sale("Ser", 15, 1, "kg", 333, 'A', 500)},
        {"Ser", 2, 3.33, 5, Sale("Ser", 2, 0, "kg", 333, 'C', 666)},
        {"Ser", 0.125, 40, 0, Sale("Ser", 125, 3, "kg", 4000, 'D', 500)},
        {"Ser", 1, 0.01, -1, Sale("Ser", 1, 0, "kg", 1, '\x05', 1)},
    };
    for (const Case& c : cases) {
        Restart();
        Set("Tryb Pracy On-Line", "1");
        Add(c.name.c_str(), c.quantity, c.price, c.rate, "kg");
        Play(Opening(1));
        Play(Begin());
        Play(Good('!'));
        Play({{c.line}});
        Play(StatusClear());
        int32_t number = 0;
        Print(&number);
        // Four opening writes, four begin writes and ESC ! come first, so the line is the write at
        // index 9; only it is compared.
        ASSERT_GT(script.sent.size(), 9u);
        EXPECT_EQ(Visible(c.line), Visible(script.sent.at(9))) << c.quantity << " x " << c.price;
    }
}

TEST_F(ElzabReceipt, FooterLinesByType)
{
    Set("Tryb Pracy On-Line", "1");
    // A footer line starts with a type character. ## names are filled from the variable map, a
    // line starting with / is not sent, and the text is converted so that 0xA3 becomes 0x9D.
    Set("Linia stopki nr 1", "4Zapraszamy ##dzien##");
    Set("Linia stopki nr 2", "/Nie drukowa\xE6");
    Set("Linia stopki nr 3", "6Kasjer: \xA3ucja");
    TheVariableMap().SetVariable("dzien", "jutro");
    Add("Chleb", 1, 4.50, 8);
    Play(Opening(1));
    Play(Begin());
    Play(Good('!'));
    Play({{Sale("Chleb", 1, 0, "", 450, 'B', 450)}});
    Play(StatusClear());
    Play({{Esc('\x07')}, {Long32(450)}});
    Play(StatusClear());
    // Each line goes after ESC 0x09 with its type kept and ends in 0x0A; one status check follows
    // both lines.
    Play({{CString("\x1B\x09" "4Zapraszamy jutro\x0A")}, {CString("\x1B\x09" "6Kasjer: \x9D" "ucja\x0A")}});
    Play(StatusClear());
    Play(Closing(2));
    int32_t number = 0;
    ASSERT_EQ(kResultOk, Print(&number));
    ExpectPlayed();
}

TEST_F(ElzabReceipt, PackagingLinesWhenEnabled)
{
    Set("Tryb Pracy On-Line", "1");
    for (const char* enabled : {"0", "1"}) {
        Restart();
        Set("Opakowania zwrotne", enabled);
        Add("Piwo", 6, 3.00, 23);
        // Rate -2 marks a packaging item whose name starts with its number, here 12, six pieces at
        // 0.50.
        Add("0012 Butelka", 6, 0.50, -2);
        Play(Opening(1));
        Play(Begin());
        Play(Good('!'));
        Play({{Sale("Piwo", 6, 0, "", 300, 'A', 1800)}});
        Play(StatusClear());
        if (*enabled == '1')
            Play({{Bytes({0x1B, 0x17, 0x20, 'S', 12, 0, 6, 0, 50, 0, 0, 0}), kAck}});
        Play({{Esc('\x07')}, {Long32(1800)}});
        Play(StatusClear());
        Play(StatusClear());
        Play(Closing(2));
        int32_t number = 0;
        EXPECT_EQ(kResultOk, Print(&number)) << enabled;
        ExpectPlayed();
    }
}

TEST_F(ElzabReceipt, RefusedBeforeAnythingIsSent)
{
    struct Case {
        const char* name;
        double quantity, price;
        int32_t rate;
        int32_t message;
    } const cases[] = {
        {"0012 Butelka", 2.5, 0.50, -2, 57841},
        {"Towar", 1, 10.00, -3, 57654},              // margin scheme without a group
        {"Towar", 999999, 9999999.99, 23, 57660},    // line value beyond 32 bits
        {"70000 Skrzynka", 1, 5.00, -2, 57660},      // packaging number beyond 16 bits
        {"0001 Skrzynka", 70000, 5.00, -2, 57660},   // packaging quantity beyond 16 bits
    };
    // Every row is stopped by checks on the added items before the port opens, so the number stays
    // -1. Besides the range rows, 2.5 bottles is refused as a packaging quantity with its own
    // message.
    for (const Case& c : cases) {
        Restart();
        Add(c.name, c.quantity, c.price, c.rate);
        int32_t number = 0;
        EXPECT_EQ(kResultFailure, Print(&number)) << c.name;
        EXPECT_EQ(c.message, GetLastPrinterError()) << c.name;
        EXPECT_EQ(0, script.opened) << c.name;
        EXPECT_EQ(-1, number);
    }
}

TEST_F(ElzabReceipt, TotalBeyondItsFieldIsRefused)
{
    // Each line is 900,000,000 hundredths, which fits, but three make 2,700,000,000, above
    // 2,147,483,647, so only the total is out of range.
    for (int i = 0; i < 3; ++i)
        Add("Towar", 1000, 9000.00, 23);
    int32_t number = 0;
    EXPECT_EQ(kResultFailure, Print(&number));
    EXPECT_EQ(57660, GetLastPrinterError());
    // The check comes before anything is written, not even the readiness poll.
    EXPECT_TRUE(script.sent.empty());
}

TEST_F(ElzabReceipt, RateWithoutGroupIsRefusedBeforeTheReceiptBegins)
{
    // D carries 0% in the opening table, so the margin item would resolve; the 7% item matches no
    // group and stops the whole receipt.
    Set(kMarginKey, "D");
    Add("Chleb", 1, 4.50, 8);
    Add("Antyk", 1, 100.00, -3);
    Add("Gazeta", 1, 3.00, 7);
    Play(Opening(1));
    int32_t number = 0;
    EXPECT_EQ(kResultFailure, Print(&number));
    EXPECT_EQ(57654, GetLastPrinterError());
    // Readiness and the table only: the counter and the begin never went out.
    ASSERT_EQ(3u, script.sent.size());
    EXPECT_EQ(Esc('\xD0'), script.sent.back());
}

TEST_F(ElzabReceipt, MarginSchemeUnderTheConfiguredZeroGroup)
{
    Set("Tryb Pracy On-Line", "1");
    // D carries 0% in the opening table, so the margin item is sold under D.
    Set(kMarginKey, "D");
    Add("Antyk", 1, 100.00, -3);
    Play(Opening(1));
    Play(Begin());
    Play(Good('!'));
    Play({{Sale("Antyk", 1, 0, "", 10000, 'D', 10000)}});
    Play(StatusClear());
    Play({{Esc('\x07')}, {Long32(10000)}});
    Play(StatusClear());
    Play(StatusClear());
    Play(Closing(2));
    int32_t number = 0;
    EXPECT_EQ(kResultOk, Print(&number));
    ExpectPlayed();

    // A margin group that does not carry 0% is no group for it.
    Restart();
    Set(kMarginKey, "A");
    Add("Antyk", 1, 100.00, -3);
    Play(Opening(1));
    EXPECT_EQ(kResultFailure, Print(&number));
    EXPECT_EQ(57654, GetLastPrinterError());
}

// Each step of the receipt fails once; a failure after the receipt was begun cancels it,
// and the message is the step's own.
TEST_F(ElzabReceipt, FailureInEachStep)
{
    // failWrite makes the script refuse the write itself, so no status is asked before the cancel.
    struct Case {
        const char* what;
        std::vector<Exchange> failing;  // after the begin and the on-line opening
        int32_t message;
    } const cases[] = {
        {"line refused", {{Sale("Mleko", 1, 0, "", 250, 'A', 250)}, {Esc('T'), kAck + Bytes({0})},
                          {Esc('U'), kAck + Bytes({0x10})}}, 57698},
        {"line unanswered", {{Sale("Mleko", 1, 0, "", 250, 'A', 250)}, {Esc('T')}}, 57649},
        {"line not written", {{Sale("Mleko", 1, 0, "", 250, 'A', 250), "", true}}, 57649},
        {"paper out at the line", {{Sale("Mleko", 1, 0, "", 250, 'A', 250)}, {Esc('T'), kAck + Bytes({0})},
                                   {Esc('U'), kAck + Bytes({0x42})}}, 57695},
        {"status answered NAK", {{Sale("Mleko", 1, 0, "", 250, 'A', 250)}, {Esc('T'), kNak}}, 57649},
    };
    for (const Case& c : cases) {
        Restart();
        Set("Tryb Pracy On-Line", "1");
        Add("Mleko", 1, 2.50, 23);
        Play(Opening(1));
        Play(Begin());
        Play(Good('!'));
        Play(c.failing);
        // Each failure ends with ESC #, acknowledged, and the step's message outlives the cancel.
        Play(Good('#'));
        int32_t number = 0;
        EXPECT_EQ(kResultFailure, Print(&number)) << c.what;
        EXPECT_EQ(c.message, GetLastPrinterError()) << c.what;
        ExpectPlayed();
        EXPECT_EQ(-1, number) << c.what;
    }
}

TEST_F(ElzabReceipt, FailureBeforeTheLines)
{
    struct Case {
        const char* what;
        std::vector<Exchange> tail;
        int32_t message;
    } const cases[] = {
        // Nothing begun: nothing to cancel.
        {"stale daily report", {{Esc('C'), kNak}, {Esc('T'), kAck + Bytes({0x08})}}, 57691},
        {"begin unanswered", {{Esc('C')}, {"01 A"}, {Esc('#'), kAck}}, 57649},
        {"option refused", {{Esc('C'), kAck}, {"01 A"}, {Esc('t'), kNak}, {Esc('T'), kAck + Bytes({0})},
                            {Esc('U'), kAck + Bytes({0})}, {Esc('#'), kAck}}, 57657},
        {"opening refused", {{Esc('C'), kAck}, {"01 A"}, {Esc('t'), kAck}, {"0"}, {Esc('!'), kNak},
                             {Esc('T'), kAck + Bytes({0})}, {Esc('U'), kAck + Bytes({0x02})}, {Esc('#'), kAck}},
         57695},
    };
    // A refused ESC C gets no cancel. Once ESC C is written, even unanswered, the till text still
    // goes out and ESC # follows whatever failed.
    for (const Case& c : cases) {
        Restart();
        Set("Tryb Pracy On-Line", "1");
        Add("Mleko", 1, 2.50, 23);
        Play(Opening(1));
        Play(c.tail);
        int32_t number = 0;
        EXPECT_EQ(kResultFailure, Print(&number)) << c.what;
        EXPECT_EQ(c.message, GetLastPrinterError()) << c.what;
        ExpectPlayed();
    }
}

TEST_F(ElzabReceipt, OffLineTotalThatDoesNotAddUp)
{
    Add("Mleko", 1, 2.50, 23);
    Play(Opening(1));
    Play(Begin());
    Play({{Esc(' ')}, {Long32(250), kAck}});
    Play({{Sale("Mleko", 1, 0, "", 250, 'A', 250)}});
    Play(StatusClear());
    // After the announced total, status byte 2 of 0x10 following ESC 7 gives the same message as a
    // refused line and cancels the receipt.
    Play({{Esc('\x07')}, {Esc('T'), kAck + Bytes({0})}, {Esc('U'), kAck + Bytes({0x10})}});
    Play(Good('#'));
    int32_t number = 0;
    EXPECT_EQ(kResultFailure, Print(&number));
    EXPECT_EQ(57698, GetLastPrinterError());
    ExpectPlayed();
}

// The answer to the closing is lost: the receipt counter says whether it was printed.
TEST_F(ElzabReceipt, LostClosingAnswerSettledByTheCounter)
{
    struct Case {
        int32_t counterAfter;
        bool printed;
    } const cases[] = {{42, true}, {41, false}};
    for (const Case& c : cases) {
        Restart();
        Set("Tryb Pracy On-Line", "1");
        Add("Mleko", 1, 2.50, 23);
        Play(Opening(41));
        Play(Begin());
        Play(Good('!'));
        Play({{Sale("Mleko", 1, 0, "", 250, 'A', 250)}});
        Play(StatusClear());
        Play({{Esc('\x07')}, {Long32(250)}});
        Play(StatusClear());
        Play(StatusClear());
        // ESC $ goes unanswered, so the counter is compared with the 41 read at the opening. At 42
        // the receipt counts as printed and one more read supplies the number; at 41 it is
        // cancelled with 57649.
        Play({{Esc('$')}, {Esc('f'), kAck + Bytes({c.counterAfter, 0})}});
        if (c.printed)
            Play({{Esc('f'), kAck + Bytes({42, 0})}});
        else
            Play(Good('#'));
        int32_t number = 0;
        EXPECT_EQ(c.printed ? kResultOk : kResultFailure, Print(&number)) << c.counterAfter;
        ExpectPlayed();
        EXPECT_EQ(c.printed ? 42 : -1, number);
        if (!c.printed)
            EXPECT_EQ(57649, GetLastPrinterError());
    }
}

TEST_F(ElzabReceipt, DrawerAfterTheReceipt)
{
    Set("Tryb Pracy On-Line", "1");
    Set("Otwieranie szuflady", "1");
    Add("Mleko", 1, 2.50, 23);
    Play(Opening(1));
    Play(Begin());
    Play(Good('!'));
    Play({{Sale("Mleko", 1, 0, "", 250, 'A', 250)}});
    Play(StatusClear());
    Play({{Esc('\x07')}, {Long32(250)}});
    Play(StatusClear());
    Play(StatusClear());
    Play(Closing(2));
    // With drawer opening set, ESC W for drawer 1 follows the closing's counter read.
    Play(Good('W'));
    int32_t number = 0;
    EXPECT_EQ(kResultOk, Print(&number));
    ExpectPlayed();
}

TEST_F(ElzabReceipt, ReadinessPoll)
{
    // A 1 means poll ESC 0x95 again; a zero byte, or in the second row a 2, ends the polling. Ten
    // missing replies still end with success.
    struct Case {
        std::vector<CString> answers;  // "" for none
        size_t polls;
    } const cases[] = {
        {{"\x01", "\x01", CString(1, '\0')}, 3},
        {{"", "", CString(1, '\x02')}, 3},
        {std::vector<CString>(10, ""), 10},
    };
    for (const Case& c : cases) {
        Restart();
        for (const CString& answer : c.answers)
            Play({{Esc('\x95'), answer}});
        // The comma runs OpenPort first; only the readiness result is compared.
        EXPECT_EQ(kResultOk, (Printer().OpenPort(), Printer().WaitUntilReady()));
        EXPECT_EQ(c.polls, script.sent.size());
        for (int32_t timeout : script.readTimeouts)
            EXPECT_EQ(kElzabReadyTimeoutMs, timeout);
    }
    // A printer busy for ever is asked for no longer than the missing replies would take.
    Restart();
    for (int i = 0; i < 1000; ++i)
        Play({{Esc('\x95'), "\x01"}});
    EXPECT_EQ(kResultOk, (Printer().OpenPort(), Printer().WaitUntilReady()));
    // Only half the 1000 queued busy answers are asked for before the poll gives up, still
    // reporting success.
    EXPECT_EQ(500u, script.sent.size());
}

}  // namespace
