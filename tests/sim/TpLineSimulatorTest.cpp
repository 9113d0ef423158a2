// The simulated TP Line printer on its own, fed raw bytes: framing and its noise, the check,
// and the refusals a real printer makes.
#include <gtest/gtest.h>

#include "core/DateTime.h"
#include "drivers/tpline/TpLineCodec.h"
#include "sim/tpline/TpLineCommandLine.h"
#include "sim/tpline/TpLineSimulator.h"

namespace {

// Packs the last two decimal digits of v into one byte, tens in the high nibble: 37 gives 0x37,
// and 2024 gives 0x24.
char Bcd(int v) { return static_cast<char>(((v / 10 % 10) << 4) | (v % 10)); }

// An answer of STX, the status byte and ETX; every accepted frame in these tests draws Status(0).
std::string Status(int status) { return std::string{'\x02', static_cast<char>(status), '\x03'}; }
std::string Frame(uint8_t code, const std::string& data = std::string()) { return BuildTpLineFrame(code, data); }

// Quantity 1, the price's ten digits, a group and a name.
std::string Item(const std::string& price, char group, const std::string& name = "Chleb")
{
    // After the five quantity bytes and the price come the group, a zero byte, the name's length
    // in BCD and the name. This length is why a name byte equal to ESC can be read as data; it
    // limits names to 99 bytes.
    return std::string("\x00\x00\x10\x00\x00", 5) + price +
           std::string{group, '\0', Bcd(static_cast<int>(name.size()))} + name;
}
// 3.50 as ten BCD digits.
const std::string kPrice350("\x00\x00\x00\x03\x50", 5);

int64_t Moment() { return 1709807400; }  // 2024-03-07 10:30:00 UTC

// The set-clock data for the local time of a moment.
std::string ClockData(int64_t moment)
{
    // Local hour and minute in BCD, then a zero byte: 10:30 gives 0x10 0x30 0x00.
    const DateTime t = FromTimeValue(moment);
    return std::string{Bcd(t.hour), Bcd(t.minute), '\0'};
}

TpLineSimOptions Options()
{
    TpLineSimOptions options;
    // The simulator's host clock stands still at Moment, so clock-shift limits are measured from
    // it.
    options.hostNow = &Moment;
    return options;
}

TEST(TpLineSimulator, PolishLettersOfThePrinterInWindows1250)
{
    // ą ć ę ł ń ó ś ż ź Ą Ć Ę Ł Ń Ó Ś Ż Ź, as the printer has them and as Windows does.
    const std::string mazovia = "\x86\x8D\x91\x92\xA4\xA2\x9E\xA6\xA7\x8F\x95\x90\x9C\xA5\xA3\x98\xA0\xA1";
    const std::string windows = "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\xBF\x9F\xA5\xC6\xCA\xA3\xD1\xD3\x8C\xAF\x8F";
    EXPECT_EQ(windows, SimWindowsText(mazovia));
    // Plain ASCII passes through unchanged.
    EXPECT_EQ("Abc 1,5", SimWindowsText("Abc 1,5"));
}

TEST(TpLineSimulator, FramesInPiecesAfterNoiseAndWithABadCheck)
{
    TpLineSimulator sim(Options());
    const std::string frame = Frame(0x13);
    // A noise byte and a stray ESC 'A' come before the frame's first two bytes; nothing is
    // answered until the rest arrives.
    EXPECT_EQ("", sim.Receive("\x55\x1B"
                              "A" +
                              frame.substr(0, 2)));
    EXPECT_EQ(Status(0), sim.Receive(frame.substr(2)));
    std::string bad = Frame(0x17, "\x05");
    // A spoiled check draws status 3, and the frame leaves the cashier at 0.
    bad.back() = '\x81';
    EXPECT_EQ(Status(3), sim.Receive(bad));
    EXPECT_EQ(0, sim.State().cashier);
    // An item record says its own length: a name byte equal to ESC is data, not a frame.
    sim.Receive(Frame(0x30));
    EXPECT_EQ(Status(0), sim.Receive(Frame(0x09, Item(kPrice350, 1,
                                                      "A\x1B"
                                                      "C"))));
    EXPECT_EQ(1u, sim.State().receipt.lines.size());
}

// Each case gets a fresh simulator. Every frame in before must be answered 0, and then the last
// frame must draw its status.
TEST(TpLineSimulator, RefusalsOfARealPrinter)
{
    struct Case {
        const char* what;
        std::vector<std::string> before;  // frames first, each answered with 0
        std::string frame;
        int status;
    } const cases[] = {
        {"unknown command", {}, Frame(0x99), 1},
        {"item without a receipt", {}, Frame(0x09, Item(kPrice350, 1)), 4},
        {"closing without a line", {Frame(0x30)}, Frame(0x36), 4},
        {"cancel without a receipt", {}, Frame(0x38), 4},
        {"second opening", {Frame(0x30)}, Frame(0x30), 4},
        {"discount without a line", {Frame(0x30)}, Frame(0x33, std::string("\0\0\0\x01\0", 5)), 4},
        {"group not in the table", {Frame(0x30)}, Frame(0x09, Item(kPrice350, 5)), 19},
        {"price of no BCD", {Frame(0x30)}, Frame(0x09, Item(std::string("\0\0\0\x0A\0", 5), 1)), 2},
        {"amount too large",
         {Frame(0x30)},
         Frame(0x09, std::string("\x00\x00\x20\x00\x00", 5) + std::string("\x99\x99\x99\x99\x99\x01\x00\x01X", 9)),
         5},
        {"discount over the line",
         {Frame(0x30), Frame(0x09, Item(kPrice350, 1))},
         Frame(0x33, std::string("\0\0\0\x03\x50", 5)),
         5},
        {"clock shift of 31 minutes", {}, Frame(0x11, ClockData(Moment() + 31 * 60)), 6},
        {"clock shift of 30 minutes back", {Frame(0x30)}, Frame(0x11, ClockData(Moment() - 30 * 60)), 4},
        {"clock hour 24", {}, Frame(0x11, std::string("\x24\x00\x00", 3)), 2},
        {"header line 6", {}, Frame(0x12, "\x06\x01\x01X"), 2},
        {"report date 31-13", {}, Frame(0x41, "\x01\x01\x24\x31\x13\x24"), 22},
        {"report dates reversed", {}, Frame(0x41, "\x02\x01\x24\x01\x01\x24"), 22},
        {"display line 3", {}, Frame(0x82, "\x03" + std::string(20, ' ')), 2},
        {"rate record 2 of 1", {}, Frame(0x59, "\x02"), 2},
    };
    for (const Case& c : cases) {
        TpLineSimulator sim(Options());
        for (const std::string& frame : c.before)
            ASSERT_EQ(Status(0), sim.Receive(frame)) << c.what;
        EXPECT_EQ(Status(c.status), sim.Receive(c.frame)) << c.what;
    }
}

TEST(TpLineSimulator, TheTwoHundredFiftySixthLineIsRefused)
{
    TpLineSimulator sim(Options());
    sim.Receive(Frame(0x30));
    // 255 lines of price 0.01 are accepted; the next one draws 30.
    for (int i = 0; i < 255; ++i)
        ASSERT_EQ(Status(0), sim.Receive(Frame(0x09, Item(std::string("\0\0\0\0\x01", 5), 1)))) << i;
    EXPECT_EQ(Status(30), sim.Receive(Frame(0x09, Item(std::string("\0\0\0\0\x01", 5), 1))));
}

TEST(TpLineSimulator, ClockRatesIdentificationAndNumber)
{
    TpLineSimulator sim(Options());
    const DateTime now = FromTimeValue(Moment());
    const std::string clock{Bcd(now.day),  Bcd(now.month),  Bcd(now.year % 100), '\0',
                            Bcd(now.hour), Bcd(now.minute), Bcd(now.second)};
    // The clock answer is day, month, year, a zero byte, hour, minute and second, all in BCD.
    EXPECT_EQ(Status(0) + "\x02" + clock + "\x03", sim.Receive(Frame(0x53)));
    // The rate record number comes back as a second STX-byte-ETX: 1 here, and 0 with the built-in
    // rates below.
    EXPECT_EQ(Status(0) + Status(1), sim.Receive(Frame(0x58)));
    EXPECT_EQ(Status(0) + "\x02" + std::string("\x01\x01\x24\x23\x08\x05\x00\xFF\xFF\x00", 10) + "\x03",
              sim.Receive(Frame(0x59, "\x01")));
    EXPECT_EQ(Status(0) + "\x02" + std::string("TP MINI S1\x01\x02\0", 13) + "\x03", sim.Receive(Frame(0x55)));
    const std::string number = sim.Receive(Frame(0x57));
    // Only the length of the number answer is checked: the status plus 26 bytes.
    EXPECT_EQ(Status(0).size() + 26, number.size());

    TpLineSimOptions builtIn = Options();
    std::string error;
    ASSERT_TRUE(ParseTpLineRates("builtin", &builtIn, &error));
    TpLineSimulator record0(builtIn);
    EXPECT_EQ(Status(0) + Status(0), record0.Receive(Frame(0x58)));
}

TEST(TpLineSimulator, ConditionsAndFaultsFromTheCommandLine)
{
    TpLineSimulator sim(Options());
    std::string error;
    // All the faults act on this one simulator in turn, and each is used up before the next is
    // applied.
    ASSERT_TRUE(ApplyTpLineFault("paper-out", sim, &error));
    EXPECT_EQ(Status(32), sim.Receive(Frame(0x30)));
    EXPECT_EQ(Status(0), sim.Receive(Frame(0x13)));  // asking needs no paper
    // The first 0x13 after this passes and the following one is refused with 42.
    ASSERT_TRUE(ApplyTpLineFault("error:13:2:42", sim, &error));
    EXPECT_EQ(Status(0), sim.Receive(Frame(0x13)));
    EXPECT_EQ(Status(42), sim.Receive(Frame(0x13)));
    // The next 0x13 answer is replaced by the hex bytes given.
    ASSERT_TRUE(ApplyTpLineFault("reply:13:1:0203", sim, &error));
    EXPECT_EQ("\x02\x03", sim.Receive(Frame(0x13)));
    ASSERT_TRUE(ApplyTpLineFault("lose-byte", sim, &error));
    // Here the answer's last byte is lost.
    EXPECT_EQ(Status(0).substr(0, 2), sim.Receive(Frame(0x13)));
    ASSERT_TRUE(ApplyTpLineFault("garbage:AA", sim, &error));
    // The byte given is sent ahead of the answer.
    EXPECT_EQ("\xAA" + Status(0), sim.Receive(Frame(0x13)));
    ASSERT_TRUE(ApplyTpLineFault("silence:1", sim, &error));
    // Only one answer is muted, and the next one is answered again.
    EXPECT_EQ("", sim.Receive(Frame(0x13)));
    EXPECT_EQ(Status(0), sim.Receive(Frame(0x13)));
    ASSERT_TRUE(ApplyTpLineFault("disconnect:1", sim, &error));
    EXPECT_EQ("", sim.Receive(Frame(0x83)));
    EXPECT_EQ(1, sim.State().drawerOpenings);  // carried out, its answer lost
    // After the disconnect nothing is answered at all.
    EXPECT_EQ("", sim.Receive(Frame(0x13)));
    // Each malformed string is refused and quoted in the error: a one-digit code, occurrence 0,
    // status 0, odd-length hex, a non-number and an unknown name.
    for (const char* wrong : {"error:9:1:5", "error:09:0:5", "error:09:1:0", "reply:09:1:ABC", "silence:x", "cut"}) {
        EXPECT_FALSE(ApplyTpLineFault(wrong, sim, &error)) << wrong;
        EXPECT_NE(std::string::npos, error.find(wrong)) << error;
    }
    TpLineSimOptions options;
    // A rate of 100 and letter G are refused, while "-" marks a letter as unused.
    EXPECT_FALSE(ParseTpLineRates("A=100", &options, &error));
    EXPECT_FALSE(ParseTpLineRates("G=5", &options, &error));
    ASSERT_TRUE(ParseTpLineRates("A=22,B=-", &options, &error));
    EXPECT_EQ(22, options.rates[0]);
    EXPECT_EQ(kTpLineSimUnused, options.rates[1]);
}

}  // namespace
