// The Orhmet wire, both ends: the driver's short and data reply parsers, and the
// simulator reading command and data frames. The first byte picks the end.
#include "FuzzInput.h"
#include "drivers/orhmet/OrhmetCodec.h"
#include "drivers/orhmet/OrhmetReplies.h"
#include "sim/orhmet/OrhmetSimulator.h"

namespace {

void ParseReplies(FuzzInput& in)
{
    const std::string date = in.Text();
    const std::string reply = in.Rest();
    CString code;
    if (ParseOrhmetShortReply(reply.substr(0, kOrhmetShortReplyLength), &code))
        FUZZ_CHECK(code.size() == 2);
    IsOrhmetRefusal(reply);
    DateTime moment;
    if (ParseOrhmetClock(date, reply, &moment))
        FUZZ_CHECK(moment.month >= 1 && moment.month <= 12 && moment.hour <= 23 && moment.minute <= 59);
    CString id, number;
    ParseOrhmetIdentification(reply, &id, &number);
    std::vector<OrhmetVatRate> rates;
    if (ParseOrhmetVatRates(reply, &rates))
        FUZZ_CHECK(rates.size() <= 7);
    IsOrhmetLatin2(reply);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    if (in.Byte() % 2 == 0) {
        ParseReplies(in);
        return 0;
    }
    OrhmetSimOptions options;
    const uint8_t model = in.Byte();
    options.df3 = (model & 1) != 0;
    options.latin2 = (model & 2) != 0;
    options.hostNow = [] { return int64_t{1767225600}; };
    OrhmetSimulator simulator(options);
    FeedDevice(simulator, in);
    return 0;
}
