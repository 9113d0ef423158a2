/*
 * Tests of the Posnet codec: the check, checked and unchecked framing, text conversion before
 * framing, scanning a received buffer for a frame, and splitting the check off a payload.
 */
#include <gtest/gtest.h>

#include "drivers/posnet/PosnetCodec.h"

namespace {

TEST(PosnetCodec, CheckAndFrameBytes)
{
    // The check is two upper-case hex digits, with a leading zero kept, and "FF" for an empty
    // payload.
    EXPECT_EQ("9F", ComputePosnetCheck("abc"));
    EXPECT_EQ("FF", ComputePosnetCheck(""));
    EXPECT_EQ("0E", ComputePosnetCheck("\xF1"));  // leading zero below 0x10
    // A checked frame is ESC P, payload, check, ESC backslash; an unchecked one leaves the check
    // out.
    EXPECT_EQ(CString("\x1BP1#e") + ComputePosnetCheck("1#e") + "\x1B\\", BuildPosnetFrame("1#e", true));
    EXPECT_EQ(CString("\x1BP#s\x1B\\"), BuildPosnetFrame("#s", false));
    // Ż and Ź go out as A0 and A1, and the check is taken over the converted bytes.
    EXPECT_EQ(CString("\xA0\xA1"), ConvertPosnetText("\xAF\x8F"));
    EXPECT_EQ(CString("\x1BP\xA0") + ComputePosnetCheck("\xA0") + "\x1B\\", BuildPosnetFrame("\xAF", true));
}

struct ScanCase {
    const char* what;
    CString input;
    FrameScan state;
    size_t consumed;
    CString payload;
};

TEST(PosnetCodec, ScanFindsFramesAmongNoise)
{
    // Complete consumes through the terminator. Invalid consumes the bytes before the next ESC, or
    // all of them, so the next scan starts at a possible frame: "xx" gives 2, and a restart inside
    // a frame gives 4. NeedMore consumes nothing.
    const ScanCase cases[] = {
        {"empty", "", FrameScan::NeedMore, 0, ""},
        {"whole frame", "\x1BP#s\x1B\\rest", FrameScan::Complete, 6, "#s"},
        {"empty payload", "\x1BP\x1B\\", FrameScan::Complete, 4, ""},
        {"only ESC", "\x1B", FrameScan::NeedMore, 0, ""},
        {"split before end", "\x1BP#s\x1B", FrameScan::NeedMore, 0, ""},
        {"leading garbage", "xx\x1BP#s\x1B\\", FrameScan::Invalid, 2, ""},
        {"garbage without ESC", "garbage", FrameScan::Invalid, 7, ""},
        {"ESC not followed by P", "\x1BQ", FrameScan::Invalid, 1, ""},
        {"restart inside frame", "\x1BP1#\x1BP#s\x1B\\", FrameScan::Invalid, 4, ""},
    };
    for (const ScanCase& c : cases) {
        // Preset to 99 so that a scan that leaves consumed unset shows in the failure.
        size_t consumed = 99;
        CString payload;
        EXPECT_EQ(c.state, ScanPosnetFrame(c.input.data(), c.input.size(), &consumed, &payload)) << c.what;
        EXPECT_EQ(c.consumed, consumed) << c.what;
        EXPECT_EQ(c.payload, payload) << c.what;
    }
}

TEST(PosnetCodec, SplitCheckRejectsWrongOrShortChecks)
{
    CString body;
    // The last two characters are taken as the check and must match exactly; "F" is too short to
    // hold one.
    EXPECT_TRUE(SplitPosnetCheck("abc9F", &body));
    EXPECT_EQ("abc", body);
    EXPECT_FALSE(SplitPosnetCheck("abc9E", &body));
    EXPECT_FALSE(SplitPosnetCheck("abc9f", &body)) << "the check is upper case";
    EXPECT_FALSE(SplitPosnetCheck("F", &body));
}

}  // namespace
