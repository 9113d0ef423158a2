// The simulated Elemis GIGA on its own: frames in, frames out, the paper, the refusals.
#include <gtest/gtest.h>

#include "drivers/elemis/ElemisCodec.h"
#include "sim/elemis/ElemisCommandLine.h"
#include "sim/elemis/ElemisSimulator.h"
#include "tests/unit/ElemisFixture.h"

namespace {

// Sign-on payload for "98"; its leading four characters are what "99" repeats to confirm, and
// Refusals shows a different code being refused.
const std::string kSignOn = "7305Ala";
// Sales-line payload: the receipt test prints it as "1.500 kg x 3.49" and a value of 5.24, since
// 1.5 × 3.49 = 5.235. Refusals damages its fields one at a time.
const std::string kBread = "000001500kg  000000034902" "00000000000" "Chleb";
// Prints as 3.98, since 2 × 1.99. Together with bread that makes 9.22, the total that
// Payment("0000000922") must match.
const std::string kWater = "000002000szt 000000019901" "00000000000" "Woda";

// A reply's code and payload; the bytes themselves when they are no frame.
std::string ReplyText(const std::string& bytes)
{
    ElemisReply reply;
    // Non-frame bytes are shown through Visible, which lets the fault cases expect raw text such
    // as "<C0><C0>" for a replaced reply.
    return ParseElemisFrame(bytes, &reply) ? reply.code + reply.payload : Visible(bytes);
}

int64_t FixedMoment() { return ToTimeValue(DateTime{2024, 3, 7, 10, 30, 0}); }

class ElemisSim : public ::testing::Test {
protected:
    // Each TEST_F gets a new simulator, and the fixed host moment keeps the "41" replies identical
    // from run to run.
    ElemisSim() : sim(Options()) {}
    static ElemisSimOptions Options()
    {
        ElemisSimOptions options;
        options.hostNow = &FixedMoment;
        return options;
    }
    // One command's reply as code and payload; "" when nothing came back.
    std::string Ask(const std::string& code, const std::string& payload = std::string())
    {
        ElemisReply reply;
        // Every command goes out with sequence 3, and the parsed reply must echo it.
        const std::string bytes = sim.Receive(BuildElemisFrame(3, code, payload));
        // An empty reply means silence; it returns before parsing, so callers can expect ""
        // directly.
        if (bytes.empty())
            return "";
        EXPECT_TRUE(ParseElemisFrame(bytes, &reply)) << Visible(bytes);
        EXPECT_EQ(3, reply.sequence);
        return reply.code + reply.payload;
    }
    void SignOn()
    {
        // Both steps are required: Refusals shows "99" refused before "98", and a sale refused
        // before the sign-on.
        ASSERT_EQ("O0", Ask("98", kSignOn));
        ASSERT_EQ("O0", Ask("99", "7305"));
    }
    std::string Payment(const char* total) { return std::string(total) + "0" + std::string(20, ' '); }

    ElemisSimulator sim;
};

TEST_F(ElemisSim, ReceiptOnThePaper)
{
    SignOn();
    EXPECT_EQ("O0", Ask("30", kBread));
    EXPECT_EQ("O0", Ask("30", kWater));
    // The "41" reply is the same before and after the payment, so closing the receipt does not
    // move the number it reports.
    EXPECT_EQ("O007032024103000001042", Ask("41"));
    EXPECT_EQ("O0", Ask("86", "FV/1"));
    // Closing steps such as "33", "85" and a successful "37" answer "P0" rather than "O0".
    EXPECT_EQ("P0", Ask("33", Payment("0000000922")));
    EXPECT_EQ("O007032024103000001042", Ask("41"));
    EXPECT_EQ("O0", Ask("84", "000002000szt 0000000050Butelka"));
    EXPECT_EQ("P0", Ask("85"));
    const std::string roll = sim.RollText();
    for (const char* text : {"PARAGON FISKALNY", "Chleb", "1.500 kg x 3.49", "5.24 B", "3.98 A", "FV/1",
                             "SUMA PLN", "9.22", "NR PARAGONU 1042", "OPAKOWANIA ZWROTNE", "RAZEM OPAKOWANIA"})
        EXPECT_NE(std::string::npos, roll.find(text)) << text << "\n" << roll;
    const ElemisDeviceState state = sim.State();
    EXPECT_FALSE(state.receiptOpen);
    EXPECT_FALSE(state.packagingOpen);
    // 922 is 524 + 398; the packaging line (2 × 0.50) is not added to the daily total.
    EXPECT_EQ(922, state.dailyTotal);
}

TEST_F(ElemisSim, Refusals)
{
    struct Step {
        const char* code;
        std::string payload;
        const char* reply;
    };
    const std::vector<Step> steps = {
        {"30", kBread, "E065"},                        // before the sign-on
        {"99", "7305", "E005"},                        // confirmation first
        {"98", "1111Ala", "E065"},                     // wrong code
        {"98", kSignOn, "O0"},
        {"99", "7305", "O0"},
        {"33", Payment("0000000000"), "E005"},         // no receipt open
        {"30", "0000015x0kg  000000034902" "00000000000" "Chleb", "E016"},
        {"30", "000000000kg  000000034902" "00000000000" "Chleb", "E017"},
        {"30", "000001500kg  00000003x902" "00000000000" "Chleb", "E018"},
        {"30", "000001500kg  000000034906" "00000000000" "Chleb", "E069"},  // F unused
        {"30", "000001500kg  000000034902" "00000000000", "E003"},          // no name
        {"30", kBread + std::string(28, 'x'), "E002"},
        {"30", kBread, "O0"},
        {"33", Payment("0000000523"), "E046"},         // not the items' total
        {"20", "", "E005"},                            // a report inside a receipt
        {"84", "000002000szt 0000000050Butelka", "E005"},
        {"37", "", "P0"},
        {"37", "", "E005"},
        {"85", "", "E005"},
        {"86", "FV", "E005"},
        {"XY", "", "E001"},
        {"22", "01032024010220241", "E033"},           // from after to
        {"22", "32032024010420241", "E039"},
        {"22", "0103202401042024x", "E036"},
        {"01", "60Za daleko", "E010"},
        {"01", "10Sklep", "O0"},
        {"04", "2530xx", "E012"},
        {"04", "253000", "E013"},
        {"04", "113001", "E073"},                      // an hour and a second
        {"04", "113000", "O0"},
        {"04", "103000", "O0"},
        {"04", "093000", "O0"},
    };
    // All steps run in order on one simulator, so each expected reply depends on the state the
    // earlier steps left. Once the bread line is accepted a receipt is open, which is why "20" and
    // "84" are refused. After that, the first "37" closes the receipt and the second finds nothing
    // to close.
    for (const Step& s : steps)
        EXPECT_EQ(s.reply, Ask(s.code, s.payload)) << s.code << " " << s.payload;
    // A bad check is answered with error 04, and the frame is not carried out.
    std::string frame = BuildElemisFrame(4, "82", "");
    // Flipping the low bit of the byte before the last one spoils the check without changing the
    // frame's length.
    frame[frame.size() - 2] ^= 1;
    ElemisReply reply;
    ASSERT_TRUE(ParseElemisFrame(sim.Receive(frame), &reply));
    EXPECT_EQ("E004", reply.code + reply.payload);
    EXPECT_EQ(0, sim.State().drawerOpenings);
}

TEST_F(ElemisSim, FiftyLinesAtMost)
{
    SignOn();
    // Fifty lines are accepted; the fifty-first is refused, and the line count stays at 50.
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ("O0", Ask("30", kBread)) << i;
    EXPECT_EQ("E050", Ask("30", kBread));
    EXPECT_EQ(50, sim.State().lines);
}

TEST_F(ElemisSim, EscapedBytesBothWaysAndSplitFrames)
{
    SignOn();
    // Ŕ (C0) in a name arrives escaped and is printed as itself.
    const std::string frame = BuildElemisFrame(5, "30", kBread + "\xC0");
    // The 0xC0 inside the name must appear escaped as DB DC in the built frame.
    ASSERT_NE(std::string::npos, frame.find("\xDB\xDC"));
    std::string reply;
    // A leading noise byte, then the frame fed byte by byte, checks resynchronisation and
    // reassembly. The replies are concatenated because any one call may return nothing.
    for (char c : "\x80" + frame)  // noise first, then a byte at a time
        reply += sim.Receive(std::string(1, c));
    EXPECT_EQ(Visible(BuildElemisFrame(5, "O0", "")), Visible(reply));
    EXPECT_NE(std::string::npos, sim.RollText().find("Chleb\xC5\x94"));  // UTF-8 Ŕ
    // A check byte of 0xC0 is not escaped: the frame ends on two delimiters, and is taken.
    ASSERT_EQ("P0", Ask("37"));
    const std::string header = FrameCheckedC0(6, "01", "10Sklep ");
    reply.clear();
    for (char c : header)
        reply += sim.Receive(std::string(1, c));
    EXPECT_EQ(Visible(BuildElemisFrame(6, "O0", "")), Visible(reply)) << Visible(header);
    // A reply payload escapes what it must.
    EXPECT_EQ(Visible(std::string("\xC0\x01\xAA\x55" "E0" "\xDB\xDC\xDB\xDD", 10)),
              Visible(ElemisReplyFrame(1, "E0", "\xC0\xDB").substr(0, 10)));
}

TEST_F(ElemisSim, FaultsFromTheCommandLine)
{
    struct Case {
        const char* fault;
        std::vector<std::string> replies;  // to "47" five times
    } const cases[] = {
        {"silence:2", {"", "", "O0", "O0", "O0"}},
        {"silence", {"", "", "", "", ""}},
        {"error:47:2:9", {"O0", "E009", "O0", "O0", "O0"}},
        {"reply:47:1:C0C0", {"<C0><C0>", "O0", "O0", "O0", "O0"}},
        {"disconnect:2", {"O0", "", "", "", ""}},
        {"busy:2", {"E009", "E009", "O0", "O0", "O0"}},
        {"paper-out", {"E008", "E008", "E008", "E008", "E008"}},
    };
    // A fresh simulator per case, so one fault spec never affects the next.
    for (const Case& c : cases) {
        ElemisSimulator fresh(Options());
        std::string error;
        ASSERT_TRUE(ApplyElemisFault(c.fault, fresh, &error)) << error;
        for (const std::string& expected : c.replies)
            EXPECT_EQ(expected, ReplyText(fresh.Receive(BuildElemisFrame(1, "47", "")))) << c.fault;
    }
    ElemisSimulator fresh(Options());
    std::string error;
    ASSERT_TRUE(ApplyElemisFault("garbage", fresh, &error));
    // The reply must begin with the noise bytes, then the frame delimiter.
    EXPECT_EQ(0u, fresh.Receive(BuildElemisFrame(1, "47", "")).find("\x80\x81\x82\xC0"));
    ASSERT_TRUE(ApplyElemisFault("lose-byte", fresh, &error));
    // "lose-byte" on the same simulator yields only the first seven bytes of the normal reply
    // frame.
    EXPECT_EQ(BuildElemisFrame(1, "O0", "").substr(0, 7), fresh.Receive(BuildElemisFrame(1, "47", "")));
    for (const char* bad : {"silence:x", "error:3:1:5", "error:30:0:5", "reply:30:1:C", "busy", "lose-byte:1", "fly"})
        EXPECT_FALSE(ApplyElemisFault(bad, fresh, &error)) << bad;
}

TEST_F(ElemisSim, RatesFromTheCommandLine)
{
    // Starts from the default table; the letters not named keep their default values.
    std::string table = ElemisSimOptions().vatTable;
    std::string error;
    // "B=-" writes 9999, and "G=7" then "G=zw" sets both G's rate and the exempt letter at the
    // end.
    ASSERT_TRUE(ParseElemisRates("A=22.5,B=-,G=7,G=zw", &table, &error)) << error;
    EXPECT_EQ("2250" "9999" "0500" "0000" "0000" "9999" "0700" "9999" "9999" "G", table);
    for (const char* bad : {"J=5", "A=100", "A=1.234", "A", "A=x"})
        EXPECT_FALSE(ParseElemisRates(bad, &table, &error)) << bad;
}

}  // namespace
