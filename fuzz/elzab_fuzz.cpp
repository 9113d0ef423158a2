// The Elzab wire, both ends: the driver's reply parsers and the lines it builds from host
// text, and the simulator reading units off the line. The first byte picks the end.
#include <algorithm>

#include "FuzzInput.h"
#include "drivers/elzab/ElzabCodec.h"
#include "sim/elzab/ElzabSimulator.h"

namespace {

bool HasControlByte(const CString& text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<uint8_t>(c) < 0x20; });
}

void ParseReplies(const std::string& reply)
{
    DateTime moment;
    if (ParseElzabClock(reply, &moment))
        FUZZ_CHECK(moment.month >= 1 && moment.month <= 12 && moment.day >= 1 && moment.day <= 31);
    FUZZ_CHECK(ParseElzabBasicRates(reply).size() <= 5);
    FUZZ_CHECK(ParseElzabExtendedRates(reply).size() <= 7);
    for (int32_t statusByte = 1; statusByte <= 2; ++statusByte)
        ElzabStatusMessage(statusByte, reply.empty() ? 0 : static_cast<uint8_t>(reply[0]));
    uint16_t number = 0;
    ElzabPackagingNumber(reply, &number);
}

// Host text must reach the printer as text: a control byte in a field would be a command.
void BuildFromHostText(FuzzInput& in)
{
    ElzabSaleLine line;
    line.name = in.Text();
    line.unit = in.Text();
    const CString name = ElzabNameField(line.name);
    FUZZ_CHECK(name.size() == kElzabNameField);
    const CString sale = BuildElzabSaleLine(line);
    FUZZ_CHECK(sale.size() == 2 + 1 + kElzabNameField + 1 + 4 + 1 + kElzabUnitField + 4 + 2 + 4);
    FUZZ_CHECK(!HasControlByte(sale.substr(3, kElzabNameField)));
    const CString footer = BuildElzabFooterLine(in.Text());
    FUZZ_CHECK(footer.back() == kElzabLineEnd && !HasControlByte(footer.substr(2, footer.size() - 3)));
    const CString display = BuildElzabDisplayText(in.Text());
    FUZZ_CHECK(!HasControlByte(display.substr(0, display.size() - 3)));
    const CString begin = BuildElzabBeginData(in.Text(), in.Text());
    FUZZ_CHECK(begin.size() <= 4 && !HasControlByte(begin));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    switch (in.Byte() % 3) {
    case 0: ParseReplies(in.Rest()); break;
    case 1: BuildFromHostText(in); break;
    default: {
        ElzabSimOptions options;
        options.hostNow = [] { return int64_t{1767225600}; };
        options.basicTable = (in.Byte() & 1) != 0;
        ElzabSimulator simulator(options);
        FeedDevice(simulator, in);
    }
    }
    return 0;
}
