/*
 * Splits the bytes the host sends into frames and checks them. ScanTpLineFrame skips to an ESC
 * followed by 'C' and reports the skipped bytes as noise. It then asks TpLineDataLength how much
 * data the code carries: a fixed length from the table, or for 0x09 and 0x12 a BCD count byte
 * inside the data. The byte after the data is compared with Checksum over the head and data.
 */
#include "sim/tpline/TpLineFrameReader.h"

namespace {

constexpr char kEsc = '\x1B';
constexpr char kMark = 'C';
constexpr size_t kHead = 3;  // ESC, 'C', code

struct FixedLength {
    uint8_t code;
    int32_t length;
};

// Commands whose data has one length.
const FixedLength kFixedLengths[] = {
    {0x11, 3}, {0x13, 0}, {0x16, 2}, {0x17, 1}, {0x30, 0}, {0x32, 2}, {0x33, 5}, {0x36, 0},  {0x38, 0}, {0x40, 0},
    {0x41, 6}, {0x42, 4}, {0x53, 0}, {0x55, 0}, {0x57, 0}, {0x58, 0}, {0x59, 1}, {0x82, 21}, {0x83, 0}, {0x84, 0},
};

// A length byte at offset at gives the count of the bytes that follow it.
int32_t CountedLength(const std::string& data, size_t at)
{
    if (data.size() <= at)
        return -1;
    const int32_t n = SimBcd(static_cast<uint8_t>(data[at]));
    // Returns the whole data length. For 0x12 with count byte 0x15 it is 2 + 1 + 15 = 18; a count
    // that is not BCD counts as zero.
    return static_cast<int32_t>(at) + 1 + (n < 0 ? 0 : n);
}

uint8_t Checksum(const std::string& frame)
{
    uint32_t sum = 0;
    for (size_t i = 0; i < frame.size(); ++i)
        sum += static_cast<uint8_t>(frame[i]) + i;
    return static_cast<uint8_t>(sum);
}

}  // namespace

int32_t SimBcd(uint8_t byte)
{
    const int32_t high = byte >> 4, low = byte & 0x0F;
    return high > 9 || low > 9 ? -1 : high * 10 + low;
}

// Keeps only the last two decimal digits: 123 becomes 0x23.
uint8_t SimToBcd(int32_t value) { return static_cast<uint8_t>(((value / 10 % 10) << 4) | (value % 10)); }

int32_t TpLineDataLength(uint8_t code, const std::string& data, bool* known)
{
    *known = true;
    if (code == 0x09)
        return CountedLength(data, 12);  // the item record's name length
    if (code == 0x12)
        return CountedLength(data, 2);  // the header line's text length
    for (const FixedLength& fixed : kFixedLengths)
        if (fixed.code == code)
            return fixed.length;
    *known = false;
    // An unknown code gets length 0, so its frame is the head and the check byte alone.
    return 0;
}

TpLineScan ScanTpLineFrame(const std::string& bytes, size_t* consumed, TpLineFrame* frame)
{
    size_t start = 0;
    // A lone ESC at the very end is kept as a possible frame start, since its 'C' may still come.
    while (start < bytes.size() && !(bytes[start] == kEsc && (start + 1 == bytes.size() || bytes[start + 1] == kMark)))
        ++start;
    if (start > 0) {
        *consumed = start;
        return TpLineScan::Noise;
    }
    if (bytes.size() < kHead)
        return TpLineScan::NeedMore;
    frame->code = static_cast<uint8_t>(bytes[2]);
    const int32_t length = TpLineDataLength(frame->code, bytes.substr(kHead), &frame->known);
    // A length of -1 means the count byte has not arrived yet; the extra 1 waits for the check
    // byte.
    if (length < 0 || bytes.size() < kHead + length + 1)
        return TpLineScan::NeedMore;
    frame->data = bytes.substr(kHead, length);
    frame->checkOk = Checksum(bytes.substr(0, kHead + length)) == static_cast<uint8_t>(bytes[kHead + length]);
    *consumed = kHead + length + 1;
    return TpLineScan::Frame;
}
