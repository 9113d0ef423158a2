// The simulated Orhmet printer on its own: frames in, replies out, written by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DateTime.h"
#include "sim/orhmet/OrhmetCommandLine.h"
#include "sim/orhmet/OrhmetSimulator.h"

namespace {

// Wraps text in STX and ETX, the framing that every command, data unit and reply uses here.
std::string F(const std::string& text) { return "\x02" + text + "\x03"; }

// Fixed host clock readings passed as hostNow, so clock replies are predictable.
int64_t Morning() { return ToTimeValue(DateTime{2024, 3, 7, 10, 30, 0}); }
int64_t LateEvening() { return ToTimeValue(DateTime{2024, 3, 7, 23, 30, 0}); }

// Name padded to 18 characters, rate group A at index 18, price 3.20 in chars 19 to 27, then
// quantity 2.5 and unit, then the fixed "000" in chars 37 to 39. 3.20 × 2.5 gives the 8.00 total.
const std::string kItem = std::string("CHLEB") + std::string(13, ' ') + "A     3.20   2.5 kg000";  // 8.00

class OrhmetSim : public ::testing::Test {
protected:
    OrhmetSimOptions Options()
    {
        OrhmetSimOptions options;
        options.hostNow = &Morning;
        return options;
    }
    // A command, and its data frame when given: everything that came back.
    static std::string RunOn(OrhmetSimulator& sim, const std::string& command, const std::string& data)
    {
        // With empty data only the command frame is sent. Both replies are joined, so a check sees
        // the command's acknowledgement followed by what the data produced.
        std::string reply = sim.Receive(F(command));
        if (!data.empty())
            reply += sim.Receive(F(data));
        return reply;
    }
    std::string Run(const std::string& command, const std::string& data = std::string())
    {
        return RunOn(m_sim, command, data);
    }
    static void OpenWithItem(OrhmetSimulator& sim)
    {
        // Each ends with I1 then D1. An ASSERT inside this void helper returns only from the
        // helper, so the caller's later checks still run.
        ASSERT_EQ(F("I1") + F("D1"), RunOn(sim, "P1", ""));
        ASSERT_EQ(F("I1") + F("D1"), RunOn(sim, "P2", kItem));
    }
    void OpenWithItem() { OpenWithItem(m_sim); }

    OrhmetSimulator m_sim{Options()};
};

TEST_F(OrhmetSim, ReceiptFromOpeningToPayment)
{
    // Sign-on sends the till number "07", which the roll later shows as "KASA 07".
    EXPECT_EQ(F("I1") + F("D1"), Run("I1", "07B T"));
    EXPECT_EQ(F("I1") + F("2300080005000000999999999999") + F("D1"), Run("D4"));
    EXPECT_EQ(F("I1") + F("D1"), Run("P5", "SKLEP" + std::string(49, ' ')));
    EXPECT_EQ(F("I1") + F("M") + F("D1"), Run("K3"));
    OpenWithItem();
    // 8.00 is kItem's 3.20 × 2.5, and the payment below must match it.
    EXPECT_EQ(F("I1") + F("S     8.00") + F("D1"), Run("PA"));
    EXPECT_EQ(F("I1") + F("D1"), Run("P3", "G     8.00     0.00"));
    EXPECT_FALSE(m_sim.State().receiptOpen);
    EXPECT_EQ(1, m_sim.State().receipts);
    const std::string roll = m_sim.RollText();
    EXPECT_NE(std::string::npos, roll.find("SKLEP")) << roll;
    EXPECT_NE(std::string::npos, roll.find("8.00 A")) << roll;
    EXPECT_NE(std::string::npos, roll.find("KASA 07")) << roll;
}

TEST_F(OrhmetSim, RefusesWhatTheDeviceRefuses)
{
    struct Case {
        const char* what;
        bool receiptFirst;
        std::string command, data;
        std::string reply;
    } const cases[] = {
        {"unknown command", false, "X9", "", F("I2")},
        {"the other model's item", false, "P8", "", F("I2")},
        {"item without a receipt", false, "P2", kItem, F("I1") + F("DE")},
        {"total without a receipt", false, "PA", "", F("I1") + F("DE")},
        {"cancel without a receipt", false, "L4", "", F("I1") + F("DE")},
        {"daily report with nothing sold", false, "Z1", "", F("I1") + F("D2")},
        {"report without daily reports", false, "R1", "2024030120240307", F("I1") + F("D2")},
        {"report of no date", false, "R1", "2024023020240307", F("I1") + F("D2")},
        {"sign-on without T", false, "I1", "07B X", F("I1") + F("D2")},
        {"on-line neither T nor N", false, "K4", "X", F("I1") + F("D2")},
        {"header of the wrong length", false, "P5", "SKLEP", F("I1") + F("D2")},
        {"second opening", true, "P1", "", F("I8")},
        {"daily report in a receipt", true, "Z1", "", F("I8")},
        {"payment before the total", true, "P3", "G     8.00     0.00", F("I1") + F("D2")},
        {"small letters in a name", true, "P2", "chleb" + kItem.substr(5), F("I1") + F("D2")},
        {"unused rate group", true, "P2", kItem.substr(0, 18) + "E" + kItem.substr(19), F("I1") + F("D2")},
        {"price not a number", true, "P2", kItem.substr(0, 19) + "     3,20" + kItem.substr(28), F("I1") + F("D2")},
        {"wrong fixed fields", true, "P2", kItem.substr(0, 37) + "001", F("I1") + F("D2")},
        {"line beyond 999999.99", true, "P2", kItem.substr(0, 19) + "999999.99     2.00000", F("I1") + F("D3")},
    };
    // A single-frame reply such as F("I2") or F("I8") is 4 bytes. Only replies longer than that
    // (I1 then a D code, 8 bytes) get the data frame sent.
    for (const Case& c : cases) {
        OrhmetSimulator sim(Options());
        if (c.receiptFirst)
            OpenWithItem(sim);
        // A command refused by its state takes no data frame.
        EXPECT_EQ(c.reply, RunOn(sim, c.command, c.reply.size() > 4 ? c.data : "")) << c.what;
    }
}

TEST_F(OrhmetSim, PaymentMustMatchTheTotal)
{
    OpenWithItem();
    Run("PA");
    // 8.01 against a total of 8.00 is refused with D2 and the receipt stays open, so the L4 cancel
    // has something to close.
    EXPECT_EQ(F("I1") + F("D2"), Run("P3", "G     8.01     0.00"));
    EXPECT_TRUE(m_sim.State().receiptOpen);
    EXPECT_EQ(F("I1") + F("D1"), Run("L4"));
    EXPECT_FALSE(m_sim.State().receiptOpen);
    EXPECT_NE(std::string::npos, m_sim.RollText().find("PARAGON ANULOWANY"));
}

TEST_F(OrhmetSim, ConditionsOfTheDevice)
{
    OrhmetSimOptions options = Options();
    options.reportDue = true;
    OrhmetSimulator due(options);
    EXPECT_EQ(F("I1") + F("DA"), due.Receive(F("P1")));

    options = Options();
    // With one line allowed, the first item fits and the second is refused with DF. paperOut then
    // makes the payment fail with D7.
    options.maxLines = 1;
    options.paperOut = true;
    OrhmetSimulator full(options);
    full.Receive(F("P1"));
    EXPECT_EQ(F("I1") + F("D1"), RunOn(full, "P2", kItem));
    EXPECT_EQ(F("I1") + F("DF"), RunOn(full, "P2", kItem));
    full.Receive(F("PA"));
    EXPECT_EQ(F("I1") + F("D7"), RunOn(full, "P3", "G     8.00     0.00"));

    OpenWithItem();
    // An expired transaction fails at the total with D4, and the simulator closes the receipt
    // itself.
    m_sim.ExpireTransaction();
    EXPECT_EQ(F("I1") + F("D4"), Run("PA"));
    EXPECT_FALSE(m_sim.State().receiptOpen);
}

TEST_F(OrhmetSim, ClockAndItsOneHourShift)
{
    // The clock answers with a date frame and a time frame. K2 "+" moves it an hour, from 10:30 to
    // 11:30, and an argument of "2" is refused with D2.
    EXPECT_EQ(F("I1") + F("240307") + F("1030") + F("D1"), Run("U5"));
    EXPECT_EQ(F("I1") + F("D1"), Run("K2", "+"));
    EXPECT_EQ(F("I1") + F("240307") + F("1130") + F("D1"), Run("U5"));
    EXPECT_EQ(F("I1") + F("D2"), Run("K2", "2"));

    OrhmetSimOptions options = Options();
    options.hostNow = &LateEvening;
    OrhmetSimulator late(options);
    // At 23:30 the forward shift is refused with D3, while the backward one is accepted.
    EXPECT_EQ(F("I1") + F("D3"), RunOn(late, "K2", "+"));
    EXPECT_EQ(F("I1") + F("D1"), RunOn(late, "K2", "-"));
}

TEST_F(OrhmetSim, ModelsAndCodePages)
{
    OrhmetSimOptions options = Options();
    options.df3 = true;
    options.latin2 = true;
    OrhmetSimulator df3(options);
    // The DF-3 refuses the DF-2's P2 and P5 outright with I2, and its K3 answers "L" where the
    // DF-2 answers "M".
    EXPECT_EQ(F("I2"), df3.Receive(F("P2")));
    EXPECT_EQ(F("I2"), df3.Receive(F("P5")));
    EXPECT_EQ(F("I1") + F("L") + F("D1"), df3.Receive(F("K3")));
    df3.Receive(F("P1"));
    const std::string item = std::string("\xBD\xE0\x9DW") + std::string(36, ' ') + "B    10.00    1 szt00000000021";
    EXPECT_EQ(F("I1") + F("D1"), RunOn(df3, "P8", item));
    EXPECT_NE(std::string::npos, df3.RollText().find("ŻÓŁW")) << df3.RollText();
    const std::string small = std::string("\xBE") + item.substr(1);  // ż in Latin 2
    // Only the first byte changes, and the changed name is refused with D2.
    EXPECT_EQ(F("I1") + F("D2"), RunOn(df3, "P8", small));
}

TEST_F(OrhmetSim, IdentificationNoiseAndFaultTexts)
{
    // Bytes ahead of the STX are skipped, and B1 answers with the identification frame.
    EXPECT_EQ(F("I1") + F("ORHMET SIMABC1234567") + F("D1"), m_sim.Receive("\x7F\x55" + F("B1")));
    std::string error;
    for (const char* fault : {"silence", "silence:2", "error:P2:1:D7", "error:I1:2:I8", "reply:PA:1:0203",
                              "garbage", "garbage:41", "disconnect:3", "lose-byte", "expire"})
        EXPECT_TRUE(ApplyOrhmetFault(fault, m_sim, &error)) << fault << error;
    for (const char* fault : {"error:P2:0:D7", "error:P2:1:X7", "reply:PA:1:0", "silence:x", "melt"})
        EXPECT_FALSE(ApplyOrhmetFault(fault, m_sim, &error)) << fault;
    OrhmetSimOptions options;
    // Rates are kept in hundredths of a percent, indexed by group letter from A at 0 to E at 4. So
    // 22 gives 2200, 7.5 gives 750, and "-" gives kOrhmetUnusedRate.
    EXPECT_TRUE(ParseOrhmetRates("A=22,B=7.5,E=-", &options, &error));
    EXPECT_EQ(2200, options.rates[0]);
    EXPECT_EQ(750, options.rates[1]);
    EXPECT_EQ(kOrhmetUnusedRate, options.rates[4]);
    EXPECT_FALSE(ParseOrhmetRates("H=5", &options, &error));
    EXPECT_FALSE(ParseOrhmetRates("A=99", &options, &error));
}

TEST_F(OrhmetSim, InjectedRefusalsAndLostReplies)
{
    // Faults count per command. The first P1 is refused with I8, the second P2 gets DB after its
    // data, and the first PA reply is replaced whole.
    m_sim.WithFaults([](OrhmetFaults& f) {
        f.FailCommand("P1", 1, "I8");
        f.FailCommand("P2", 2, "DB");
        f.ReplaceReply("PA", 1, "\x02S\x03");
    });
    EXPECT_EQ(F("I8"), Run("P1"));
    OpenWithItem();
    EXPECT_EQ(F("I1") + F("DB"), Run("P2", kItem));
    // The refused second item is not counted, so one line stays.
    EXPECT_EQ(1, m_sim.State().lines);
    EXPECT_EQ(F("I1") + "\x02S\x03", Run("PA"));
    m_sim.WithFaults([](OrhmetFaults& f) {
        f.LoseLastByteOfNextReply();
        f.GarbageBeforeNextReply("\x80");
    });
    // Only four bytes are compared: the injected byte and then the start of the I1 frame, whose
    // last byte is lost.
    EXPECT_EQ("\x80" + F("I1").substr(0, 3), Run("I2").substr(0, 4));
    // After one more frame the line goes dead. L4 is still carried out but gets no reply, and
    // later commands get nothing either.
    m_sim.WithFaults([](OrhmetFaults& f) { f.DisconnectAfterFrames(1); });
    EXPECT_EQ("", Run("L4"));
    EXPECT_FALSE(m_sim.State().receiptOpen) << "the frame is still carried out";
    EXPECT_EQ("", Run("I2"));
}

}  // namespace
