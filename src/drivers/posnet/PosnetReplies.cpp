/*
 * Reads the printer's replies. Every parser first cuts the reply at the frame end with
 * PosnetReplyBody, then finds its field by a marker or by counting slashes. An error reply carries
 * its code after "1#X" and a clock reply its fields after "#C". The VAT rates, the receipt counter
 * and the printer id are all read from one reply, located by where its slashes fall. A parser that
 * cannot find its field returns false or an empty result and leaves the caller to decide.
 */
#include "drivers/posnet/PosnetReplies.h"

#include <algorithm>
#include <string_view>

#include "core/TextUtil.h"
#include "core/TokenAnalyser.h"
#include "drivers/posnet/PosnetCodec.h"

namespace {

// A rate slot holding this value gets no letter, but it still uses up its letter position.
constexpr int32_t kUnusedRate = 99;
constexpr int32_t kLetterCount = 6;  // A to F
// Two-digit years below this are 20xx and 90 to 99 are 19xx, so 05 gives 2005 and 95 gives 1995;
// larger years are kept as they stand.
constexpr int32_t kTwoDigitYearPivot = 90;

// What atol reads at pos (spaces, a sign, digits), saturated to 32 bits. False when no
// digit comes.
bool ReadLeadingNumber(const CString& text, size_t pos, int32_t* number)
{
    const ParsedNumber parsed =
        ParseInt32(std::string_view(text).substr(std::min(pos, text.size())), NumberLead::kSpacesThenSign);
    if (parsed.hasDigits)
        *number = parsed.value;
    return parsed.hasDigits;
}

}  // namespace

CString PosnetReplyBody(const CString& reply)
{
    const size_t end = reply.find(kPosnetFrameEnd);
    return end == CString::npos ? reply : reply.substr(0, end);
}

bool IsPosnetStatusOk(uint8_t status) { return (status & 0x60) != 0 && (status & 0x04) != 0; }

// A byte with neither bit of 0x60 set is not a status byte; IsPosnetStatusOk also requires bit
// 0x04.
bool IsPosnetStatusByte(uint8_t byte) { return (byte & 0x60) != 0; }

// The code is the number after "1#X", cut to its low byte, so "1#X95" gives 95; a marker with no
// digit after it is not a code.
bool ParsePosnetErrorCode(const CString& reply, uint8_t* code)
{
    const CString body = PosnetReplyBody(reply);
    const size_t marker = body.find("1#X");
    int32_t value = 0;
    if (marker == CString::npos || !ReadLeadingNumber(body, marker + 3, &value))
        return false;
    *code = static_cast<uint8_t>(value & 0xFF);
    return true;
}

int32_t CountPosnetVatRates(const CString& reply)
{
    const CString body = PosnetReplyBody(reply);
    const int32_t slashes = static_cast<int32_t>(std::count(body.begin(), body.end(), '/'));
    // Four of the slashes are not rate separators, and each rate takes two: 16 slashes give 6
    // rates. With fewer than six slashes the count is zero or negative, and the parser then reads
    // nothing.
    return (slashes - 4) / 2;
}

std::vector<PosnetVatRate> ParsePosnetVatRates(const CString& reply, int32_t count)
{
    std::vector<PosnetVatRate> rates;
    const CString body = PosnetReplyBody(reply);
    const size_t first = body.find('/');
    if (first == CString::npos)
        return rates;
    // Rates written with decimals ("22.00") leave their decimals as a token of their own.
    const bool withDecimals = first + 3 < body.size() && body[first + 3] == '.';
    cTokenAnalyser tokens;
    tokens.SetText(body.substr(first));
    for (int32_t i = 0; i < count; ++i) {
        if (tokens.NextToken() != kTokenNumber)
            break;
        const int32_t rate = tokens.GetNumber();
        if (withDecimals)
            tokens.NextToken();
        // Letters follow slot order from A, so a skipped slot leaves a gap in the letters; slots
        // after the sixth are read but get no letter.
        if (i < kLetterCount && rate != kUnusedRate)
            rates.push_back({static_cast<char>('A' + i), rate});
    }
    return rates;
}

// The counter is the number after slash number slashes/2 - 1: with 6 slashes it is the number
// after the second. A slash count that yields a parseable position without digits still returns
// true, with the number set to 0.
bool ParsePosnetReceiptNumber(const CString& reply, int32_t* number)
{
    *number = 0;
    const CString body = PosnetReplyBody(reply);
    const int32_t slashes = static_cast<int32_t>(std::count(body.begin(), body.end(), '/'));
    const int32_t skip = slashes / 2 - 1;
    if (skip < 0)
        return false;
    size_t pos = 0;
    for (int32_t i = 0; i < skip; ++i) {
        pos = body.find('/', pos);
        if (pos == CString::npos)
            return false;
        ++pos;
    }
    int32_t value = 0;
    if (ReadLeadingNumber(body, pos, &value))
        *number = value;
    return true;
}

bool ParsePosnetClock(const CString& reply, DateTime* moment)
{
    const CString body = PosnetReplyBody(reply);
    const size_t marker = body.find("#C");
    if (marker == CString::npos)
        return false;
    cTokenAnalyser tokens;
    tokens.SetText(body.substr(marker + 2));
    // Non-number tokens between "#C" and the year are skipped; year, month, day, hour and minute
    // must then come as five number tokens in a row.
    int32_t kind = tokens.NextToken();
    while (kind != kTokenNumber && kind != kTokenEnd)
        kind = tokens.NextToken();
    int32_t fields[5] = {};
    for (int32_t i = 0; i < 5; ++i) {
        if (i > 0)
            kind = tokens.NextToken();
        if (kind != kTokenNumber)
            return false;
        fields[i] = tokens.GetNumber();
    }
    int32_t year = fields[0];
    if (year < kTwoDigitYearPivot)
        year += 2000;
    else if (year < 100)
        year += 1900;
    const int32_t month = fields[1], day = fields[2], hour = fields[3], minute = fields[4];
    // Only the ranges are checked (a day up to 31 in every month), and seconds are always 0.
    if (year > 9999 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59)
        return false;
    *moment = DateTime{year, month, day, hour, minute, 0};
    return true;
}

CString ParsePosnetPrinterId(const CString& reply)
{
    const CString body = PosnetReplyBody(reply);
    // The id is the text after the last slash, and it is empty when the reply has no slash.
    const size_t last = body.rfind('/');
    return last == CString::npos ? CString() : body.substr(last + 1);
}
