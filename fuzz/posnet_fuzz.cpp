// The Posnet family's wire, both ends: the driver's frame scanner and reply parsers, and
// the simulator's frame reader, command parser and device. The first byte picks the end.
#include "FuzzInput.h"
#include "drivers/posnet/PosnetCodec.h"
#include "drivers/posnet/PosnetReplies.h"
#include "sim/posnet/PosnetCommand.h"
#include "sim/posnet/PosnetSimulator.h"
#include "sim/posnet/PosnetWire.h"

namespace {

void ScanFrames(const std::string& bytes)
{
    for (size_t at = 0; at < bytes.size();) {
        size_t consumed = 0;
        CString payload;
        const FrameScan scan = ScanPosnetFrame(bytes.data() + at, bytes.size() - at, &consumed, &payload);
        // Each scan must take at least one byte and no more than remain, so the walk always moves
        // forward and ends; NeedMore stops it because the bytes left hold no whole frame.
        if (scan == FrameScan::NeedMore)
            break;
        FUZZ_CHECK(consumed > 0 && consumed <= bytes.size() - at);
        if (scan == FrameScan::Complete) {
            // A complete frame's payload is at least four bytes shorter than the bytes the frame
            // took.
            FUZZ_CHECK(payload.size() + 4 <= consumed);
            CString body;
            SplitPosnetCheck(payload, &body);
        }
        at += consumed;
    }
}

// The same bytes go to every reply parser, whose results are mostly dropped. Only three things are
// checked: the VAT list's size, and a parsed clock's month and day.
void ParseReplies(const std::string& reply)
{
    PosnetReplyBody(reply);
    uint8_t code = 0;
    ParsePosnetErrorCode(reply, &code);
    const int32_t count = CountPosnetVatRates(reply);
    // The count is read from the reply itself, so it may be negative or too large; the list must
    // still hold at most six rates.
    FUZZ_CHECK(ParsePosnetVatRates(reply, count).size() <= 6);
    int32_t number = 0;
    ParsePosnetReceiptNumber(reply, &number);
    DateTime moment;
    if (ParsePosnetClock(reply, &moment))
        FUZZ_CHECK(moment.month >= 1 && moment.month <= 12 && moment.day >= 1 && moment.day <= 31);
    ParsePosnetPrinterId(reply);
}

void Driver(const std::string& bytes)
{
    ScanFrames(bytes);
    ParseReplies(bytes);
}

// This walks frames as ScanFrames does, but with the simulator's reader. Each step copies the
// remaining tail with substr, so the work grows with the square of the input length.
void DeviceWire(const std::string& bytes)
{
    for (size_t at = 0; at < bytes.size();) {
        size_t length = 0;
        std::string payload;
        const posnet_wire::Scan scan = posnet_wire::ReadFrame(bytes.substr(at), &length, &payload);
        if (scan == posnet_wire::Scan::Partial)
            break;
        FUZZ_CHECK(length > 0 && length <= bytes.size() - at);
        if (scan == posnet_wire::Scan::Frame) {
            PosnetCommand command;
            // Number(0) is asked even when parsing failed, so a command that was never filled in
            // must answer it without crashing.
            ParsePosnetPayload(posnet_wire::LettersToHost(payload), &command);
            int32_t value = 0;
            command.Number(0, &value);
        }
        at += length;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    // The first byte modulo 3 picks the end; for example, 5 gives case 2, the simulator fed from
    // the rest of the input.
    switch (in.Byte() % 3) {
    case 0: Driver(in.Rest()); break;
    case 1: DeviceWire(in.Rest()); break;
    default: {
        PosnetSimOptions options;
        // A fixed clock keeps the simulator's replies independent of when the run happens, so a
        // failing input fails again.
        options.hostNow = [] { return int64_t{1767225600}; };
        PosnetSimulator simulator(options);
        FeedDevice(simulator, in);
    }
    }
    return 0;
}
