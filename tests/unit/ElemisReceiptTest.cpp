/*
 * Plays whole receipts through ElemisTest's scripted port and checks the frames sent, the result,
 * the last error and the returned document number. Every receipt starts with Check and a 91 VAT
 * table read. Then come the sale lines as 30, the 41 clock and counter read that yields the
 * document number, an optional 86 document number, the 33 payment, packaging lines as 84 closed by
 * 85, and the 82 drawer. A failure once the receipt may be open sends the 37 cancel, and that
 * cancel's reply can decide what the failure means.
 */
#include "ElemisFixture.h"

namespace {

const char kMarginKey[] = "Stawka VAT mar\xBF" "a";
const CString kClockAndCounter = "13122026051701001043";

// Pads a name to the 32-byte field that sale and packaging payloads end with.
CString Name(const CString& text) { return text + CString(32 - text.size(), ' '); }

class ElemisReceipt : public ElemisTest {
protected:
    // The check, the sign-on and the VAT table, as every receipt starts.
    void PlayOpening()
    {
        Play(Check());
        Play(Good("91", "", Done(kVatTable)));
    }
    int32_t Print(int32_t* number)
    {
        *number = -1;
        // Presets the number to -1 so a test can see whether PrintReceipt wrote it.
        return Printer().PrintReceipt(number);
    }
    // Bread (B 8%), then water and juice (A 23%), in document order.
    void AddThree()
    {
        Add("Chleb", 1.5, 3.49, 8, "kg");
        Add("Woda", 2, 1.99, 23);
        Add("Sok", 1, 4.00, 23);
    }
    // Expected sale payloads: the two-digit code is 02 for B at 8% and 01 for A at 23%, as
    // kVatTable maps those rates.
    CString Bread() { return "000001500kg  000000034902" "00000000000" + Name("Chleb"); }
    CString Water() { return "000002000szt 000000019901" "00000000000" + Name("Woda"); }
    CString Juice() { return "000001000szt 000000040001" "00000000000" + Name("Sok"); }
};

TEST_F(ElemisReceipt, WholeReceiptWithPackagingDocumentNumberAndDrawer)
{
    Set("Opakowania zwrotne", "1");
    Set("Drukuj numer dokumentu", "1");
    Set("Otwieranie szuflady", "1");
    TheVariableMap().SetVariable("numer_dokumentu", "FV/12/2026");
    Add("Chleb", 1.5, 3.49, 8, "kg");
    // Rate -2 marks a packaging item: it is kept out of the 30 lines and the total, and sent as 84
    // after the payment.
    Add("Butelka", 3, 0.50, -2);
    // Rate -1 is the exempt rate, and kVatTable names E exempt, so this line carries code 05.
    Add("Ksi\xB9\xBFka \xC0", 1, 30.00, -1);

    PlayOpening();
    Play(Good("30", Bread()));
    // Ŕ (C0 in Windows-1250) travels escaped.
    Play(Good("30", "000001000szt 000000300005" "00000000000" + Name("Ksi\xB9\xBFka \xC0")));
    // The 41 reply supplies the counter 1043, which becomes the returned document number.
    Play(Good("41", "", Done(kClockAndCounter)));
    Play(Good("86", "FV/12/2026"));
    // 1.5 x 3.49 = 5.235 is 5.24; with 30.00 the total is 35.24.
    Play(Good("33", "00000035240" + CString(20, ' ')));
    Play(Good("84", "000003000szt 0000000050" + Name("Butelka")));
    Play(Good("85"));
    Play(Good("82"));

    int32_t number = 0;
    ASSERT_EQ(kResultOk, Print(&number));
    ExpectPlayed();
    EXPECT_EQ(1043, number);
    EXPECT_EQ((std::vector<int32_t>{57665, 57648, 57665}), busy.texts);
    // Frame 19 is the book's 30 frame (nine frames for Check, four for the table and four for
    // bread come first), and its 0xC0 byte goes out as DB DC.
    EXPECT_NE(CString::npos, script.sent.at(19).find("\xDB\xDC"));
}

TEST_F(ElemisReceipt, PackagingIsLeftOutWithoutItsOption)
{
    Add("Chleb", 1.5, 3.49, 8, "kg");
    Add("Butelka", 3, 0.50, -2);
    PlayOpening();
    Play(Good("30", Bread()));
    Play(Good("41", "", Done(kClockAndCounter)));
    // Without the option the bottle is neither sent nor counted, so the total stays 5.24.
    Play(Good("33", "00000005240" + CString(20, ' ')));
    int32_t number = 0;
    ASSERT_EQ(kResultOk, Print(&number));
    ExpectPlayed();
}

TEST_F(ElemisReceipt, FailureOnceOpenCancelsTheReceipt)
{
    AddThree();
    PlayOpening();
    Play(Good("30", Bread()));
    Play(Good("30", Water()));
    // Device error 17 once two lines are in forces a 37 cancel; the error stays 57917 and number
    // is not written.
    Play(Refused("30", Juice(), "17"));
    Play(Good("37"));
    int32_t number = 0;
    EXPECT_EQ(kResultFailure, Print(&number));
    ExpectPlayed();
    EXPECT_EQ(57917, GetLastPrinterError());
    EXPECT_EQ(-1, number);
}

TEST_F(ElemisReceipt, RefusedFirstLineSendsNoCancel)
{
    AddThree();
    PlayOpening();
    // A refusal of the very first line leaves no receipt open, so no cancel follows.
    Play(Refused("30", Bread(), "65"));
    int32_t number = 0;
    EXPECT_EQ(kResultFailure, Print(&number));
    ExpectPlayed();
    EXPECT_EQ(57965, GetLastPrinterError());

    // Its answer lost: the printer may have opened the receipt, so it is cancelled; the
    // printer's refusal of that cancel does not replace the failure.
    Restart();
    AddThree();
    PlayOpening();
    // An Exchange without a reply is a lost answer: the read finds nothing and fails with 57649.
    Play({Status(), Status(), {Sent("30", Bread())}});
    Play(Refused("37", "", "5"));
    EXPECT_EQ(kResultFailure, Print(&number));
    ExpectPlayed();
    EXPECT_EQ(57649, GetLastPrinterError());
}

TEST_F(ElemisReceipt, FailuresBeforeThePaymentCancel)
{
    // The counter's reply lost; then the document number refused.
    AddThree();
    PlayOpening();
    Play(Good("30", Bread()));
    Play(Good("30", Water()));
    Play(Good("30", Juice()));
    // The counter reply is lost after all lines were taken, so the cancel is sent and 57649
    // stands.
    Play({Status(), Status(), {Sent("41")}});
    Play(Good("37"));
    int32_t number = 0;
    EXPECT_EQ(kResultFailure, Print(&number));
    ExpectPlayed();
    EXPECT_EQ(57649, GetLastPrinterError());

    Restart();
    Set("Drukuj numer dokumentu", "1");
    Add("Chleb", 1.5, 3.49, 8, "kg");
    PlayOpening();
    Play(Good("30", Bread()));
    Play(Good("41", "", Done(kClockAndCounter)));
    // After Restart no numer_dokumentu variable is set, so the 86 payload is empty; device error 3
    // gives 57903 and a cancel.
    Play(Refused("86", "", "3"));
    Play(Good("37"));
    EXPECT_EQ(kResultFailure, Print(&number));
    ExpectPlayed();
    EXPECT_EQ(57903, GetLastPrinterError());
}

TEST_F(ElemisReceipt, PaymentOutcomeIsSettledByTheCancel)
{
    struct Case {
        const char* what;
        CString paymentReply;  // empty: lost
        CString cancelReply;
        int32_t result, error;
    } const cases[] = {
        // The answer lost, and the printer has no receipt open: it was closed.
        {"lost, closed", "", DeviceError("05"), kResultOk, 0},
        // The answer lost, and the receipt was still open: cancelled, the failure stands.
        {"lost, open", "", Done(), kResultFailure, 57649},
        {"garbled, open", "\xC0\x01\xC0", Done(), kResultFailure, 57870},
        {"refused", DeviceError("46"), Done(), kResultFailure, 57946},
    };
    for (const Case& c : cases) {
        Restart();
        Add("Chleb", 1.5, 3.49, 8, "kg");
        PlayOpening();
        Play(Good("30", Bread()));
        Play(Good("41", "", Done(kClockAndCounter)));
        Play({Status(), Status(), {Sent("33", "00000005240" + CString(20, ' ')), c.paymentReply}});
        std::vector<Exchange> cancel{Status(), Status(), {Sent("37"), c.cancelReply}};
        // A cancel done gets its trailing status, a refused one none; device error 05 on the
        // cancel means no receipt was open, so the lost payment had closed it and the call
        // succeeds.
        if (c.cancelReply == Done())
            cancel.push_back(Status());
        Play(cancel);
        int32_t number = 0;
        EXPECT_EQ(c.result, Print(&number)) << c.what;
        ExpectPlayed();
        if (c.error != 0) {
            EXPECT_EQ(c.error, GetLastPrinterError()) << c.what;
        }
        // The counter was read before the payment, so every case returns 1043.
        EXPECT_EQ(1043, number) << c.what;
    }
}

TEST_F(ElemisReceipt, PackagingFailureAfterThePaymentIsNoFailure)
{
    Set("Opakowania zwrotne", "1");
    Add("Chleb", 1.5, 3.49, 8, "kg");
    Add("Butelka", 3, 0.50, -2);
    Add("Skrzynka", 1, 10.00, -2);
    PlayOpening();
    Play(Good("30", Bread()));
    Play(Good("41", "", Done(kClockAndCounter)));
    Play(Good("33", "00000005240" + CString(20, ' ')));
    Play(Good("84", "000003000szt 0000000050" + Name("Butelka")));
    // Device error 76 on the second packaging line still lets the 85 follow and the result stay
    // OK, since the payment is done.
    Play(Refused("84", "000001000szt 0000001000" + Name("Skrzynka"), "76"));
    Play(Good("85"));
    int32_t number = 0;
    EXPECT_EQ(kResultOk, Print(&number));
    ExpectPlayed();
    EXPECT_EQ(1043, number);
}

TEST_F(ElemisReceipt, LinesThePrinterCannotTakeAreRefusedBeforeTheReceipt)
{
    // Each case fails after the table read and before any sale line, so no cancel is sent: 57654
    // when the rate or margin maps to no usable letter (G is unused in kVatTable), 57660 when a
    // value has more than ten digits in grosze.
    struct Case {
        const char* what;
        const char* marginLetter;  // nullptr: none configured
        double quantity, price;
        int32_t rate;
        int32_t error;
    } const cases[] = {
        {"rate without a letter", nullptr, 1, 1.00, 7, 57654},
        {"margin without a letter", nullptr, 1, 1.00, -3, 57654},
        {"margin letter not at 0%", "A", 1, 1.00, -3, 57654},
        {"margin letter not in the table", "G", 1, 1.00, -3, 57654},
        {"total beyond ten digits", nullptr, 999999, 99999999.99, 23, 57660},
        {"total just beyond ten digits", nullptr, 2, 50000000.00, 23, 57660},
    };
    // For example 2 x 50000000.00 is 100000000.00, which is 10000000000 grosze, one digit too
    // many.
    for (const Case& c : cases) {
        Restart();
        Set(kMarginKey, c.marginLetter ? c.marginLetter : "");
        Add("Towar", c.quantity, c.price, c.rate);
        PlayOpening();
        int32_t number = 0;
        EXPECT_EQ(kResultFailure, Print(&number)) << c.what;
        ExpectPlayed();
        EXPECT_EQ(c.error, GetLastPrinterError()) << c.what;
    }

    // The margin letter at 0% is used; the biggest total that fits is sent whole.
    Restart();
    // D is at 0% in kVatTable, so the margin item takes code 04; 150.00 + 99999849.99 is
    // 99999999.99, exactly ten digits.
    Set(kMarginKey, "D");
    Add("Obraz", 1, 150.00, -3);
    Add("Towar", 1, 99999849.99, 23);
    PlayOpening();
    Play(Good("30", "000001000szt 000001500004" "00000000000" + Name("Obraz")));
    Play(Good("30", "000001000szt 999998499901" "00000000000" + Name("Towar")));
    Play(Good("41", "", Done(kClockAndCounter)));
    Play(Good("33", "99999999990" + CString(20, ' ')));
    int32_t number = 0;
    EXPECT_EQ(kResultOk, Print(&number));
    ExpectPlayed();
}

}  // namespace
