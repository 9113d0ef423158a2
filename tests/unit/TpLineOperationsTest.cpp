// The TP Line operations on a scripted port: the frames they send, the replies they read,
// the questions they ask and the messages a printer's status gives.
#include "TpLineFixture.h"
#include "core/MessageIds.h"
#include "platform/ModuleStrings.h"

namespace {

class TpLineOperations : public TpLineTest {};

// The invalid-date case further down differs from these bytes only in the second one.
const CString kClockReply("\x07\x03\x24\x00\x10\x30\x05", 7);  // 7 March 2024 10:30:05

TEST_F(TpLineOperations, DailyReportIsOneFrameAndTheMiddleByteOfTheReplyIsTheStatus)
{
    // Frame and reply are spelled out as raw bytes rather than built by TpFrame and TpReply: the
    // status 0 sits between two 0x7F bytes, not inside the 0x02 ... 0x03 shape of other replies.
    Play({{CString("\x1B\x43\x40\xA1"), CString("\x7F\x00\x7F", 3)}});
    ASSERT_EQ(kResultOk, Printer().PrintDailyReport());
    ExpectPlayed();
    EXPECT_EQ(":4800,n,8,1", script.settings);
    // The driver makes three reads for this reply, each with a 200000 ms timeout, where receipt
    // frames wait 40000 ms.
    EXPECT_EQ((std::vector<int32_t>{200000, 200000, 200000}), script.readTimeouts);
    EXPECT_EQ(std::vector<int32_t>{kMsgBusyReport}, busy.texts);
}

TEST_F(TpLineOperations, AStatusNamesItsMessage)
{
    // Statuses 32 and 3 have their own messages; 23 and 200 are unknown to the driver and fall
    // back to kMsgUnknownError.
    struct Case {
        int status;
        int32_t id;
    } const cases[] = {{23, kMsgUnknownError}, {32, 57725}, {3, 57706}, {200, kMsgUnknownError}};
    for (const Case& c : cases) {
        Restart();
        // Opening the drawer stands for any one-frame command answered by a bare status; Restart
        // gives each case a new script, so no earlier step is replayed.
        Play({Answered(0x83, "", c.status)});
        EXPECT_EQ(kResultFailure, Printer().OpenDrawer(1)) << c.status;
        EXPECT_EQ(c.id, GetLastPrinterError()) << c.status;
        EXPECT_EQ(ModuleString(c.id), LastErrorText());
    }
    EXPECT_EQ(
        "Nieznany b\xB3\xB9"
        "d.",
        ModuleString(kMsgUnknownError));
}

TEST_F(TpLineOperations, NoAnswerOrAFailedWriteIsNoCommunication)
{
    // Each case breaks the exchange at a different point: no reply, a reply that never gets its
    // 0x03 trail, and a write the port refuses, after which the script never releases the reply.
    struct Case {
        const char* what;
        Exchange step;
    } const cases[] = {
        {"silence", {TpFrame(0x13), ""}},
        {"status without its trail", {TpFrame(0x13), CString("\x02\x00", 2)}},
        {"write fails", {TpFrame(0x13), kTpOk, true}},
    };
    for (const Case& c : cases) {
        Restart();
        Play({c.step});
        EXPECT_EQ(kResultFailure, Printer().CheckPrinter()) << c.what;
        EXPECT_EQ(kMsgNoCommunication, GetLastPrinterError()) << c.what;
    }
}

TEST_F(TpLineOperations, StaleBytesOnTheLineAreNotTakenForTheAnswer)
{
    // A late answer to an earlier frame still waits in the input.
    Play({Answered(0x13)});
    // The unit's own reply is appended after these bytes, so the input holds status 32 and then
    // status 0; CheckPrinter passes only if the driver does not stop at the stale 32.
    script.input = TpStatus(32);
    ASSERT_EQ(kResultOk, Printer().CheckPrinter());
    ExpectPlayed();
}

TEST_F(TpLineOperations, DisplayTextInOneOrTwoLines)
{
    struct Case {
        CString text;
        std::vector<CString> lines;  // data of each 0x82 frame
    } const cases[] = {
        {"Hello",
         {"\x01"
          "Hello" +
          CString(15, ' ')}},
        {CString(20, 'a') + "12345",
         {"\x01" + CString(20, 'a'),
          "\x02"
          "12345" +
              CString(15, ' ')}},
        {CString(20, 'a') + CString(20, 'b') + "cut", {"\x01" + CString(20, 'a'), "\x02" + CString(20, 'b')}},
        {"", {"\x01" + CString(20, ' ')}},
    };
    for (const Case& c : cases) {
        Restart();
        for (const CString& line : c.lines)
            Play({Answered(0x82, line)});
        EXPECT_EQ(kResultOk, Printer().DisplayText(c.text.c_str())) << c.text;
        ExpectPlayed();
        EXPECT_TRUE(busy.texts.empty());
    }
    // A refused first line ends it.
    Restart();
    Play({Answered(0x82, "\x01" + CString(20, 'x'), 2)});
    EXPECT_EQ(kResultFailure, Printer().DisplayText(CString(30, 'x').c_str()));
    EXPECT_EQ(57705, GetLastPrinterError());
    ExpectPlayed();
}

TEST_F(TpLineOperations, ClockIdentificationAndNumber)
{
    Play({Queried(0x53, "", kClockReply)});
    int64_t when = 0;
    ASSERT_EQ(kResultOk, Printer().GetClock(&when));
    EXPECT_EQ((DateTime{2024, 3, 7, 10, 30, 5}), FromTimeValue(when));

    // The identification ends at the first NUL, so the three bytes after it are not part of the
    // result.
    Play({Queried(0x55, "", CString("TP MINI 1\0\x01\x02\x03", 13))});
    CString id;
    ASSERT_EQ(kResultOk, Printer().GetPrinterId(id));
    EXPECT_EQ("TP MINI 1", id);

    Play({Queried(0x57, "", "AB1234567890" + CString(12, '\0'))});
    CString number;
    ASSERT_EQ(kResultOk, Printer().GetPrinterNumber(number));
    EXPECT_EQ("AB1234567890", number);
    ExpectPlayed();
    EXPECT_EQ((std::vector<int32_t>{kMsgBusyWait, kMsgBusyWait, kMsgBusyWait}), busy.texts);

    // A data reply that does not come, or is no date, changes nothing.
    Play({{TpFrame(0x53), kTpOk + "\x02\x07\x03"}, Queried(0x53, "", CString("\x07\x13\x24\x00\x10\x30\x05", 7))});
    when = 123;
    EXPECT_EQ(kResultFailure, Printer().GetClock(&when));
    EXPECT_EQ(kResultFailure, Printer().GetClock(&when));
    // Only the error after the second call is checked: an impossible date is reported as
    // kMsgNoCommunication as well.
    EXPECT_EQ(kMsgNoCommunication, GetLastPrinterError());
    EXPECT_EQ(123, when);
}

TEST_F(TpLineOperations, ClockCorrectionSendsTheChosenHourAndMinute)
{
    // The date part of the answer is ignored: frame 0x11 carries only the chosen hour and minute
    // and a zero second, 10:55 as 0x10 0x55 0x00.
    ui.clockOk = true;
    ui.clockAnswer = DateTime{1980, 1, 1, 10, 55, 0};
    Play({Queried(0x53, "", kClockReply), Answered(0x11, CString("\x10\x55\x00", 3))});
    ASSERT_EQ(kResultOk, Printer().AdjustClock());
    ExpectPlayed();
    ASSERT_EQ(1u, ui.clockShown.size());
    EXPECT_EQ((DateTime{2024, 3, 7, 10, 30, 5}), ui.clockShown[0]);
    EXPECT_EQ(60, ui.maxShift);
    EXPECT_EQ(-60, ui.minShift);
    EXPECT_TRUE(busy.texts.empty());

    // Cancelled: nothing is set. Refused by the printer: its message.
    Restart();
    Play({Queried(0x53, "", kClockReply)});
    // After Restart clockOk is false, so the dialog is cancelled: only the clock read is sent, and
    // the call still succeeds.
    EXPECT_EQ(kResultOk, Printer().AdjustClock());
    ExpectPlayed();
    Restart();
    ui.clockOk = true;
    ui.clockAnswer = DateTime{1980, 1, 1, 11, 45, 0};
    Play({Queried(0x53, "", kClockReply), Answered(0x11, CString("\x11\x45\x00", 3), 6)});
    EXPECT_EQ(kResultFailure, Printer().AdjustClock());
    EXPECT_EQ(57709, GetLastPrinterError());
}

TEST_F(TpLineOperations, PeriodicReportByDatesOrByReceiptNumbers)
{
    // Dates go as day, month and two-digit year of first and last with the time of day dropped, 1
    // and 29 February 2024 as 01 02 24 29 02 24. Numbers go as two bytes each, 1 as 00 01 and 1234
    // as 12 34, so 10000 and negative numbers do not fit and are refused with
    // kMsgTpLineReportNumber before anything is sent.
    struct Case {
        const char* what;
        bool byDates;
        int32_t first, last;
        CString data;  // empty: nothing may be sent
        int32_t error;
    } const cases[] = {
        {"dates", true, 0, 0, CString("\x01\x02\x24\x29\x02\x24", 6), 0},
        {"numbers", false, 1, 1234, CString("\x00\x01\x12\x34", 4), 0},
        {"number 10000", false, 1, 10000, "", kMsgTpLineReportNumber},
        {"negative number", false, -1, 5, "", kMsgTpLineReportNumber},
    };
    for (const Case& c : cases) {
        Restart();
        ui.periodOk = true;
        ui.period.byDates = c.byDates;
        ui.period.first = DateTime{2024, 2, 1, 1, 1, 1};
        ui.period.last = DateTime{2024, 2, 29, 1, 1, 1};
        ui.period.firstNumber = c.first;
        ui.period.lastNumber = c.last;
        if (!c.data.empty())
            Play({Answered(c.byDates ? 0x41 : 0x42, c.data)});
        EXPECT_EQ(c.error == 0 ? kResultOk : kResultFailure, Printer().PrintPeriodicDetailedReport()) << c.what;
        EXPECT_EQ(c.error, GetLastPrinterError()) << c.what;
        EXPECT_TRUE(ui.periodBothModes);
        ExpectPlayed();
    }
    // Cancelled: nothing sent; the summary and goods reports are not offered.
    Restart();
    EXPECT_EQ(kResultOk, Printer().PrintPeriodicDetailedReport());
    // Neither of these reports is offered: each returns this code, and opened staying 0 shows the
    // port is never used.
    EXPECT_EQ(static_cast<int32_t>(0x80004001), Printer().PrintPeriodicSummaryReport());
    EXPECT_EQ(static_cast<int32_t>(0x80004001), Printer().PrintGoodsBaseReport());
    EXPECT_EQ(0, script.opened);
}

TEST_F(TpLineOperations, RateTablesFromTheRecordOrBuiltIn)
{
    // letters maps each VAT letter to its rate, with @ for rate -1. Record 0 means the built-in
    // table and no 0x59 query; other records are asked for with 0x59, the number written with its
    // decimal digits in hex, so record 12, returned as 0x0C, is requested as 0x12.
    struct Case {
        const char* what;
        std::vector<Exchange> exchanges;
        std::map<CString, int32_t> letters;
    } const cases[] = {
        {"record 0", {BuiltInRates()}, {{"A", 22}, {"B", 7}, {"C", 12}, {"D", 17}, {"E", 0}, {"@", -1}}},
        {"record 3, A and C both 22",
         {Queried(0x58, "", "\x03"), Queried(0x59, "\x03", CString("\x01\x05\x11\x22\x07\x22\xFF\x00\xFF\x33", 10))},
         {{"A", 22}, {"B", 7}, {"E", 0}, {"@", -1}}},
        {"record 12",
         {Queried(0x58, "", "\x0C"), Queried(0x59, "\x12", CString("\0\0\0\x23\x08\x05\0\xFF\xFF\0", 10))},
         {{"A", 23}, {"B", 8}, {"C", 5}, {"D", 0}, {"@", -1}}},
    };
    for (const Case& c : cases) {
        Restart();
        Play(c.exchanges);
        ASSERT_EQ(kResultOk, Printer().ReadVatRates()) << c.what;
        ExpectPlayed();
        std::map<CString, int32_t> letters;
        // For each letter the loop keeps the last rate from -1 to 99 that looks up to it, so a
        // letter no rate maps to is absent: with A and C both at 22, rate 22 yields A and C drops
        // out.
        for (const char* letter : {"A", "B", "C", "D", "E", "F", "@"}) {
            char found = 0;
            for (int32_t rate = -1; rate <= 99; ++rate)
                if (Printer().LookupVatLetter(rate, &found) == kResultOk && found == letter[0])
                    letters[letter] = rate;
        }
        EXPECT_EQ(c.letters, letters) << c.what;
    }
}

TEST_F(TpLineOperations, EachReadingOfTheRatesStartsAfresh)
{
    // Record 1's table and then record 0; the second reading replaces the first instead of merging
    // with it.
    Play({Queried(0x58, "", "\x01"), Queried(0x59, "\x01", CString("\0\0\0\x23\x08\xFF\xFF\xFF\xFF\0", 10)),
          BuiltInRates()});
    ASSERT_EQ(kResultOk, Printer().ReadVatRates());
    ASSERT_EQ(kResultOk, Printer().ReadVatRates());
    char letter = 0;
    // 23% was A in the first table only.
    EXPECT_EQ(kResultFailure, Printer().LookupVatLetter(23, &letter));
    ASSERT_EQ(kResultOk, Printer().LookupVatLetter(22, &letter));
    EXPECT_EQ('A', letter);
}

TEST_F(TpLineOperations, SettingsUploadAsksFirstThenTillCashierAndHeader)
{
    Set("Numer kasy", "0102");
    Set("Symbol kasjera", "5");
    Set("Linia naglowka nr 1", "Sklep Pod Lip\xB9");  // Pod Lipą
    Set("Linia naglowka nr 3", "ul. Polna 1");        // line 2 empty: line 3 stays 3
    Set("Linia naglowka nr 5", CString(45, 'x'));
    Printer();

    // answerYes is still false, so the question is declined: the call succeeds and the port is
    // never opened.
    EXPECT_EQ(kResultOk, Printer().SendSettingsToPrinter());
    ASSERT_EQ(1u, ui.questions.size());
    EXPECT_EQ(
        "Czy zaprogramowa\xE6 w drukarce: numer kasjera, numer urz\xB9"
        "dzenia i nag\xB3\xF3wek paragonu?",
        ui.questions[0].text);
    EXPECT_EQ("Drukarka fiskalna", ui.questions[0].caption);
    EXPECT_EQ(0, script.opened);

    ui.answerYes = true;
    Play({Answered(0x16, "\x01\x02"), Answered(0x17, "\x05"), Answered(0x12, "\x01\x01\x14Sklep Pod Lip\x86"),
          Answered(0x12, "\x03\x01\x11ul. Polna 1"), Answered(0x12, "\x05\x01\x40" + CString(40, 'x'))});
    EXPECT_EQ(kResultOk, Printer().SendSettingsToPrinter());
    ExpectPlayed();
    EXPECT_EQ(std::vector<int32_t>{kMsgBusyWait}, busy.texts);
}

TEST_F(TpLineOperations, SettingsThePrinterCannotTakeAreRefusedBeforeAnythingIsSent)
{
    // Each pair holds at least one value the driver refuses, and the check runs before the port is
    // used, so nothing is sent even after the user's yes.
    struct Case {
        const char* till;
        const char* cashier;
    } const cases[] = {{"12345", "1"}, {"12", "AB"}, {"1a", ""}, {"", "100"}};
    for (const Case& c : cases) {
        Restart();
        Set("Numer kasy", c.till);
        Set("Symbol kasjera", c.cashier);
        ui.answerYes = true;
        EXPECT_EQ(kResultFailure, Printer().SendSettingsToPrinter()) << c.till << "/" << c.cashier;
        EXPECT_EQ(kMsgBadArgument, GetLastPrinterError());
        EXPECT_TRUE(script.sent.empty());
    }
}

// All these limits come from the driver alone, as opened staying 0 shows.
TEST_F(TpLineOperations, LimitsWithoutThePrinter)
{
    int32_t a = 0, b = 0;
    Printer().GetDiscountSupport(&a, &b);
    EXPECT_EQ(1, a);
    EXPECT_EQ(1, b);
    Printer().GetPriceFormat(&a, &b);
    EXPECT_EQ(8, a);
    EXPECT_EQ(2, b);
    Printer().GetQuantityFormat(&a, &b, 1.5);
    EXPECT_EQ(5, a);
    EXPECT_EQ(5, b);
    Printer().GetMaxNameLength(&a);
    EXPECT_EQ(40, a);
    Printer().GetMaxPositions(&a);
    EXPECT_EQ(251, a);
    EXPECT_EQ(0, script.opened);
}

}  // namespace
