// The TP Line receipt on a scripted port: the frames in their order, the discounts of both
// kinds, what is refused before anything is sent, and the cancel after every failure once
// a receipt is open.
#include "TpLineFixture.h"
#include "core/MessageIds.h"

namespace {

// Store key of the margin letter, set in
// WhatCanBeJudgedFirstIsRefusedBeforeAnythingIsSentOrOpened.
const char kMarginKey[] =
    "Stawka VAT mar\xBF"
    "a";

// Quantity 1 and a price of 10 digits at most, as the record holds them.
CString Item(const CString& price, char group, const CString& name)
{
    // Five fixed quantity bytes, the price, the group, a zero byte, the name length from
    // TpLineBcd, then the name; the group is the letter's place, A as 1 up to E as 5, and 0 for
    // rate -1.
    return CString("\x00\x00\x10\x00\x00", 5) + price + CString{group, '\0', TpLineBcd(static_cast<int>(name.size()))} +
           name;
}
// 3.50 as five bytes with two decimals, 00 00 00 03 50.
const CString kPrice350("\x00\x00\x00\x03\x50", 5);
const CString kFooterLine(
    "\x07\x01\x05"
    "Dzi\x91k");  // line 7, five characters
const CString kPrice1000("\x00\x00\x00\x10\x00", 5);

class TpLineReceipt : public TpLineTest {};

TEST_F(TpLineReceipt, WholeReceiptWithFooterDiscountAndDrawer)
{
    // Footer line n of the settings goes as printer line n + 6, 1 as 7 and 3 as 9, with ##kto##
    // replaced by the variable set below and the text recoded for the printer.
    Set("Linia stopki nr 1", "Dzi\xEAkujemy ##kto##");  // Dziękujemy
    Set("Linia stopki nr 3", "Zapraszamy");
    Set("Otwieranie szuflady", "1");
    TheVariableMap().SetVariable("kto", "Ani");
    Add("Chleb \xBFytni", 1, 3.50, 7);  // żytni
    Add("Kawa", 1, 10.00, 22, 1.25);
    Add("Gazeta", 1, 3.50, -1);

    // Order: rates, footer lines, opening 0x30, each item with its 0x33 discount right after it,
    // closing 0x36, then drawer 0x83 because drawer opening is set to 1.
    Play({BuiltInRates(),
          Answered(0x12,
                   "\x07\x01\x14"
                   "Dzi\x91kujemy Ani"),
          Answered(0x12, "\x09\x01\x10Zapraszamy"), Answered(0x30),
          Answered(0x09, Item(kPrice350, 2, "Chleb \xA6ytni")), Answered(0x09, Item(kPrice1000, 1, "Kawa")),
          Answered(0x33, CString("\x00\x00\x00\x01\x25", 5)), Answered(0x09, Item(kPrice350, 0, "Gazeta")),
          Answered(0x36), Answered(0x83)});
    int32_t number = -1;
    ASSERT_EQ(kResultOk, Printer().PrintReceipt(&number));
    ExpectPlayed();
    EXPECT_EQ(30000, number);
    // Printing shows kMsgBusyReceipt, then kMsgBusyWait, and every read during the receipt waits
    // 40000 ms.
    EXPECT_EQ((std::vector<int32_t>{kMsgBusyReceipt, kMsgBusyWait}), busy.texts);
    for (int32_t timeout : script.readTimeouts)
        EXPECT_EQ(40000, timeout);
}

TEST_F(TpLineReceipt, PercentDiscountsGoAsFourDigitsAndZeroDiscountsNotAtAll)
{
    // In percent mode 12.5 goes as the four digits 12 50 in frame 0x32, while the zero discount on
    // Herbata sends no frame.
    ASSERT_EQ(kResultOk, Printer().SetDiscountMode(1));
    Add("Kawa", 1, 10.00, 22, 12.5);
    Add("Herbata", 1, 3.50, 22, 0);
    Play({BuiltInRates(), Answered(0x30), Answered(0x09, Item(kPrice1000, 1, "Kawa")), Answered(0x32, "\x12\x50"),
          Answered(0x09, Item(kPrice350, 1, "Herbata")), Answered(0x36)});
    int32_t number = 0;
    ASSERT_EQ(kResultOk, Printer().PrintReceipt(&number));
    ExpectPlayed();
}

TEST_F(TpLineReceipt, EachDiscountGoesInTheFormItWasGivenIn)
{
    // The mode changes between the items and after them: 10 stays a percentage, 1.25 an amount.
    ASSERT_EQ(kResultOk, Printer().SetDiscountMode(1));
    Add("Kawa", 1, 10.00, 22, 10);
    ASSERT_EQ(kResultOk, Printer().SetDiscountMode(0));
    Add("Herbata", 1, 3.50, 22, 1.25);
    ASSERT_EQ(kResultOk, Printer().SetDiscountMode(1));
    // Kawa's 10 goes as the percentage 10 00 in 0x32 and Herbata's 1.25 as an amount in 0x33,
    // though the mode is 1 again when the receipt is printed.
    Play({BuiltInRates(), Answered(0x30), Answered(0x09, Item(kPrice1000, 1, "Kawa")),
          Answered(0x32, CString("\x10\x00", 2)), Answered(0x09, Item(kPrice350, 1, "Herbata")),
          Answered(0x33, CString("\x00\x00\x00\x01\x25", 5)), Answered(0x36)});
    int32_t number = 0;
    ASSERT_EQ(kResultOk, Printer().PrintReceipt(&number));
    ExpectPlayed();
}

TEST_F(TpLineReceipt, WhatCanBeJudgedFirstIsRefusedBeforeAnythingIsSentOrOpened)
{
    // readsRates marks cases refused only once the table is known: only the rate query is played,
    // so ExpectPlayed shows no opening follows. A margin item with no letter is refused before the
    // rates are read, and a margin letter is refused if absent from the table or at 22%.
    struct Case {
        const char* what;
        int32_t rate;
        double price;
        const char* margin;  // the configured margin letter
        bool readsRates;     // refused only once the table is known
        int32_t error;
    } const cases[] = {
        {"rate 23 not in the table", 23, 1.00, "", true, kMsgBadVatRate},
        {"margin without a letter", kRateMargin, 1.00, "", false, kMsgBadVatRate},
        {"margin letter A at 22%", kRateMargin, 1.00, "A", true, kMsgBadVatRate},
        {"margin letter F not in the table", kRateMargin, 1.00, "F", true, kMsgBadVatRate},
    };
    for (const Case& c : cases) {
        Restart();
        Set(kMarginKey, c.margin);
        Add("Chleb", 1, 3.50, 7);
        Add("Towar", 1, c.price, c.rate);
        if (c.readsRates)
            Play({BuiltInRates()});
        int32_t number = 0;
        EXPECT_EQ(kResultFailure, Printer().PrintReceipt(&number)) << c.what;
        EXPECT_EQ(c.error, GetLastPrinterError()) << c.what;
        ExpectPlayed();
    }
    // A margin letter that carries 0% is printed in its group.
    Restart();
    Set(kMarginKey, "E");
    Add("Bilet", 1, 10.00, kRateMargin);
    // Margin on E, which carries 0% in the built-in table, is sent in group 5.
    Play({BuiltInRates(), Answered(0x30), Answered(0x09, Item(kPrice1000, 5, "Bilet")), Answered(0x36)});
    int32_t number = 0;
    EXPECT_EQ(kResultOk, Printer().PrintReceipt(&number));
    ExpectPlayed();
}

TEST_F(TpLineReceipt, DiscountsThatDoNotFitAreRefusedBeforeAnythingIsSent)
{
    // 12.125% would lose its last digit on the wire.
    ASSERT_EQ(kResultOk, Printer().SetDiscountMode(1));
    Add("Kawa", 1, 10.00, 22, 12.125);
    int32_t number = 0;
    EXPECT_EQ(kResultFailure, Printer().PrintReceipt(&number));
    EXPECT_EQ(kMsgDiscountTooLarge, GetLastPrinterError());
    // The refusal comes even before the rates are read: the port is never opened.
    EXPECT_EQ(0, script.opened);
}

TEST_F(TpLineReceipt, AFailureOnceTheReceiptIsOpenCancelsIt)
{
    // Every failure after the opening is followed by the cancel 0x38, answered 0, and the error
    // reported is the failure's own; in the silent case the item's exchange has no reply.
    struct Case {
        const char* what;
        std::vector<Exchange> failing;  // after the opening
        int32_t error;
    } const cases[] = {
        {"first item refused", {Answered(0x09, Item(kPrice350, 2, "Chleb"), 19)}, 57719},
        {"second item silent",
         {Answered(0x09, Item(kPrice350, 2, "Chleb")), {TpFrame(0x09, Item(kPrice1000, 1, "Kawa"))}},
         kMsgNoCommunication},
        {"discount refused",
         {Answered(0x09, Item(kPrice350, 2, "Chleb")), Answered(0x09, Item(kPrice1000, 1, "Kawa")),
          Answered(0x33, CString("\x00\x00\x00\x01\x00", 5), 5)},
         57708},
        {"too many lines",
         {Answered(0x09, Item(kPrice350, 2, "Chleb")), Answered(0x09, Item(kPrice1000, 1, "Kawa"), 30)},
         57723},
        {"closing refused",
         {Answered(0x09, Item(kPrice350, 2, "Chleb")), Answered(0x09, Item(kPrice1000, 1, "Kawa")),
          Answered(0x33, CString("\x00\x00\x00\x01\x00", 5)), Answered(0x36, "", 32)},
         57725},
    };
    for (const Case& c : cases) {
        Restart();
        Add("Chleb", 1, 3.50, 7);
        Add("Kawa", 1, 10.00, 22, 1.00);
        Play({BuiltInRates(), Answered(0x30)});
        Play(c.failing);
        Play({Answered(0x38)});
        int32_t number = 0;
        EXPECT_EQ(kResultFailure, Printer().PrintReceipt(&number)) << c.what;
        EXPECT_EQ(c.error, GetLastPrinterError()) << c.what;
        ExpectPlayed();
    }
}

// Nothing is open to cancel: no cancel, except to learn whether a receipt was left open.
TEST_F(TpLineReceipt, FailuresUpToTheOpening)
{
    struct Case {
        const char* what;
        std::vector<Exchange> conversation;
        int32_t error;
    } const cases[] = {
        {"rates silent", {{TpFrame(0x58)}}, kMsgNoCommunication},
        {"footer refused", {BuiltInRates(), Answered(0x12, kFooterLine, 39)}, 57728},
        {"opening refused", {BuiltInRates(), Answered(0x12, kFooterLine), Answered(0x30, "", 32)}, 57725},
        {"opening out of order, nothing open to cancel",
         {BuiltInRates(), Answered(0x12, kFooterLine), Answered(0x30, "", 4), Answered(0x38, "", 4)},
         57707},
    };
    for (const Case& c : cases) {
        Restart();
        Set("Linia stopki nr 1", "Dzi\xEAk");
        Add("Chleb", 1, 3.50, 7);
        Play(c.conversation);
        int32_t number = 0;
        EXPECT_EQ(kResultFailure, Printer().PrintReceipt(&number)) << c.what;
        EXPECT_EQ(c.error, GetLastPrinterError()) << c.what;
        ExpectPlayed();
    }
}

TEST_F(TpLineReceipt, AReceiptLeftOpenIsCancelledAndTheNewOneOpenedOnce)
{
    Add("Chleb", 1, 3.50, 7);
    // Status 4 on the opening, the cancel answered 0, then exactly one more opening, after which
    // the receipt proceeds as usual.
    Play({BuiltInRates(), Answered(0x30, "", 4), Answered(0x38), Answered(0x30),
          Answered(0x09, Item(kPrice350, 2, "Chleb")), Answered(0x36)});
    int32_t number = 0;
    EXPECT_EQ(kResultOk, Printer().PrintReceipt(&number));
    ExpectPlayed();
    // Refused again after the cancel: the second refusal is the answer.
    Restart();
    Add("Chleb", 1, 3.50, 7);
    // If the second opening is refused too, its status 32 gives the error and nothing more is
    // sent.
    Play({BuiltInRates(), Answered(0x30, "", 4), Answered(0x38), Answered(0x30, "", 32)});
    EXPECT_EQ(kResultFailure, Printer().PrintReceipt(&number));
    EXPECT_EQ(57725, GetLastPrinterError());
    ExpectPlayed();
}

TEST_F(TpLineReceipt, ALostAnswerToTheClosingIsSettledByTheCancelsAnswer)
{
    // The closing gets no whole answer, so the cancel decides: 4, nothing open, means the receipt
    // was closed and the call succeeds with no error; 0 means it was still open and is now
    // cancelled, and no answer fails; both failures report kMsgNoCommunication.
    struct Case {
        const char* what;
        CString closingReply;
        int cancelStatus;  // -1: no answer either
        int32_t result, error;
    } const cases[] = {
        {"closed: nothing open to cancel", "", 4, kResultOk, 0},
        {"closed, answer cut", CString("\x02\x00", 2), 4, kResultOk, 0},
        {"still open: cancelled", "", 0, kResultFailure, kMsgNoCommunication},
        {"printer gone", "", -1, kResultFailure, kMsgNoCommunication},
    };
    for (const Case& c : cases) {
        Restart();
        Add("Chleb", 1, 3.50, 7);
        Play({BuiltInRates(),
              Answered(0x30),
              Answered(0x09, Item(kPrice350, 2, "Chleb")),
              {TpFrame(0x36), c.closingReply},
              {TpFrame(0x38), c.cancelStatus < 0 ? CString() : TpStatus(c.cancelStatus)}});
        int32_t number = 0;
        EXPECT_EQ(c.result, Printer().PrintReceipt(&number)) << c.what;
        EXPECT_EQ(c.error, GetLastPrinterError()) << c.what;
        // The number is set to 30000 even when the call fails.
        EXPECT_EQ(30000, number);
        ExpectPlayed();
    }
}

}  // namespace
