#include <gtest/gtest.h>

#include "drivers/posnet/PosnetCodec.h"
#include "sim/posnet/PosnetWire.h"

namespace {

// The 18 letters as bytes, written out rather than taken from either side's table:
//                          ą   ć   ę   ł   ń   ó   ś   ż   ź   Ą   Ć   Ę   Ł   Ń   Ó   Ś   Ż   Ź
const std::string kWindows = "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\xBF\x9F\xA5\xC6\xCA\xA3\xD1\xD3\x8C\xAF\x8F";
const std::string kPrinter = "\x86\x8D\x91\x92\xA4\xA2\x9E\xA6\xA7\x8F\x95\x90\x9C\xA5\xA3\x98\xA0\xA1";

TEST(PosnetWire, AllPolishLettersBothWays)
{
    ASSERT_EQ(18u, kWindows.size());
    ASSERT_EQ(18u, kPrinter.size());
    // Host to printer: the driver sends them so, the device reads them back.
    EXPECT_EQ(kPrinter, ConvertPosnetText(kWindows));
    EXPECT_EQ(kWindows, posnet_wire::LettersToHost(kPrinter));
    // Printer to host: the device's replies carry its own codes.
    EXPECT_EQ("\x1BP" + kPrinter + "\x1B\\", posnet_wire::ReplyFrame(kWindows));
    // Bytes that are no letter pass both ways; 0xA4 is a printer ń but a Windows ¤.
    EXPECT_EQ("a;1/\r\xA4", posnet_wire::LettersToPrinter("a;1/\r\xF1"));
    EXPECT_EQ("a;1/\r\xF1", posnet_wire::LettersToHost("a;1/\r\xA4"));
}

TEST(PosnetWire, CheckIsReadAsTheDeviceDoes)
{
    struct Case {
        std::string payload;
        bool accepted;
        std::string body;
    };
    const Case cases[] = {
        {"abc9F", true, "abc"},
        {"FF", true, ""},
        {"\xF1" "0E", true, "\xF1"},  // leading zero below 0x10
        {"abc9E", false, ""},
        {"abc9f", false, ""},  // upper case only
        {"abcG0", false, ""},
        {"F", false, ""},
    };
    for (const Case& c : cases) {
        std::string body;
        EXPECT_EQ(c.accepted, posnet_wire::StripCheck(c.payload, &body)) << c.payload;
        EXPECT_EQ(c.body, body) << c.payload;
    }
    // The driver's frames pass, letters included (the check covers the printer's codes).
    std::string payload;
    size_t length = 0;
    const std::string frame = BuildPosnetFrame("1$l" + kWindows, true);
    ASSERT_EQ(posnet_wire::Scan::Frame, posnet_wire::ReadFrame(frame, &length, &payload));
    EXPECT_EQ(frame.size(), length);
    std::string body;
    EXPECT_TRUE(posnet_wire::StripCheck(payload, &body));
    EXPECT_EQ("1$l" + kPrinter, body);
}

TEST(PosnetWire, FramesAmongNoise)
{
    struct Case {
        const char* what;
        std::string input;
        posnet_wire::Scan scan;
        size_t length;
        std::string payload;
    };
    using posnet_wire::Scan;
    const Case cases[] = {
        {"empty", "", Scan::Partial, 0, ""},
        {"whole frame", "\x1BP#s\x1B\\rest", Scan::Frame, 6, "#s"},
        {"empty payload", "\x1BP\x1B\\", Scan::Frame, 4, ""},
        {"only ESC", "\x1B", Scan::Partial, 0, ""},
        {"split before end", "\x1BP#s\x1B", Scan::Partial, 0, ""},
        {"leading garbage", "xx\x1BP#s\x1B\\", Scan::Noise, 2, ""},
        {"garbage without ESC", "garbage", Scan::Noise, 7, ""},
        {"ESC not followed by P", "\x1BQ\x05", Scan::Noise, 1, ""},
        {"restart inside frame", "\x1BP1#\x1BP#s\x1B\\", Scan::Noise, 4, ""},
    };
    for (const Case& c : cases) {
        size_t length = 99;
        std::string payload;
        EXPECT_EQ(c.scan, posnet_wire::ReadFrame(c.input, &length, &payload)) << c.what;
        EXPECT_EQ(c.length, length) << c.what;
        EXPECT_EQ(c.payload, payload) << c.what;
    }
}

}  // namespace
