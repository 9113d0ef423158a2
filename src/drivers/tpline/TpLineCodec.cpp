/*
 * Builds the bytes of a host-to-printer frame and converts numbers to and from packed BCD.
 * TpLineChecksum adds the fixed ESC and 'C' bytes and the code as one constant, then each data
 * byte with its position. BuildTpLineFrameParts puts that sum last, and BuildTpLineFrame joins the
 * same parts into one string. The BCD helpers do not depend on the framing.
 */
#include "drivers/tpline/TpLineCodec.h"

#include "core/TextUtil.h"

namespace {

constexpr uint8_t kFirstDataPosition = 3;

}  // namespace

uint8_t TpLineChecksum(uint8_t code, const CString& data)
{
    // ESC at 0 and 'C' at 1 with their positions, the code at 2: 0x1B + 0x43 + 1 + 2 = 0x61.
    uint32_t sum = code + 0x61u;
    for (size_t i = 0; i < data.size(); ++i)
        sum += static_cast<uint8_t>(data[i]) + kFirstDataPosition + i;
    return static_cast<uint8_t>(sum & 0xFF);
}

std::vector<CString> BuildTpLineFrameParts(uint8_t code, const CString& data)
{
    std::vector<CString> parts = {CString(1, kTpLineEsc), CString(1, kTpLineFrameMark),
                                  CString(1, static_cast<char>(code))};
    if (!data.empty())
        parts.push_back(data);
    parts.emplace_back(1, static_cast<char>(TpLineChecksum(code, data)));
    return parts;
}

CString BuildTpLineFrame(uint8_t code, const CString& data)
{
    CString frame;
    for (const CString& part : BuildTpLineFrameParts(code, data))
        frame += part;
    return frame;
}

// Only the last two decimal digits are kept. 47 gives 0x47, and 123 gives 0x23.
char TpLineBcd(int32_t value) { return static_cast<char>(((value / 10 % 10) << 4) | (value % 10)); }

int32_t TpLineFromBcd(char byte)
{
    const int32_t high = (static_cast<uint8_t>(byte) >> 4) & 0x0F, low = static_cast<uint8_t>(byte) & 0x0F;
    // A byte such as 0x4A has a nibble above 9, so it reads as -1 and not as a number.
    return high > 9 || low > 9 ? -1 : high * 10 + low;
}

bool PackTpLineDigits(const CString& digits, int32_t byteCount, CString* out)
{
    const size_t width = static_cast<size_t>(byteCount) * 2;
    if (digits.size() > width)
        return false;
    for (char c : digits)
        if (!IsAsciiDigit(c))
            return false;
    // The digits are right-aligned. "123" into 2 bytes becomes "0123", which packs to 0x01 0x23.
    // On false, *out is left as it was.
    const CString padded = CString(width - digits.size(), '0') + digits;
    out->clear();
    for (size_t i = 0; i < width; i += 2)
        out->push_back(static_cast<char>(((padded[i] - '0') << 4) | (padded[i + 1] - '0')));
    return true;
}
