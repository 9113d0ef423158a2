// The Orhmet drivers on a scripted port: every operation's frames, the receipt and its
// refusals, failures and cancels.
#include "OrhmetFixture.h"
#include "core/MessageIds.h"

namespace {

// Same bytes as kMarginVatRateKey: the INI key that names the letter used for margin-scheme
// positions.
const char kMarginKey[] = "Stawka VAT mar\xBF" "a";
// An empty 18-character field, standing for the blank second header line on the DF-2.
const CString kName18(18, ' ');

// The caller must pass a text no longer than length, because length - text.size() is unsigned.
CString Padded(const CString& text, size_t length) { return text + CString(length - text.size(), ' '); }

class Orhmet : public OrhmetTest {};

TEST_F(Orhmet, ReceiptOnDF2WithHeaderCashierAndPolishNames)
{
    Set("Linia naglowka nr 1", "Sklep ABC");
    Set("Linia naglowka nr 3", "ul. Polna 1");
    Set("Numer kasy", "7");
    Set("Symbol kasjera", "B");
    Add("Chleb \xBFytni", 2.5, 3.20, 23, "kg");
    Add("Mleko", 1, 2.49, 5, "szt");
    Add("Ksi\xB9\xBFka", 1, 30.00, -1);

    // Till "7" and cashier "B" are sent as the sign-on field "07B T".
    Play(Answered("I1", "07B T"));
    Play(Answered("D4", std::nullopt, {kRates}));
    Play(Answered("P5", Padded("Sklep ABC", 18) + kName18 + Padded("ul. Polna 1", 18)));
    Play(Answered("K4", "N"));
    Play(Answered("K3", std::nullopt, {"M"}));
    Play(Answered("P1", std::nullopt));
    Play(Answered("P2", Padded("CHLEB \xA0YTNI", 18) + "A     3.20   2.5 kg000"));
    Play(Answered("P2", Padded("MLEKO", 18) + "C     2.49    1 szt000"));
    // Rate -1 goes out as the letter Z, and the quantity 1 takes no unit because none was given.
    Play(Answered("P2", Padded("KSI\x8F\xA0KA", 18) + "Z    30.00        1000"));
    // 2.5 × 3.20 + 2.49 + 30.00 = 40.49 is the sum the printer reports before payment.
    Play(Answered("PA", std::nullopt, {"S    40.49"}));
    Play(Answered("P3", "G    40.49     0.00"));

    int32_t number = -1;
    ASSERT_EQ(kResultOk, Printer().PrintReceipt(&number)) << LastErrorText();
    ExpectPlayed();
    EXPECT_EQ(0, number);
    EXPECT_EQ(":9600,n,8,1", script.settings);
    EXPECT_EQ(std::vector<int32_t>{kMsgBusyReceipt}, busy.texts);
    // The payment's completion waits 10 s and 2 s a position, every other reply 10 s a byte.
    EXPECT_EQ(16000, script.readTimeouts.back());
    EXPECT_EQ(10000, script.readTimeouts.front());
}

TEST_F(Orhmet, ReceiptOnDF3InLatin2)
{
    UseDF3();
    Add("\xBF\xF3\xB3w", 1, 10.00, 8, "szt");
    PlayOpening("00  T", "N", "L");
    Play(Answered("P1", std::nullopt));
    // DF-3 carries 40-character names in Latin 2 under P8 instead of P2, and 8% goes as B here.
    Play(Answered("P8", Padded("\xBD\xE0\x9DW", 40) + "B    10.00    1 szt00000000021"));
    Play(Answered("PA", std::nullopt, {"S    10.00"}));
    Play(Answered("P3", "G    10.00     0.00"));
    int32_t number = -1;
    ASSERT_EQ(kResultOk, Printer().PrintReceipt(&number)) << LastErrorText();
    ExpectPlayed();
    int32_t length = 0;
    Printer().GetMaxNameLength(&length);
    EXPECT_EQ(40, length);
}

TEST_F(Orhmet, OnLineWhenConfiguredOrFromSeventyOnePositions)
{
    struct Case {
        const char* onLine;
        int positions;
        const char* sent;
    } const cases[] = {{"0", 70, "N"}, {"0", 71, "T"}, {"1", 1, "T"}};
    // Off-line configured with 70 positions still sends "N" to K4, but 71 positions force "T". The
    // K3 step is refused with state I3, so each case stops there with 57776.
    for (const Case& c : cases) {
        Restart();
        Set("Tryb Pracy On-Line", c.onLine);
        Printer().ClearDocument();
        for (int i = 0; i < c.positions; ++i)
            Add("Towar", 1, 1.00, 23);
        Play(Answered("I1", "00  T"));
        Play(Answered("D4", std::nullopt, {kRates}));
        Play(Answered("P5", CString(54, ' ')));
        Play(Answered("K4", c.sent));
        Play(RefusedState("K3", "I3"));
        EXPECT_EQ(kResultFailure, Printer().PrintReceipt(nullptr));
        ExpectPlayed();
        EXPECT_EQ(57776, GetLastPrinterError());
    }
}

TEST_F(Orhmet, PercentageDiscountIsFoldedIntoThePrice)
{
    Printer().SetDiscountMode(1);
    // 3 × 10.00 = 30.00, less 10% is 27.00, so the printer receives a unit price of 9.00 and
    // quantity 3.
    Add("Ser", 3, 10.00, 23, "", 10);  // 30.00 less 10%: 27.00
    int32_t percent = -1, amount = -1;
    // Both flags are 0, so the printer is never sent a discount and the driver folds it into the
    // price itself.
    Printer().GetDiscountSupport(&percent, &amount);
    EXPECT_EQ(0, percent);
    EXPECT_EQ(0, amount);
    PlayOpening();
    Play(Answered("P1", std::nullopt));
    Play(Answered("P2", Padded("SER", 18) + "A     9.00        3000"));
    Play(Answered("PA", std::nullopt, {"S    27.00"}));
    Play(Answered("P3", "G    27.00     0.00"));
    ASSERT_EQ(kResultOk, Printer().PrintReceipt(nullptr)) << LastErrorText();
    ExpectPlayed();
}

TEST_F(Orhmet, RefusedBeforeAnythingIsSent)
{
    struct Case {
        const char* name;
        double quantity;
        double price;
        int32_t rate;
        int32_t message;
    } const cases[] = {
        {"margin without a letter", 1, 1.00, -3, kMsgBadVatRate},
        {"quantity of 10 characters", 123456.125, 1.00, 23, kMsgDiscountTooLarge},
        {"total beyond 999999.99", 2, 500000.00, 23, kMsgDiscountTooLarge},
    };
    for (const Case& c : cases) {
        Restart();
        Printer().ClearDocument();
        Add(c.name, c.quantity, c.price, c.rate);
        // An empty script.sent means the check fails before the port is written at all. A quantity
        // too long for 9 characters and a total of 2 × 500000.00 = 1000000.00 both report
        // kMsgDiscountTooLarge.
        EXPECT_EQ(kResultFailure, Printer().PrintReceipt(nullptr)) << c.name;
        EXPECT_EQ(c.message, GetLastPrinterError()) << c.name;
        EXPECT_TRUE(script.sent.empty()) << c.name;
    }
    // A discount left on a position is never dropped on the way.
    Restart();
    Printer().ClearDocument();
    // The last argument is a discount of 1 on the position. The position is refused rather than
    // sent without the discount.
    Printer().AddPosition(new CFiscalDocPosition("X", "", CDecimal(1, 6, 4), CDecimal(5, 6, 2), 23,
                                                 CDecimal(1, 6, 2)));
    EXPECT_EQ(kResultFailure, Printer().PrintReceipt(nullptr));
    EXPECT_EQ(kMsgDiscountTooLarge, GetLastPrinterError());
    EXPECT_TRUE(script.sent.empty());
}

TEST_F(Orhmet, RateWithoutLetterRefusedBeforeTheReceiptOpens)
{
    struct Case {
        int32_t rate;
        const char* margin;
    } const cases[] = {{7, ""}, {-2, ""}, {-3, "A"}};  // A carries 23%, not 0%
    for (const Case& c : cases) {
        Restart();
        Set(kMarginKey, c.margin);
        Printer().ClearDocument();
        Add("Towar", 1, 1.00, 23);
        Add("Inny", 1, 1.00, c.rate);
        // The rate table is read during the opening, so the letter check happens after it and
        // before P1. Rate 7 has no letter in the table, and -2 has none either.
        PlayOpening();
        EXPECT_EQ(kResultFailure, Printer().PrintReceipt(nullptr)) << c.rate;
        EXPECT_EQ(kMsgBadVatRate, GetLastPrinterError()) << c.rate;
        ExpectPlayed();  // no "P1"
    }
}

TEST_F(Orhmet, MarginSchemeUnderItsZeroLetter)
{
    Set(kMarginKey, "D");
    Add("Obraz", 1, 100.00, -3);
    PlayOpening();
    Play(Answered("P1", std::nullopt));
    // The margin key names D, and D carries 0% in this table, so the margin position goes out
    // under D.
    Play(Answered("P2", Padded("OBRAZ", 18) + "D   100.00        1000"));
    Play(Answered("PA", std::nullopt, {"S   100.00"}));
    Play(Answered("P3", "G   100.00     0.00"));
    ASSERT_EQ(kResultOk, Printer().PrintReceipt(nullptr)) << LastErrorText();
    ExpectPlayed();
}

TEST_F(Orhmet, LetterMapIsExactlyTheLastTable)
{
    // First table: A and B carry 23, C and D carry 8, and the rest carry 0. The lookup returns the
    // first letter that matches, so 23 gives A and 8 gives C.
    Play(Answered("D4", std::nullopt, {"2300230008000800000000000000"}));
    Play(Answered("D4", std::nullopt, {"0500080000000000000000000000"}));
    ASSERT_EQ(kResultOk, Printer().ReadVatRates());
    char letter = 0;
    ASSERT_EQ(kResultOk, Printer().LookupVatLetter(23, &letter));
    EXPECT_EQ('A', letter);
    ASSERT_EQ(kResultOk, Printer().LookupVatLetter(8, &letter));
    EXPECT_EQ('C', letter);
    // The second table (A 5, B 8, the rest 0) replaces the first entirely. 23 is then missing and
    // 0 first matches C. Rate -1 gives Z whatever the table holds.
    ASSERT_EQ(kResultOk, Printer().ReadVatRates());
    EXPECT_NE(kResultOk, Printer().LookupVatLetter(23, &letter));
    ASSERT_EQ(kResultOk, Printer().LookupVatLetter(0, &letter));
    EXPECT_EQ('C', letter);
    ASSERT_EQ(kResultOk, Printer().LookupVatLetter(-1, &letter));
    EXPECT_EQ('Z', letter);
    ExpectPlayed();
}

// Receipt steps after the opening, with the failure each is given.
enum class Fault { Silence, Garbage, DeviceError, WriteFails };

TEST_F(Orhmet, FailureAtEachStepOfAnOpenReceiptCancelsIt)
{
    struct Case {
        const char* command;
        Fault fault;
        int32_t message;
    } const cases[] = {
        {"P2", Fault::DeviceError, 57808},     {"P2", Fault::Silence, kMsgNoCommunication},
        {"P2", Fault::Garbage, kMsgNoCommunication}, {"P2", Fault::WriteFails, kMsgNoCommunication},
        {"PA", Fault::DeviceError, 57836},     {"PA", Fault::Silence, kMsgNoCommunication},
        {"P3", Fault::DeviceError, 57814},     {"P3", Fault::Garbage, kMsgNoCommunication},
    };
    const CString item = Padded("TOWAR", 18) + "A     1.00        1000";
    for (const Case& c : cases) {
        Restart();
        Printer().ClearDocument();
        Add("Towar", 1, 1.00, 23);
        PlayOpening();
        Play(Answered("P1", std::nullopt));
        const CString command = c.command;
        const std::optional<CString> data =
            command == "P2" ? std::optional<CString>(item) : command == "P3" ? std::optional<CString>("G     1.00     0.00")
                                                                              : std::nullopt;
        if (command != "P2")
            Play(Answered("P2", item));
        if (command == "P3")
            Play(Answered("PA", std::nullopt, {"S     1.00"}));
        // Each step fails with its own completion code: DF after P2 (57808), D2 after PA (57836),
        // and D7 after P3 (57814).
        std::vector<OrhmetStep> failing = Answered(command, data, command == "PA" ? std::vector<CString>{"S     1.00"}
                                                                                   : std::vector<CString>{},
                                                   command == "P2" ? "DF" : command == "PA" ? "D2" : "D7");
        OrhmetStep& last = failing.back();
        // Silence answers nothing after the data for P2 and P3. PA sends no data, so its state I1
        // arrives and nothing follows it.
        if (c.fault == Fault::Silence)
            last.reply = data ? CString() : Stx("I1");
        else if (c.fault == Fault::Garbage)
            last.reply = "\x02?";
        else if (c.fault == Fault::WriteFails) {
            last.failWrite = true;
            last.sent.clear();  // the frame's first byte is refused
        }
        Play(failing);
        // Every failure after P1 is followed by the L4 cancel.
        Play(Answered("L4", std::nullopt));
        EXPECT_EQ(kResultFailure, Printer().PrintReceipt(nullptr)) << c.command;
        EXPECT_EQ(c.message, GetLastPrinterError()) << c.command << " " << static_cast<int>(c.fault);
        ExpectPlayed();
    }
}

TEST_F(Orhmet, LostAnswerToThePaymentIsSettledByTheCancel)
{
    struct Case {
        const char* cancelAnswer;
        int32_t result;
    } const cases[] = {{"DE", kResultOk}, {"D1", kResultFailure}};
    for (const Case& c : cases) {
        Restart();
        Printer().ClearDocument();
        Add("Towar", 1, 1.00, 23);
        PlayOpening();
        Play(Answered("P1", std::nullopt));
        Play(Answered("P2", Padded("TOWAR", 18) + "A     1.00        1000"));
        Play(Answered("PA", std::nullopt, {"S     1.00"}));
        Play({{"P3", Stx("I1")}, {"G     1.00     0.00", ""}});
        // After a lost P3 answer, the cancel decides. DE means there was no receipt to cancel, so
        // the receipt was printed and number is 0. D1 means an open receipt was cancelled, so the
        // call fails with kMsgNoCommunication and number stays -1.
        Play(Answered("L4", std::nullopt, {}, c.cancelAnswer));
        int32_t number = -1;
        EXPECT_EQ(c.result, Printer().PrintReceipt(&number)) << c.cancelAnswer;
        ExpectPlayed();
        EXPECT_EQ(c.result == kResultOk ? 0 : -1, number);
        if (c.result != kResultOk) {
            EXPECT_EQ(kMsgNoCommunication, GetLastPrinterError());
        }
    }
}

TEST_F(Orhmet, BusyStateStopsBeforeTheDataFrame)
{
    Add("Towar", 1, 1.00, 23);
    Play(RefusedState("I1", "I8"));
    // A receipt left open would be cancelled; with none, the refusal stands.
    Play(Answered("L4", std::nullopt, {}, "DE"));
    EXPECT_EQ(kResultFailure, Printer().PrintReceipt(nullptr));
    ExpectPlayed();
    EXPECT_EQ(57781, GetLastPrinterError());
    EXPECT_NE(CString::npos, LastErrorText().find("w trakcie transakcji"));
}

TEST_F(Orhmet, QueriesAndTheirReplies)
{
    Play(Answered("U5", std::nullopt, {"261213", "0715"}));
    int64_t when = 0;
    ASSERT_EQ(kResultOk, Printer().GetClock(&when));
    EXPECT_EQ((DateTime{2026, 12, 13, 7, 15, 0}), FromTimeValue(when));

    Play(Answered("B1", std::nullopt, {"ORHMET DF2AB12345678"}));
    // The id and the number are read by separate B1 queries, each getting the same 20-character
    // reply.
    Play(Answered("B1", std::nullopt, {"ORHMET DF2AB12345678"}));
    CString id, number;
    ASSERT_EQ(kResultOk, Printer().GetPrinterId(id));
    ASSERT_EQ(kResultOk, Printer().GetPrinterNumber(number));
    EXPECT_EQ("ORHMET DF2", id);
    EXPECT_EQ("AB12345678", number);

    Play(Answered("I2", std::nullopt, {"00"}));
    EXPECT_EQ(kResultOk, Printer().CheckPrinter());

    // D6 after D4 maps to 57792 and no data frame follows.
    Play({{"D4", Stx("I1") + Stx("D6")}});  // refused: no rate table comes
    EXPECT_EQ(kResultFailure, Printer().ReadVatRates());
    EXPECT_EQ(57792, GetLastPrinterError());

    Play(Answered("U5", std::nullopt, {"26121", "0715"}));
    when = 5;
    EXPECT_EQ(kResultFailure, Printer().GetClock(&when));
    // A failed clock read leaves the output untouched.
    EXPECT_EQ(5, when);
    EXPECT_EQ(kMsgNoCommunication, GetLastPrinterError());
    ExpectPlayed();
    // Every query goes through one port opening.
    EXPECT_EQ(1, script.opened);
    EXPECT_EQ(std::vector<int32_t>(5, kMsgBusyWait), busy.texts);
}

TEST_F(Orhmet, ReportsAndTheClockShift)
{
    ui.periodOk = true;
    ui.period.first = {2026, 12, 1, 1, 1, 1};
    ui.period.last = {2026, 12, 13, 1, 1, 1};
    // Only the dates reach the printer ("2026120120261213"); the times set in ui.period are not
    // sent.
    Play(Answered("R1", "2026120120261213", {}, "D2"));
    EXPECT_EQ(kResultFailure, Printer().PrintPeriodicDetailedReport());
    EXPECT_EQ(57839, GetLastPrinterError());
    EXPECT_FALSE(ui.periodBothModes);

    Play(Answered("Z1", std::nullopt));
    EXPECT_EQ(kResultOk, Printer().PrintDailyReport());
    // The daily report's completion is awaited for 20000 ms.
    EXPECT_EQ(20000, script.readTimeouts.back());

    ui.oneHourOk = true;
    ui.oneHourChoice = kOneHourBack;
    // kOneHourBack is sent as "-", and D3 after K2 maps to 57798.
    Play(Answered("K2", "-", {}, "D3"));
    EXPECT_EQ(kResultFailure, Printer().AdjustClock());
    EXPECT_EQ(57798, GetLastPrinterError());
    ExpectPlayed();
    EXPECT_EQ((std::vector<int32_t>{kMsgBusyReport, kMsgBusyReport, kMsgBusyWait}), busy.texts);
}

TEST_F(Orhmet, CancelledDialogsAndWhatTheModelDoesNotOffer)
{
    // With the period and clock dialogs left unconfirmed, both calls return kResultOk and nothing
    // is written to the port.
    EXPECT_EQ(kResultOk, Printer().PrintPeriodicDetailedReport());
    EXPECT_EQ(kResultOk, Printer().AdjustClock());
    EXPECT_TRUE(script.sent.empty());
    using Operation = int32_t (*)(COrhmet&);
    const Operation notOffered[] = {
        [](COrhmet& p) { return p.OpenDrawer(1); },
        [](COrhmet& p) { return p.DisplayText("x"); },
        [](COrhmet& p) { return p.ClearDisplay(); },
        [](COrhmet& p) { return p.PrintGoodsBaseReport(); },
        [](COrhmet& p) { return p.PrintPeriodicSummaryReport(); },
    };
    for (Operation operation : notOffered) {
        ResetLastPrinterError();
        // Each operation the model lacks returns kResultNotImplemented and records
        // kMsgNotImplemented.
        EXPECT_EQ(kResultNotImplemented, operation(Printer()));
        EXPECT_EQ(kMsgNotImplemented, GetLastPrinterError());
    }
    int32_t a = 0, b = 0;
    // The format getters answer without the port: prices 6.2, quantities 6.4, up to 1000 positions
    // and 18-character names on the DF-2.
    Printer().GetPriceFormat(&a, &b);
    EXPECT_EQ(6, a);
    EXPECT_EQ(2, b);
    Printer().GetQuantityFormat(&a, &b, 1);
    EXPECT_EQ(6, a);
    EXPECT_EQ(4, b);
    Printer().GetMaxPositions(&a);
    EXPECT_EQ(1000, a);
    Printer().GetMaxNameLength(&a);
    EXPECT_EQ(18, a);
    EXPECT_TRUE(script.sent.empty());
}

}  // namespace
