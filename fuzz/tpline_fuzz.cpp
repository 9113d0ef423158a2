// The TP Line wire, both ends: the driver's reply parsers, digit packing and frames, and
// the simulator's frame reader and device. The first byte picks the end.
#include "FuzzInput.h"
#include "drivers/tpline/TpLineCodec.h"
#include "drivers/tpline/TpLineReplies.h"
#include "sim/tpline/TpLineFrameReader.h"
#include "sim/tpline/TpLineSimulator.h"

namespace {

void ParseReplies(const std::string& reply)
{
    DateTime moment;
    if (ParseTpLineClock(reply, &moment))
        FUZZ_CHECK(moment.month >= 1 && moment.month <= 12 && moment.hour <= 23 && moment.second <= 59);
    // The identification text may not be longer than kTpLineIdentificationText bytes, whatever the
    // reply holds.
    FUZZ_CHECK(TpLineReplyText(reply, kTpLineIdentificationText).size() <= kTpLineIdentificationText);
    std::array<int32_t, kTpLineGroupCount> rates {};
    if (ParseTpLineRateRecord(reply, &rates))
        for (int32_t rate : rates)
            FUZZ_CHECK(rate == kTpLineUnusedGroup || (rate >= 0 && rate <= 99));
    // For the first 16 bytes, every byte TpLineFromBcd accepts (anything other than -1) must
    // encode back to the same byte.
    for (char byte : reply.substr(0, 16)) {
        const int32_t value = TpLineFromBcd(byte);
        FUZZ_CHECK(value == -1 || TpLineBcd(value) == byte);
    }
    CString packed;
    // The first byte modulo 12 picks the packed length, 0 to 11; for example, 0x0E gives 14 % 12 =
    // 2 bytes, packed from the digits that follow it.
    const int32_t bytes = reply.empty() ? 0 : static_cast<uint8_t>(reply[0]) % 12;
    if (!reply.empty() && PackTpLineDigits(reply.substr(1), bytes, &packed))
        FUZZ_CHECK(packed.size() == static_cast<size_t>(bytes));
}

// A frame the driver builds reads back on the printer's side with its check right.
void BuildAndRead(FuzzInput& in)
{
    const uint8_t code = in.Byte();
    const CString data = in.Rest();
    const CString frame = BuildTpLineFrame(code, data);
    size_t consumed = 0;
    TpLineFrame read;
    // The check runs only when the scanner reads exactly the built frame; any other outcome is
    // left unchecked.
    if (ScanTpLineFrame(frame, &consumed, &read) == TpLineScan::Frame && consumed == frame.size())
        FUZZ_CHECK(read.checkOk && read.code == code && read.data == data);
}

void ScanFrames(const std::string& bytes)
{
    for (size_t at = 0; at < bytes.size();) {
        size_t consumed = 0;
        TpLineFrame frame;
        // NeedMore means the tail holds no whole frame, so the walk stops; other results advance
        // by consumed.
        if (ScanTpLineFrame(bytes.substr(at), &consumed, &frame) == TpLineScan::NeedMore)
            break;
        FUZZ_CHECK(consumed > 0 && consumed <= bytes.size() - at);
        at += consumed;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    // The first byte modulo 4 picks among three driver-side tests and the simulator.
    switch (in.Byte() % 4) {
    case 0: ParseReplies(in.Rest()); break;
    case 1: BuildAndRead(in); break;
    case 2: ScanFrames(in.Rest()); break;
    default: {
        TpLineSimOptions options;
        // A fixed clock keeps the simulator's replies independent of when the run happens.
        options.hostNow = [] { return int64_t{1767225600}; };
        TpLineSimulator simulator(options);
        FeedDevice(simulator, in);
    }
    }
    return 0;
}
