#include <gtest/gtest.h>

#include "PosnetFixture.h"
#include "drivers/elemis/ElemisCodec.h"

namespace {

TEST(ElemisCodec, FramesWithEscapedPayloadAndCheck)
{
    struct Case {
        uint8_t sequence;
        const char* code;
        CString payload;
        CString frame;
    } const cases[] = {
        {1, "47", "", CString("\xC0\x01\xAA\x55\x34\x37\x94\xC0", 8)},
        // The check is over the payload as sent: 01+AA+55+33+30+41+DB+DC+42 = 0x39D, FF-9D = 62.
        {1, "30", CString("A\xC0" "B"), CString("\xC0\x01\xAA\x55\x33\x30\x41\xDB\xDC\x42\x62\xC0", 12)},
        {99, "91", CString("\xDB"), CString("\xC0\x63\xAA\x55\x39\x31\xDB\xDD\x7B\xC0", 10)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Visible(c.frame), Visible(BuildElemisFrame(c.sequence, c.code, c.payload))) << c.code;
}

TEST(ElemisCodec, EscapingBothWays)
{
    EXPECT_EQ(CString("A\xDB\xDC" "B"), EscapeElemis(CString("A\xC0" "B")));
    EXPECT_EQ(CString("\xDB\xDD\xDB\xDC"), EscapeElemis(CString("\xDB\xC0")));
    for (const CString& text : {CString("A\xC0" "B"), CString("\xDB\xDC"), CString("\xC0\xC0\xDB"), CString("plain")})
        EXPECT_EQ(Visible(text), Visible(UnescapeElemis(EscapeElemis(text))));
    // A lone escape byte is kept as it came.
    EXPECT_EQ(CString("\xDB" "A"), UnescapeElemis(CString("\xDB" "A")));
}

TEST(ElemisCodec, SequenceRunsOneToNinetyNine)
{
    ResetElemisSequence();
    EXPECT_EQ(1, NextElemisSequence());
    for (int i = 2; i < 99; ++i)
        NextElemisSequence();
    EXPECT_EQ(99, NextElemisSequence());
    EXPECT_EQ(1, NextElemisSequence());
    ResetElemisSequence();
}

TEST(ElemisCodec, FrameRunsFromItsOpeningToTheNextDelimiter)
{
    struct Case {
        CString bytes;
        size_t length;
    } const cases[] = {
        {"", 0},
        {CString("\xC0\x01\xAA", 3), 0},
        {CString("\xC0\x01\xAA\x55\x34\x37\x94\xC0", 8), 8},
        // What follows the frame is not part of it.
        {CString("\xC0\x01\xC0\xC0\x02", 5), 3},
        // Noise before it counts, so that the reader judges it.
        {CString("xy\xC0\x01\xC0", 5), 5},
        // Two delimiters in a row end one frame and start the next.
        {CString("\xC0\xC0\x01\x02", 4), 0},
        {CString("\xC0\xC0\x01\xC0", 4), 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.length, ElemisFrameLength(c.bytes)) << Visible(c.bytes);
}

TEST(ElemisCodec, ParsesOnlyWellFormedFrames)
{
    const CString good = BuildElemisFrame(5, "O0", CString("x\xC0y"));
    ElemisReply reply;
    ASSERT_TRUE(ParseElemisFrame(good, &reply));
    EXPECT_EQ(5, reply.sequence);
    EXPECT_EQ("O0", reply.code);
    EXPECT_EQ(CString("x\xC0y"), reply.payload);

    CString badCheck = good;
    badCheck[badCheck.size() - 2] ^= 1;
    CString badMarker = good;
    badMarker[3] = 'V';
    const CString cases[] = {
        CString("\xC0\x01\xAA\x55\x4F\x30\xC0", 7),  // seven bytes: no check byte
        badCheck,
        badMarker,
        "x" + good.substr(1),
        good.substr(0, good.size() - 1) + "x",
    };
    for (const CString& bytes : cases)
        EXPECT_FALSE(ParseElemisFrame(bytes, &reply)) << Visible(bytes);
}

}  // namespace
