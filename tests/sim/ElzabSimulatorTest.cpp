// The simulated Elzab on its own, fed bytes as a driver would send them: what it accepts,
// what it refuses and how its status bytes tell why.
#include <gtest/gtest.h>

#include "sim/elzab/ElzabCommandLine.h"
#include "sim/elzab/ElzabSimulator.h"

namespace {

std::string B(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}
std::string Esc(char c) { return std::string("\x1B") + c; }
std::string Long(uint32_t v) { return B({int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF), int(v >> 24)}); }

// 20 | name (28) | '0' | quantity | decimals | unit (4) | price | ESC | group | value
std::string Sale(uint32_t quantity, int decimals, uint32_t price, char group, uint32_t value)
{
    return Esc('\x06') + " " + std::string("Towar") + std::string(23, ' ') + "0" + Long(quantity) +
           static_cast<char>(decimals) + "szt " + Long(price) + "\x1B" + group + Long(value);
}

const std::string kAck = "\x06", kNak = "\x15";

// The replies to the units, sent one after the other.
std::string Feed(ElzabSimulator& sim, const std::vector<std::string>& units)
{
    std::string replies;
    for (const std::string& unit : units)
        replies += sim.Receive(unit);
    return replies;
}

// Begin, option, and the transaction opened on-line.
std::string OpenOnLine(ElzabSimulator& sim) { return Feed(sim, {Esc('C'), "01 A", Esc('t'), "0", Esc('!')}); }

std::string Status(ElzabSimulator& sim) { return Feed(sim, {Esc('T'), Esc('U')}); }

TEST(ElzabSimulator, ReceiptOnLineAndOffLine)
{
    ElzabSimulator sim;
    EXPECT_EQ(kAck + kAck + kAck, OpenOnLine(sim));
    EXPECT_EQ("", sim.Receive(Sale(15, 1, 333, 'A', 500)));
    EXPECT_EQ("", sim.Receive(Esc('\x07') + Long(500)));
    EXPECT_EQ(kAck + B({0}) + kAck + B({0}), Status(sim));
    EXPECT_EQ(kAck, sim.Receive(Esc('$')));
    EXPECT_EQ(kAck + B({1, 0}), sim.Receive(Esc('f')));

    // Off-line: the total first, in pieces as the line brings it.
    sim.Receive(Esc('C') + "01 A" + Esc('t') + "0");
    EXPECT_EQ("", sim.Receive(Esc(' ') + B({0xF4})));
    EXPECT_EQ(kAck, sim.Receive(B({1, 0, 0})));
    sim.Receive(Sale(1, 0, 250, 'B', 250));
    sim.Receive(Sale(1, 0, 250, 'B', 250));
    sim.Receive(Esc('\x07'));
    EXPECT_EQ(kAck, sim.Receive(Esc('$')));
    EXPECT_EQ(2, sim.State().receiptNumber);
    EXPECT_EQ(1000, sim.State().dailyTotal);
}

TEST(ElzabSimulator, RefusalsAndTheirStatus)
{
    struct Case {
        const char* what;
        std::function<std::string(ElzabSimulator&)> send;
        std::string reply;
        int status1, status2;
    } const cases[] = {
        {"unknown command", [](ElzabSimulator& s) { return s.Receive(Esc('z')); }, kNak, 0, 0},
        {"option before begin", [](ElzabSimulator& s) { return s.Receive(Esc('t')); }, kNak, 0, 0},
        {"end without lines", [](ElzabSimulator& s) { return OpenOnLine(s) + Feed(s, {Esc('$')}); },
         kAck + kAck + kAck + kNak, 0, 0},
        {"line outside a receipt", [](ElzabSimulator& s) { return s.Receive(Sale(1, 0, 100, 'A', 100)); }, "", 0,
         0x10},
        {"value not price times quantity",
         [](ElzabSimulator& s) { return OpenOnLine(s) + Feed(s, {Sale(15, 1, 333, 'A', 499)}); }, kAck + kAck + kAck,
         0, 0x10},
        {"group not in use", [](ElzabSimulator& s) { return OpenOnLine(s) + Feed(s, {Sale(1, 0, 100, '\x06', 100)}); },
         kAck + kAck + kAck, 0, 0x10},
        // Found by fuzzing: the decimals byte scaled by 10^255, the fields' product past 64 bits.
        {"decimals beyond four", [](ElzabSimulator& s) { return OpenOnLine(s) + Feed(s, {Sale(1, 255, 100, 'A', 100)}); },
         kAck + kAck + kAck, 0, 0x10},
        {"price times quantity beyond 64 bits",
         [](ElzabSimulator& s) { return OpenOnLine(s) + Feed(s, {Sale(0xFFFFFFFF, 0, 0xFFFFFFFF, 'A', 1)}); },
         kAck + kAck + kAck, 0, 0x10},
        {"on-line total that does not add up",
         [](ElzabSimulator& s) {
             return OpenOnLine(s) + Feed(s, {Sale(1, 0, 100, 'A', 100), Esc('\x07') + Long(101)});
         },
         kAck + kAck + kAck, 0, 0x10},
        {"cancel with nothing open", [](ElzabSimulator& s) { return s.Receive(Esc('#')); }, kNak, 0, 0},
    };
    for (const Case& c : cases) {
        ElzabSimulator sim;
        EXPECT_EQ(c.reply, c.send(sim)) << c.what;
        EXPECT_EQ(kAck + B({c.status1}) + kAck + B({c.status2}), Status(sim)) << c.what;
        // Read once, the reason is gone.
        EXPECT_EQ(kAck + B({0}) + kAck + B({0}), Status(sim)) << c.what;
    }
}

TEST(ElzabSimulator, ConditionsAndQueries)
{
    ElzabSimOptions options;
    options.displayPresent = false;
    options.paperOut = true;
    options.staleDailyReport = true;
    options.basicTable = true;
    options.busyPolls = 1;
    options.rates[1] = 700;
    ElzabSimulator sim(options);
    EXPECT_EQ(B({0}), sim.Receive(Esc('\x96')));
    EXPECT_EQ(kNak, sim.Receive(Esc('R')));
    EXPECT_EQ(kNak, sim.Receive(Esc('C')));
    EXPECT_EQ(kNak, sim.Receive(Esc('%')));
    EXPECT_EQ(kAck + B({0x48}) + kAck + B({0x02}), Status(sim));
    EXPECT_EQ(B({1}), sim.Receive(Esc('\x95')));
    EXPECT_EQ(B({0}), sim.Receive(Esc('\x95')));
    EXPECT_EQ(kAck + B({2}), sim.Receive(Esc('\xFF')));
    EXPECT_EQ(kAck + B({23, 7, 5, 0}), sim.Receive(Esc('p')));
    EXPECT_EQ(kNak, sim.Receive(Esc('\xD0')));
    sim.SetPaperOut(false);
    EXPECT_EQ(kAck, sim.Receive(Esc('%')));  // the report clears the stale flag
    EXPECT_EQ(kAck + B({0}), sim.Receive(Esc('T')));
}

TEST(ElzabSimulator, ClockMovesAnHourAtMost)
{
    ElzabSimOptions options;
    options.hostNow = [] { return int64_t{1000000}; };
    ElzabSimulator sim(options);
    struct Case {
        std::string move;
        int64_t offset;
    } const cases[] = {
        {B({1, 4, 5}), 45 * 60}, {B({0, 0, 7}), 38 * 60}, {B({1, 6, 1}), 38 * 60}, {B({2, 0, 1}), 38 * 60},
        {B({0, 6, 0}), -22 * 60},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kAck, sim.Receive(Esc('6')));
        sim.Receive(c.move);
        EXPECT_EQ(c.offset, sim.State().clockOffset);
    }
    EXPECT_EQ(1000000 - 22 * 60, sim.PrinterTime());
}

TEST(ElzabSimulator, NoiseAndTheLog)
{
    ElzabSimulator sim;
    EXPECT_EQ(kAck, sim.Receive("xyz" + Esc('W')));
    ASSERT_EQ(3u, sim.LogEntries().size());
    EXPECT_EQ("xyz", sim.LogEntries()[0].bytes);
    EXPECT_EQ("> xyz\n> <1B>W\n< <06>\n", sim.LogText());
    EXPECT_EQ(1, sim.State().drawerOpened);
}

// The 18 Polish letters as the printer reads them (code page 852), in the order
// ą ć ę ł ń ó ś ź ż Ą Ć Ę Ł Ń Ó Ś Ź Ż, and as the roll keeps them (Windows-1250).
TEST(ElzabSimulator, PolishLettersOfThePrinter)
{
    const std::string latin2 = "\xA5\x86\xA9\x88\xE4\xA2\x98\xAB\xBE\xA4\x8F\xA8\x9D\xE3\xE0\x97\x8D\xBD";
    const std::string cp1250 = "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF";
    EXPECT_EQ(cp1250, ElzabLatin2ToCp1250(latin2));
    EXPECT_EQ("Abc 123", ElzabLatin2ToCp1250("Abc 123"));
}

TEST(ElzabSimulator, CommandLine)
{
    ElzabSimOptions options;
    std::string error;
    EXPECT_TRUE(ParseElzabRates("A=22,F=5.5,D=-", &options, &error));
    EXPECT_EQ(2200, options.rates[0]);
    EXPECT_EQ(550, options.rates[4]);
    EXPECT_EQ(kElzabUnusedRate, options.rates[3]);
    for (const char* bad : {"E=5", "A=100", "A=5.555", "A", "A=x"})
        EXPECT_FALSE(ParseElzabRates(bad, &options, &error)) << bad;

    ElzabSimulator sim;
    for (const char* good : {"silence:2", "error:C:1:0800", "error:24:2:0002", "garbage", "garbage:FF", "disconnect:3",
                             "lose-byte", "reply:q:1:4142", "paper-out:2"})
        EXPECT_TRUE(ApplyElzabFault(good, sim, &error)) << good;
    for (const char* bad : {"silence:x", "error:C:0:0800", "error:CC:1:08", "reply:q:1:4", "paper-out:0", "boom"})
        EXPECT_FALSE(ApplyElzabFault(bad, sim, &error)) << bad;
}

TEST(ElzabSimulator, Faults)
{
    ElzabSimulator sim;
    ASSERT_TRUE(ApplyElzabFault("error:W:2:0002", sim, nullptr));
    EXPECT_EQ(kAck, sim.Receive(Esc('W')));
    EXPECT_EQ(kNak, sim.Receive(Esc('W')));
    EXPECT_EQ(kAck + B({0}) + kAck + B({2}), Status(sim));
    ASSERT_TRUE(ApplyElzabFault("garbage:AA", sim, nullptr));
    ASSERT_TRUE(ApplyElzabFault("lose-byte", sim, nullptr));
    EXPECT_EQ(B({0xAA}) + kAck + B({0}), sim.Receive(Esc('f')));  // the number's high byte lost
    ASSERT_TRUE(ApplyElzabFault("silence:1", sim, nullptr));
    EXPECT_EQ("", sim.Receive(Esc('W')));
    EXPECT_EQ(kAck, sim.Receive(Esc('W')));
    ASSERT_TRUE(ApplyElzabFault("disconnect:2", sim, nullptr));
    EXPECT_EQ(kAck, sim.Receive(Esc('W')));
    EXPECT_EQ("", sim.Receive(Esc('W')));
    EXPECT_EQ("", sim.Receive(Esc('W')));
    // Opened: the first, the one after the silence, and both before the cable went (the
    // second of them without an answer); not the refused, the swallowed or the last.
    EXPECT_EQ(4, sim.State().drawerOpened);
}

}  // namespace
