// The Elemis GIGA wire, both ends: the driver's frame finder, frame and payload parsers
// and escaping, and the simulator's request reader and device. The first byte picks.
#include "FuzzInput.h"
#include "drivers/elemis/ElemisCodec.h"
#include "drivers/elemis/ElemisCommands.h"
#include "sim/elemis/ElemisSimulator.h"
#include "sim/elemis/ElemisWire.h"

namespace {

void ReadFrames(const std::string& bytes)
{
    CString rest = bytes;
    for (size_t length; (length = ElemisFrameLength(rest)) != 0; rest.erase(0, length)) {
        FUZZ_CHECK(length <= rest.size());
        const CString frame = rest.substr(0, length);
        ElemisCheckMayBeDelimiter(frame);
        ElemisReply reply;
        ParseElemisFrame(frame, &reply);
    }
}

void ParsePayloads(const std::string& payload)
{
    std::vector<ElemisVatRate> rates;
    ParseElemisVatTable(payload, &rates);
    DateTime moment;
    if (ParseElemisClock(payload, &moment))
        FUZZ_CHECK(moment.month >= 1 && moment.month <= 12 && moment.hour <= 23 && moment.minute <= 59);
    int32_t number = 0;
    ParseElemisDocumentCounter(payload, &number);
    ElemisErrorMessageId(payload);
}

// What the driver frames, the printer reads back whole: escaping and check agree.
void RoundTrip(FuzzInput& in)
{
    const uint8_t sequence = in.Byte() % 99 + 1;
    // Codes are two characters of the command table, never a framing byte.
    const char* const alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const CString code = {alphabet[in.Byte() % 36], alphabet[in.Byte() % 36]};
    const CString payload = in.Rest();
    FUZZ_CHECK(UnescapeElemis(EscapeElemis(payload)) == payload);
    const CString frame = BuildElemisFrame(sequence, code, payload);
    size_t consumed = 0;
    ElemisRequest request;
    FUZZ_CHECK(ScanElemisRequest(frame, &consumed, &request) == ElemisScan::Frame);
    FUZZ_CHECK(consumed == frame.size() && request.sequence == sequence && request.code == code &&
               request.payload == payload);
}

void ScanRequests(const std::string& bytes)
{
    for (size_t at = 0; at < bytes.size();) {
        size_t consumed = 0;
        ElemisRequest request;
        if (ScanElemisRequest(bytes.substr(at), &consumed, &request) == ElemisScan::NeedMore)
            break;
        FUZZ_CHECK(consumed > 0 && consumed <= bytes.size() - at);
        at += consumed;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    switch (in.Byte() % 5) {
    case 0: ReadFrames(in.Rest()); break;
    case 1: ParsePayloads(in.Rest()); break;
    case 2: RoundTrip(in); break;
    case 3: ScanRequests(in.Rest()); break;
    default: {
        ElemisSimOptions options;
        options.hostNow = [] { return int64_t{1767225600}; };
        ElemisSimulator simulator(options);
        FeedDevice(simulator, in);
    }
    }
    return 0;
}
