/*
 * Turns the data bytes of TP Line replies into values: a clock reading checked field by field, a
 * text cut at its first zero byte, and the six group rates of a rate record. Each parser decodes
 * the bytes with TpLineFromBcd and reports a malformed reply as false instead of a partial value.
 */
#include "drivers/tpline/TpLineReplies.h"

#include "drivers/tpline/TpLineCodec.h"

namespace {

constexpr size_t kFirstRate = 3;
constexpr char kUnusedRate = '\xFF';
constexpr int32_t kCenturyPivot = 90;

bool InRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

int32_t DaysInMonth(int32_t year, int32_t month)
{
    static const int32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian rule: 2024 and 2000 are leap years, 1900 is not, so 29 February 1900 is rejected.
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

bool ParseTpLineClock(const CString& reply, DateTime* moment)
{
    if (reply.size() < kTpLineClockLength)
        return false;
    int32_t f[kTpLineClockLength];
    for (size_t i = 0; i < kTpLineClockLength; ++i)
        f[i] = TpLineFromBcd(reply[i]);
    if (!InRange(f[0], 1, 31) || !InRange(f[1], 1, 12) || f[2] < 0 || !InRange(f[4], 0, 23) || !InRange(f[5], 0, 59) ||
        !InRange(f[6], 0, 59))
        return false;
    // Worked through: a year byte decoding to 24 gives 2024, one decoding to 95 gives 1995.
    const int32_t year = f[2] < kCenturyPivot ? 2000 + f[2] : 1900 + f[2];
    // 31 February would roll over into March: a plausible time the clock correction would
    // start from, though the reply was corrupt.
    if (f[0] > DaysInMonth(year, f[1]))
        return false;
    *moment = DateTime{year, f[1], f[0], f[4], f[5], f[6]};
    return true;
}

CString TpLineReplyText(const CString& reply, size_t maxLength)
{
    const CString text = reply.substr(0, maxLength);
    return text.substr(0, text.find('\0'));
}

bool ParseTpLineRateRecord(const CString& reply, std::array<int32_t, kTpLineGroupCount>* rates)
{
    if (reply.size() < kFirstRate + kTpLineGroupCount)
        return false;
    for (int32_t group = 0; group < kTpLineGroupCount; ++group) {
        const char byte = reply[kFirstRate + group];
        const int32_t rate = byte == kUnusedRate ? kTpLineUnusedGroup : TpLineFromBcd(byte);
        // An unused group is stored as -1 too, so the byte itself tells FF apart from a byte the
        // decoder could not read as BCD.
        if (rate == -1 && byte != kUnusedRate)
            return false;
        (*rates)[group] = rate;
    }
    return true;
}
