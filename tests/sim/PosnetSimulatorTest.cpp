/*
 * Drives a fixed-clock Posnet simulator with frames built by the driver's codec and checks its
 * replies, its state, the printed roll and the wire log. Most payloads go through the fixture's
 * Run, which adds the check and a trailing ENQ, so each reply ends in one status byte. Query sends
 * "#s", and ErrorCode reads the code that follows "1#X" in the answer. Refusal cases each start
 * from a fresh simulator, so no error or open receipt carries from one case to the next. The roll
 * is compared as UTF-8 text, while commands carry the printer's own byte coding.
 */
#include <algorithm>

#include "PosnetSimFixture.h"
#include "sim/posnet/PosnetErrors.h"

namespace {

const std::string kEndSales = "1;0;0$e1AB\r0/";  // cashier code 1AB, no footer; total follows

TEST_F(PosnetSimTest, AnswersEnquiryAndStatusQueryInTheAgreedForm)
{
    // A bare ENQ answers with the status of the last command, which on a fresh device is
    // kStatusOk.
    EXPECT_EQ(kStatusOk, Send("\x05"));
    const std::string reply = Query();
    // After the error code and the open-receipt flag come the six VAT rates, the last receipt
    // number, the total, seven counters and the identification, framed by ESC P and ESC backslash.
    EXPECT_EQ("\x1BP1#X0;0/23.00/08.00/05.00/00.00/99.00/99.00/0/0.00/0/0/0/0/0/0/0/POSNET SIM 1.0\x1B\\", reply);
    // Sixteen slashes: the field count stays the same whatever the fields hold.
    EXPECT_EQ(16, std::count(reply.begin(), reply.end(), '/'));

    PosnetSimOptions options = FixedClockOptions();
    // A rate marked kPosnetUnusedRate shows as 99.00, and 3 shows as 03.00.
    options.vatRates = {{22, 7, kPosnetUnusedRate, 0, 3, kPosnetUnusedRate}};
    options.identification = "TEST 2";
    // The starting receipt number shows in the field after the rates.
    options.lastReceiptNumber = 41;
    PosnetSimulator configured(options);
    EXPECT_EQ("\x1BP1#X0;0/22.00/07.00/99.00/00.00/03.00/99.00/41/0.00/0/0/0/0/0/0/0/TEST 2\x1B\\",
              configured.Receive(BuildPosnetFrame("#s", false)));
}

TEST_F(PosnetSimTest, BadOrMissingCheckIsDeviceErrorTwoUntilTheNextGoodCommand)
{
    // The check "00" does not match the payload, so the drawer command is refused with device
    // error 2.
    EXPECT_EQ(kStatusFailed, Send("\x1BP1$d00\x1B\\\x05"));
    EXPECT_EQ(2, ErrorCode());
    EXPECT_EQ(kStatusFailed, Send(BuildPosnetFrame("1$d", false) + "\x05")) << "the drawer command needs a check";
    EXPECT_EQ(0, m_sim.State().drawerOpenings);
    EXPECT_EQ(2, ErrorCode());

    // Any command with a good check resets the error code to 0.
    EXPECT_EQ(kStatusOk, Run("1#e"));
    EXPECT_EQ(0, ErrorCode());
    // The status query itself may carry a check too.
    EXPECT_EQ(0, std::atoi(Send(BuildPosnetFrame("#s", true)).c_str() + 5));
}

struct RefusalCase {
    const char* what;
    std::vector<std::string> before;  // commands that succeed first
    std::string command;
    int32_t code;
};

TEST_F(PosnetSimTest, RefusesWhatADeviceRefusesWithItsCode)
{
    // The first field of "$h" is the announced line count, where 0 announces none, and the second
    // is the number of header lines that follow.
    const std::string open = "0;0$h";
    // In the grosz-past case, 999999999900.00 plus 99.99 reaches 999999999999.99, the most a
    // receipt's 12 integer digits hold, so one more grosz is refused.
    const RefusalCase cases[] = {
        {"unknown command", {}, "1$q", kPosnetUnknownCommand},
        {"no command letters", {}, "12345", kPosnetUnknownCommand},
        {"daily report with another parameter", {}, "1#r", kPosnetUnknownCommand},
        {"sales line without a receipt", {}, "1$lX\r1\rA/1.00/1.00/", kPosnetNoTransaction},
        {"second opening", {open}, open, kPosnetTransactionOpen},
        {"opening without header count", {}, "0$h", kPosnetParameterCount},
        {"header count and lines differ", {}, "0;2$hOne\r", kPosnetParameterCount},
        {"header line too long", {}, "0;1$h" + std::string(41, 'x') + "\r", kPosnetBadHeader},
        {"line without its fields", {open}, "1$lX\r1\r", kPosnetParameterCount},
        {"empty name", {open}, "1$l\r1\rA/1.00/1.00/", kPosnetBadName},
        {"name of 41 characters", {open}, "1$l" + std::string(41, 'n') + "\r1\rA/1.00/1.00/", kPosnetBadName},
        {"quantity not a number", {open}, "1$lX\rabc\rA/1.00/1.00/", kPosnetBadQuantity},
        {"quantity zero", {open}, "1$lX\r0\rA/1.00/0.00/", kPosnetBadQuantity},
        {"quantity with five decimals", {open}, "1$lX\r1.00001\rA/1.00/1.00/", kPosnetBadQuantity},
        {"unused letter E", {open}, "1$lX\r1\rE/1.00/1.00/", kPosnetBadVatLetter},
        {"unknown letter G", {open}, "1$lX\r1\rG/1.00/1.00/", kPosnetBadVatLetter},
        {"price with three decimals", {open}, "1$lX\r1\rA/1.005/1.01/", kPosnetBadPrice},
        {"negative price", {open}, "1$lX\r1\rA/-1.00/1.00/", kPosnetBadPrice},
        {"value not price times quantity", {open}, "1$lX\r2\rA/3.50/7.01/", kPosnetBadValue},
        {"value rounded the wrong way", {open}, "1$lX\r0.5\rA/1.25/0.62/", kPosnetBadValue},
        // Prices have 8 integer digits, quantities 6; a receipt's totals 12.
        {"price of 30 digits", {open}, "1$lX\r1\rA/" + std::string(30, '9') + "/1.00/", kPosnetBadPrice},
        {"price of nine integer digits", {open}, "1$lX\r1\rA/100000000.00/100000000.00/", kPosnetBadPrice},
        {"quantity of 30 digits", {open}, "1$lX\r" + std::string(30, '9') + "\rA/1.00/1.00/", kPosnetBadQuantity},
        {"quantity of seven integer digits", {open}, "1$lX\r1000000\rA/0.01/10000.00/", kPosnetBadQuantity},
        {"largest price times largest quantity", {open}, "1$lX\r999999.9999\rA/99999999.99/99999999980000.00/",
         kPosnetSaleLimitExceeded},
        {"that line with its value a grosz off", {open}, "1$lX\r999999.9999\rA/99999999.99/99999999980000.01/",
         kPosnetBadValue},
        {"value wider than any product", {open}, "1$lX\r1\rA/1.00/" + std::string(15, '0') + "1.00/", kPosnetBadValue},
        {"line one grosz past the receipt's total",
         {open, "1$lX\r10000\rA/99999999.99/999999999900.00/", "2$lY\r1\rB/99.99/99.99/"}, "3$lZ\r1\rZ/0.01/0.01/",
         kPosnetSaleLimitExceeded},
        {"packaging price of nine integer digits", {open}, "6$l12\r1\rP/100000000.00/0/", kPosnetBadPrice},
        {"packaging beyond the receipt's total", {open}, "6$l12\r999999\rP/99999999.99/0/", kPosnetSaleLimitExceeded},
        {"deposit of 13 integer digits", {open}, "6$d1000000000000.00/Butl\r1\r", kPosnetBadValue},
        {"deposits beyond the receipt's total", {open, "6$d999999999999.99/Butl\r1\r"}, "6$d0.01/Butl\r1\r",
         kPosnetSaleLimitExceeded},
        {"more lines than announced", {"1;0$h", "1$lX\r1\rA/1.00/1.00/"}, "2$lY\r1\rA/1.00/1.00/",
         kPosnetBadLineCount},
        {"closing without a receipt", {}, kEndSales + "0.00/", kPosnetEndWithoutTransaction},
        {"closing with a wrong total", {open, "1$lX\r1\rA/1.00/1.00/"}, kEndSales + "1.01/", kPosnetBadTotal},
        {"cashier code of four characters", {open, "1$lX\r1\rA/1.00/1.00/"}, "1;0;0$e1ABC\r0/1.00/",
         kPosnetBadCashierCode},
        {"closing with a missing footer line", {open}, "1;0;2$e1AB\rOnly\r0/0.00/", kPosnetParameterCount},
        {"clock with five fields", {}, "24;03;07;10;30$c", kPosnetParameterCount},
    };
    // Each case sets up a fresh simulator: its before commands must succeed, and then the refused
    // command must set its own code while leaving the line count, all three receipt totals and the
    // roll as they were.
    for (const RefusalCase& c : cases) {
        PosnetSimulator fresh(FixedClockOptions());
        for (const std::string& payload : c.before)
            ASSERT_EQ(kStatusOk, fresh.Receive(BuildPosnetFrame(payload, true) + "\x05")) << c.what << ": " << payload;
        const PosnetDeviceState before = fresh.State();
        const std::vector<std::string> rollBefore = fresh.RollLines();
        EXPECT_EQ(kStatusFailed, fresh.Receive(BuildPosnetFrame(c.command, true) + "\x05")) << c.what;
        EXPECT_EQ(c.code, fresh.State().lastError) << c.what;
        EXPECT_EQ(before.receipt.linesReceived, fresh.State().receipt.linesReceived) << c.what;
        EXPECT_EQ(before.receipt.total, fresh.State().receipt.total) << c.what;
        EXPECT_EQ(before.receipt.packagingTotal, fresh.State().receipt.packagingTotal) << c.what;
        EXPECT_EQ(before.receipt.depositTotal, fresh.State().receipt.depositTotal) << c.what;
        EXPECT_EQ(rollBefore, fresh.RollLines()) << c.what << ": a refused command prints nothing";
    }
}

TEST_F(PosnetSimTest, CompleteReceiptIsPrintedCountedAndReported)
{
    RunAll({"1#e"});
    EXPECT_EQ(0, ErrorCode());
    // "3;2" announces three sales lines and two header lines. The quantity "0.25 kg" carries a
    // unit, which the roll prints as given.
    RunAll({"3;2$hSklep Ma\xB3y\rul. Polna 1\r",
            "1$lChleb \xBFytni\r2\rA/3.50/7.00/",
            "2$lSer\r0.25 kg\rB/24.00/6.00/"});
    // The field after the error code is 1 while a receipt is open.
    EXPECT_EQ("0;1/", Query().substr(5, 4)) << "the receipt is open";
    // The total is 7.00 + 6.00 + 1.99 = 14.99, and the footer count of 1 matches the one footer
    // line.
    RunAll({"3$lWoda\r1\rZ/1.99/1.99/", "1;0;1$e1AB\rDzi\xEAkujemy\r0/14.99/"});

    const std::string reply = Query();
    EXPECT_EQ("\x1BP1#X0;0/23.00/08.00/05.00/00.00/99.00/99.00/1/14.99/0/0/0/0/0/0/0/POSNET SIM 1.0\x1B\\", reply);
    const PosnetDeviceState state = m_sim.State();
    EXPECT_EQ(1, state.lastReceiptNumber);
    EXPECT_FALSE(state.receipt.open);
    // Daily totals are kept per VAT letter, in grosz.
    EXPECT_EQ(700, state.dailyTotals.at('A'));
    EXPECT_EQ(600, state.dailyTotals.at('B'));
    EXPECT_EQ(199, state.dailyTotals.at('Z'));
    EXPECT_EQ(1, state.dailyReceipts);
    // Tax is taken out of the gross amount: for A, 7.00 × 23 / 123 = 1.309, which rounds to 1.31;
    // for B, 6.00 × 8 / 108 = 0.444, which rounds to 0.44; together they make 1.75. Exempt Z gets
    // no PTU line.
    EXPECT_EQ(
        "               Sklep Mały\n"
        "              ul. Polna 1\n"
        "            PARAGON FISKALNY\n"
        "Chleb żytni\n"
        "  2 x 3.50                        7.00 A\n"
        "Ser\n"
        "  0.25 kg x 24.00                 6.00 B\n"
        "Woda\n"
        "  1 x 1.99                        1.99 Z\n"
        "SPRZEDAŻ OPODATK. A                 7.00\n"
        "PTU A 23 %                          1.31\n"
        "SPRZEDAŻ OPODATK. B                 6.00\n"
        "PTU B 8 %                           0.44\n"
        "SPRZEDAŻ ZWOLNIONA Z                1.99\n"
        "SUMA PTU                            1.75\n"
        "SUMA PLN                           14.99\n"
        "               Dziękujemy\n"
        "KASJER: 1AB\n"
        "NR PARAGONU 1           2024-03-07 10:30\n"
        "----------------------------------------\n",
        m_sim.RollText());
}

TEST_F(PosnetSimTest, ValuesAreRoundedHalfAwayFromZeroAndUnannouncedReceiptsTakeAnyCount)
{
    // Each value is rounded half away from zero: 0.5 × 1.25 = 0.625 gives 0.63, 0.335 × 0.99 =
    // 0.33165 gives 0.33, and 1.5 × 0.01 = 0.015 gives 0.02.
    RunAll({"0;0$h", "1$lA\r0.5\rA/1.25/0.63/", "2$lB\r0.335\rA/0.99/0.33/", "3$lC\r1.5 szt\rA/0.01/0.02/"});
    // 57 more lines of 0.10 add 5.70; with no count announced, none of them is refused.
    for (int line = 4; line <= 60; ++line)
        RunAll({std::to_string(line) + "$lX\r1\rB/0.10/0.10/"});
    // 0.63 + 0.33 + 0.02 + 5.70 = 6.68.
    RunAll({kEndSales + "6.68/"});
    EXPECT_EQ(1, m_sim.State().lastReceiptNumber);
}

TEST_F(PosnetSimTest, CancelledReceiptSaysSoAndLeavesCountersAlone)
{
    EXPECT_EQ(kStatusOk, Run("0$e")) << "cancelling with nothing open is harmless";
    EXPECT_TRUE(m_sim.RollLines().empty());

    // A cancelled receipt takes no number and adds nothing to the daily totals; it only raises
    // dailyCancelled and prints ANULOWANY without a SUMA line.
    RunAll({"2;0$h", "1$lChleb\r1\rA/3.50/3.50/", "0$e"});
    const PosnetDeviceState state = m_sim.State();
    EXPECT_FALSE(state.receipt.open);
    EXPECT_EQ(0, state.lastReceiptNumber);
    EXPECT_TRUE(state.dailyTotals.empty());
    EXPECT_EQ(1, state.dailyCancelled);
    EXPECT_TRUE(RollHasLine("               ANULOWANY"));
    EXPECT_EQ(std::string::npos, m_sim.RollText().find("SUMA PLN"));
    // A new receipt may follow at once.
    RunAll({"1;0$h", "1$lChleb\r1\rA/3.50/3.50/", kEndSales + "3.50/"});
    EXPECT_EQ(1, m_sim.State().lastReceiptNumber);
}

TEST_F(PosnetSimTest, PackagingReceiptIsANonFiscalPrintoutAfterTheSale)
{
    // Nine empty fields and nine zero amounts fill the rest of the "$x" closing.
    const std::string closePackaging = "0;2;0;0;0;0;0;0;0;0;0$x1AB" + std::string(9, '\r') + "0/0/0/0/0/0/0/0/0/";
    RunAll({"1;0$h", "1$lPiwo\r2\rA/2.50/5.00/", kEndSales + "5.00/"});
    // Packaging lines give 0 as their value, and the device works out 2 × 0.50 = 1.00 and 1 × 0.30
    // = 0.30 itself, for 1.30 in all.
    RunAll({"2;0$h", "6$l12\r2\rP/0.50/0/", "6$l7\r1 szt\rP/0.30/0/", closePackaging});
    const PosnetDeviceState state = m_sim.State();
    // The daily totals still hold only the 5.00 sale.
    EXPECT_EQ(1, state.lastReceiptNumber) << "the packaging printout is not a fiscal receipt";
    EXPECT_EQ(500, state.dailyTotals.at('A'));
    EXPECT_TRUE(RollHasLine("           OPAKOWANIA ZWROTNE"));
    EXPECT_TRUE(RollHasLine("OPAKOWANIE 12"));
    EXPECT_TRUE(RollHasLine("  2 x 0.50                          1.00"));
    EXPECT_TRUE(RollHasLine("RAZEM KAUCJE                        1.30"));

    // Opened and closed even without packaging lines; a fractional bottle is refused.
    RunAll({"0;0$h", closePackaging});
    // An empty packaging printout closes, so the next one opens at once.
    RunAll({"0;0$h"});
    EXPECT_EQ(kStatusFailed, Run("6$l12\r1.5\rP/0.50/0/"));
    EXPECT_EQ(kPosnetBadQuantity, ErrorCode());
}

TEST_F(PosnetSimTest, DepositsInsideTheSaleAndTheClosingWithPackaging)
{
    const std::string close = "1;2;0;0;0;0;0;0;0;0;0$x1AB\rDo widzenia\r\r\r\r\r\r";
    // The deposit goes inside the open sale.
    RunAll({"3;1$hSklep\r", "1$lPiwo\r2\rA/2.50/5.00/", "6$d1.00/Butl\r2.0000\r"});
    // Only the 5.00 sale line counts toward the total; the deposit does not.
    EXPECT_EQ(kStatusFailed, Run(close + "6.00/0/0/0/0/0/0/0/0/")) << "deposits stay out of the total";
    EXPECT_EQ(kPosnetBadTotal, ErrorCode());
    RunAll({close + "5.00/0/0/0/0/0/0/0/0/"});
    const PosnetDeviceState state = m_sim.State();
    EXPECT_EQ(1, state.lastReceiptNumber);
    // cashTotal is in grosz: 500 is the 5.00 sale.
    EXPECT_EQ(500, state.cashTotal);
    EXPECT_TRUE(RollHasLine("KAUCJA Butl"));
    EXPECT_TRUE(RollHasLine("KAUCJE POBRANE                      1.00"));
    EXPECT_TRUE(RollHasLine("              Do widzenia"));

    // "1;0$h" announces one line, and the deposit uses it up.
    RunAll({"1;0$h", "6$d1.00/Butl\r1.0000\r"});
    EXPECT_EQ(kStatusFailed, Run("1$lX\r1\rA/1.00/1.00/")) << "the deposit counts against the announced lines";
    EXPECT_EQ(kPosnetBadLineCount, ErrorCode());
}

TEST_F(PosnetSimTest, ClosingWithTillCashierAndDocumentNumber)
{
    const std::string sale = "1$lChleb\r2\rA/3.50/7.00/";
    // The "$y" closing takes the till number, the cashier name, the document number and a footer
    // line, and prints each on the roll.
    RunAll({"0;0$h", sale, "1;0;1;0;0;0;0;1;0;0;0;0$yKASA0001\rJan Kowalski\rFV 12/2024\rDzi\xEAkujemy\r7.00/7.00/0/0/0/"});
    EXPECT_EQ(1, m_sim.State().lastReceiptNumber);
    EXPECT_TRUE(RollHasLine("KASA: KASA0001"));
    EXPECT_TRUE(RollHasLine("KASJER: Jan Kowalski"));
    EXPECT_TRUE(RollHasLine("NR DOKUMENTU: FV 12/2024"));

    // Its fourth flag here is 0, so the document number is read but not printed.
    RunAll({"0;0$h", sale, "0;0;1;0;0;0;0;0;0;0;0;0$y1\rB\rFV 13\r7.00/7.00/0/0/0/"});
    EXPECT_EQ(std::string::npos, m_sim.RollText().find("FV 13")) << "D=0 keeps the number off the paper";

    const struct {
        std::string closing;
        int32_t code;
    } refusals[] = {
        {"0;0;1;0;0;0;0;0;0;0;0;0$y123456789\rB\r\r7.00/7.00/0/0/0/", kPosnetBadTillNumber},
        {"0;0;1;0;0;0;0;0;0;0;0;0$y1\r" + std::string(18, 'c') + "\r\r7.00/7.00/0/0/0/", kPosnetBadCashierName},
        {"0;0;1;0;0;0;0;0;0;0;0;0$y1\rB\r\r7.00/7.10/0/0/0/", kPosnetBadTotal},
    };
    // All three refusals use the same open receipt, and each one leaves it open.
    RunAll({"0;0$h", sale});
    for (const auto& r : refusals) {
        EXPECT_EQ(kStatusFailed, Run(r.closing)) << r.closing;
        EXPECT_EQ(r.code, ErrorCode()) << r.closing;
    }
    EXPECT_TRUE(m_sim.State().receipt.open);
}

TEST_F(PosnetSimTest, ClockReadsAndMovesByOffset)
{
    // The clock frame comes first, then the status byte answering the trailing ENQ.
    EXPECT_EQ("\x1BP1#C24;03;07;10;30;00\x1B\\" + std::string(kStatusOk), Run("1#c"));
    RunAll({"24;03;07;11;05;30$c"});
    // The offset is in seconds: 11:05:30 minus the fixed 10:30:00 is 35 minutes 30 seconds, so
    // 2130.
    EXPECT_EQ(35 * 60 + 30, m_sim.State().clockOffset);
    EXPECT_EQ("\x1BP1#C24;03;07;11;05;30\x1B\\" + std::string(kStatusOk), Run("1#c"));
    RunAll({"99;12;31;23;59;59$c"});
    EXPECT_EQ("\x1BP1#C99;12;31;23;59;59\x1B\\" + std::string(kStatusOk), Run("1#c")) << "99 is 1999";

    // 30 February 2024, month 13, hour 24 and minute 60 are each refused with kPosnetBadData.
    for (const char* bad : {"24;02;30;10;00;00$c", "24;13;01;10;00;00$c", "24;03;07;24;00;00$c", "24;03;07;10;60;00$c"}) {
        EXPECT_EQ(kStatusFailed, Run(bad)) << bad;
        EXPECT_EQ(kPosnetBadData, ErrorCode()) << bad;
    }
    // With no ENQ sent, only the clock frame comes back, still showing the 1999 time.
    EXPECT_EQ("\x1BP1#C99;12;31;23;59;59\x1B\\", Send(BuildPosnetFrame("1#c", true))) << "a refused setting keeps the clock";
    EXPECT_EQ("", Send("\x1BP1#c00\x1B\\")) << "a bad check gets no clock frame";
}

TEST_F(PosnetSimTest, DailyReportPrintsTheDayAndClearsIt)
{
    // 12.30 on A plus 1.08 on B makes 13.38; the second receipt is cancelled and adds nothing.
    RunAll({"0;0$h", "1$lA\r1\rA/12.30/12.30/", "2$lB\r1\rB/1.08/1.08/", kEndSales + "13.38/"});
    RunAll({"0;0$h", "1$lA\r1\rA/1.00/1.00/", "0$e"});
    RunAll({"0#r"});
    EXPECT_TRUE(RollHasLine("         RAPORT DOBOWY FISKALNY"));
    EXPECT_TRUE(RollHasLine("NR RAPORTU 1            2024-03-07 10:30"));
    EXPECT_TRUE(RollHasLine("SPRZEDAŻ OPODATK. A                12.30"));
    // 12.30 × 23 / 123 = 2.30, and 1.08 × 8 / 108 = 0.08.
    EXPECT_TRUE(RollHasLine("PTU A 23 %                          2.30"));
    EXPECT_TRUE(RollHasLine("PTU B 8 %                           0.08"));
    EXPECT_TRUE(RollHasLine("NALEŻNOŚĆ                          13.38"));
    EXPECT_TRUE(RollHasLine("PARAGONY ANULOWANE                     1"));
    const PosnetDeviceState state = m_sim.State();
    EXPECT_TRUE(state.dailyTotals.empty());
    EXPECT_EQ(0, state.dailyReceipts);
    ASSERT_EQ(1u, state.dailyReports.size());
    EXPECT_EQ(1338, state.dailyReports[0].total);
    // The report clears the day's counters but keeps the cash total.
    EXPECT_EQ(1338, state.cashTotal) << "the cash in the till survives the report";

    // The second daily report covers an empty day, so it is number 2 at 0.00. The March range
    // lists both daily reports, while the range from the 8th to the 9th holds none, so its summary
    // counts 0.
    RunAll({"0#r", "24;3;1;24;3;31#o", "24;3;8;24;3;9;1#o"});
    EXPECT_TRUE(RollHasLine("RAPORT NR 1 2024-03-07             13.38"));
    EXPECT_TRUE(RollHasLine("RAPORT NR 2 2024-03-07              0.00"));
    EXPECT_TRUE(RollHasLine("       RAPORT OKRESOWY SUMARYCZNY"));
    EXPECT_TRUE(RollHasLine("RAPORTY DOBOWE                         0"));
    EXPECT_EQ(kStatusFailed, Run("24;3;9;24;3;8#o")) << "from after to";
    // A last parameter of 2 is refused.
    EXPECT_EQ(kStatusFailed, Run("24;3;1;24;3;9;2#o"));
}

TEST_F(PosnetSimTest, DrawerAndCustomerDisplay)
{
    // Each "1$d" counts as one opening.
    RunAll({"1$d", "1$d"});
    EXPECT_EQ(2, m_sim.State().drawerOpenings);
    // The display text carries no check; Polish letters come back from the printer's code.
    EXPECT_EQ(kStatusOk, Send(BuildPosnetFrame("2$d\x0C" "Dzie\xF1 dobry \xAF\x8F", false) + "\x05"));
    EXPECT_EQ("Dzie\xF1 dobry \xAF\x8F", m_sim.State().displayText);
    // Byte 0x07 clears the display and gets no reply.
    EXPECT_EQ("", Send("\x07"));
    EXPECT_EQ("", m_sim.State().displayText);
    // The status is still the one left by the display command.
    EXPECT_EQ(kStatusOk, Send("\x05")) << "the clear byte leaves the status alone";
}

TEST_F(PosnetSimTest, FramesArriveInPiecesAmongNoise)
{
    // One whole session: enquiry, query, opening, sale, closing and a final query.
    const std::string receipt = BuildPosnetFrame("1#e", true) + BuildPosnetFrame("#s", false) + "\x05" +
                                BuildPosnetFrame("1;0$h", true) + "\x05" +
                                BuildPosnetFrame("1$lChleb\r1\rA/3.50/3.50/", true) + "\x05" +
                                BuildPosnetFrame(kEndSales + "3.50/", true) + "\x05" + BuildPosnetFrame("#s", false);
    PosnetSimulator whole(FixedClockOptions());
    const std::string expected = whole.Receive(receipt);
    std::string pieces;
    // Fed one byte at a time, the simulator must give the same replies, log and state as when it
    // gets the whole session at once.
    for (const char c : receipt)
        pieces += m_sim.Receive(std::string(1, c));
    EXPECT_EQ(expected, pieces);
    EXPECT_EQ(whole.LogText(), m_sim.LogText()) << "the log keeps units, not the chunks that came";
    EXPECT_EQ(1, m_sim.State().lastReceiptNumber);

    // Noise, a lone ESC, and a frame cut short by the next one are dropped without an answer.
    PosnetSimulator noisy(FixedClockOptions());
    // A new ESC starts a new unit, so the lone ESC, the bytes after it and the frame cut short by
    // the next ESC are each logged and dropped without any reply.
    EXPECT_EQ("", noisy.Receive("xyz\r\n\x1BQ\xFF" + std::string("\x1BP1$l")));
    EXPECT_EQ("\x1BP1#C24;03;07;10;30;00\x1B\\" + std::string(kStatusOk),
              noisy.Receive(BuildPosnetFrame("1#c", true) + "\x05"));
    // "> " marks bytes that came in and "< " marks bytes that went out, with bytes that can't be
    // printed shown as <XX>, one unit per line.
    EXPECT_EQ("> xyz<0D><0A>\n> <1B>\n> Q<FF>\n> <1B>P1$l\n> <1B>P1#c8E<1B>\\\n"
              "< <1B>P1#C24;03;07;10;30;00<1B>\\\n> <05>\n< d\n",
              noisy.LogText());
}

TEST_F(PosnetSimTest, WireLogShowsBothDirectionsReadably)
{
    // A literal '<' is logged as <3C>, so it can't be mistaken for the marker of device output.
    Send("\x05" + BuildPosnetFrame("1$d", true) + "\x05" + "<");
    EXPECT_EQ("> <05>\n"
              "< d\n"
              "> <1B>P1$d" + ComputePosnetCheck("1$d") + "<1B>\\\n"
              "> <05>\n"
              "< d\n"
              "> <3C>\n",
              m_sim.LogText());
    const std::vector<WireEntry> entries = m_sim.LogEntries();
    // The six entries are the ENQ, its status, the frame, the second ENQ, its status and the '<'.
    ASSERT_EQ(6u, entries.size());
    EXPECT_EQ(WireDirection::FromDevice, entries[1].direction);
    EXPECT_EQ("\x64", entries[1].bytes);
    // ClearLog empties both the entries and the text.
    m_sim.ClearLog();
    EXPECT_EQ("", m_sim.LogText());
}

}  // namespace
