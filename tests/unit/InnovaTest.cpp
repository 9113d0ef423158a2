/*
 * Tests for the CInnova model on top of the PosnetTest fixture. The tests cover its own
 * device-error numbers beside those of CPosnet, the error reached through the printer's error
 * query, and how the cashier code is built and then used to close a receipt. They also check that
 * no header or footer line keys appear among the settings it reads or saves.
 */
#include <algorithm>

#include "PosnetFixture.h"
#include "drivers/posnet/CInnova.h"

namespace {

class Innova : public PosnetTest {
protected:
    // Each test in this suite drives the model that UseModel registers under "Innova Profit".
    Innova() { UseModel<CInnova>("Innova Profit"); }
};

TEST_F(Innova, DeviceErrorsAboveFiftyOneHaveTheirOwnMessages)
{
    // Each code is mapped first by the Innova printer and then by a plain CPosnet, and the shared
    // last error is read after each mapping. Codes 52, 255, 40, 51 and 0 give the same number in
    // both columns. The other rows differ between the two drivers.
    struct Case {
        int code;
        int32_t innova, posnet;
    } const cases[] = {
        {82, 57865, 57854}, {83, 57866, 57855}, {84, 57867, 57686}, {93, 57868, 57859}, {90, 57686, 57856},
        {98, 57686, 57864}, {52, 57686, 57686}, {255, 57686, 57686}, {40, 57773, 57773}, {51, 57853, 57853},
        {0, 57733, 57733},
    };
    Printer();
    CPosnet posnet("Posnet");
    for (const Case& c : cases) {
        Printer().MapDeviceError(static_cast<uint8_t>(c.code));
        EXPECT_EQ(c.innova, GetLastPrinterError()) << c.code;
        posnet.MapDeviceError(static_cast<uint8_t>(c.code));
        EXPECT_EQ(c.posnet, GetLastPrinterError()) << c.code;
    }
}

// The code the printer names in its error query reaches the Innova table.
TEST_F(Innova, ErrorQueryGivesTheInnovaText)
{
    // The script plays the framed query, a status reply marking failure, and then an error query
    // answered with code 82. The last error must be 57865, which is the number the mapping table
    // above gives for 82.
    Play({{Framed("1#e")}, {kEnqSent, kStatusFailed}, {Unchecked("#s"), ErrorReply(82)}});
    EXPECT_EQ(kResultFailure, Printer().CheckPrinter());
    ExpectPlayed();
    EXPECT_EQ(57865, GetLastPrinterError());
    EXPECT_EQ("Rabat ju\xBF wys\xB3" "any. (82)", LastErrorText());
}

TEST_F(Innova, CashierCodeIsTwoTillCharactersAndOneCashierCharacter)
{
    // The till number is cut to two characters and the cashier symbol to one, and empty parts
    // become blanks. For example, "123" with "XY" gives "12X", and an empty till with "K" gives "
    // K".
    struct Case {
        const char* till;
        const char* cashier;
        const char* code;
    } const cases[] = {
        {"7", "B", "7 B"}, {"12", "", "12 "}, {"123", "XY", "12X"}, {"", "", "   "}, {"", "K", "  K"},
    };
    for (const Case& c : cases) {
        // Each case sets its till and cashier values only after Restart().
        Restart();
        Set("Numer kasy", c.till);
        Set("Symbol kasjera", c.cashier);
        EXPECT_EQ(c.code, Printer().BuildCashierCode()) << c.till << "/" << c.cashier;
    }

    // And it is the code the receipt closes with.
    Restart();
    Set("Numer kasy", "123");
    Set("Symbol kasjera", "XY");
    Add("Piwo", 1, 3.00, 23);
    Play(Opening());
    Play(Good("1;0$h"));
    Play(Good("1$lPiwo\r1\rA/3.00/3.00/"));
    // The closing frame carries "12X" right after "$e", which is the same code the table case
    // built from "123" and "XY".
    Play(Good("1;0;0$e12X\r0/3.00/"));
    Play(NumberQuery(2));
    int32_t number = 0;
    EXPECT_EQ(kResultOk, Print(&number));
    ExpectPlayed();
}

TEST_F(Innova, NoHeaderOrFooterLineKeys)
{
    for (int n = 1; n <= 3; ++n) {
        Set("Linia naglowka nr " + std::to_string(n), "Sklep");
        Set("Linia stopki nr " + std::to_string(n), "Dzi\xEAkujemy");
    }
    Printer();
    FakeStore saved;
    EXPECT_EQ(kResultOk, Printer().SaveSetup(&saved));
    // rfind(..., 0) == 0 is true only when the key begins with "Linia".
    const auto isLineKey = [](const CString& key) { return key.rfind("Linia", 0) == 0; };
    const std::vector<CString> read = store.KeysRead(Section());
    const std::vector<CString> written = saved.KeysWritten(Section());
    // The lists must be non-empty, because none_of would pass trivially on an empty list.
    EXPECT_FALSE(read.empty());
    EXPECT_FALSE(written.empty());
    EXPECT_TRUE(std::none_of(read.begin(), read.end(), isLineKey));
    EXPECT_TRUE(std::none_of(written.begin(), written.end(), isLineKey));
}

}  // namespace
