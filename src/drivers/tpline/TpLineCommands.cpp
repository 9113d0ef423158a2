/*
 * Turns host values into the data parts of TP Line frames. Numbers become packed BCD, through
 * TpLineBcd or CDecimal::ToPackedBcd. Text passes through TpLineDeviceText before it goes into an
 * item or a text line. A builder that answers false leaves its output either untouched or empty,
 * never partly filled.
 */
#include "drivers/tpline/TpLineCommands.h"

#include "core/CodePage.h"
#include "core/HostText.h"
#include "core/TextUtil.h"
#include "drivers/tpline/TpLineCodec.h"

namespace {

constexpr int32_t kAmountBytes = 5;
constexpr int32_t kPercentBytes = 2;
constexpr char kReserved = '\0';
constexpr char kTextLineMark = '\x01';

bool AllDigits(const CString& text, size_t maxLength)
{
    if (text.empty() || text.size() > maxLength)
        return false;
    for (char c : text)
        if (!IsAsciiDigit(c))
            return false;
    return true;
}

bool AppendPacked(const CDecimal& value, int32_t byteCount, CString* data)
{
    // The buffer has room for the widest field, and a larger byteCount is refused before anything
    // is written. Any count other than byteCount from ToPackedBcd counts as failure, and nothing
    // is appended.
    unsigned char packed[kAmountBytes] = {};
    if (!value.IsValid() || byteCount > kAmountBytes || value.ToPackedBcd(packed, byteCount) != byteCount)
        return false;
    data->append(reinterpret_cast<const char*>(packed), static_cast<size_t>(byteCount));
    return true;
}

int32_t TwoDigits(const CString& text, size_t from)
{
    // The digits are taken by character position from the left. A till of "123" gives 12, then "3"
    // gives 3. A position past the end gives 0, so "12" gives 12 and then 0.
    return from < text.size() ? ParseInt32(text.substr(from, 2), NumberLead::kDigits).value : 0;
}

}  // namespace

CString TpLineDeviceText(const CString& text, size_t maxLength, bool convert)
{
    // Host text comes cleaned through the document and the parameter set; a caller that
    // reaches the driver another way must not bring control bytes into a frame either.
    CString device = CleanHostText(text.substr(0, maxLength));
    if (convert)
        ConvertCodePage(kCodePageWindows, kCodePageMazovia, device);
    return device;
}

bool BuildTpLineItem(const CDecimal& quantity, const CDecimal& price, char letter, const CString& name, CString* data)
{
    CString record;
    if (!AppendPacked(quantity, kAmountBytes, &record) || !AppendPacked(price, kAmountBytes, &record))
        return false;
    // 'A' (0x41) becomes group 1, 'F' becomes 6, and the exempt '@' (0x40) becomes 0.
    record += static_cast<char>(letter - 0x40);
    record += kReserved;
    // The name's byte count goes into one BCD byte, so a 40-byte name gives 0x40.
    record += TpLineBcd(static_cast<int32_t>(name.size()));
    *data = record + name;
    return true;
}

bool BuildTpLineAmountDiscount(const CDecimal& amount, CString* data)
{
    data->clear();
    return AppendPacked(amount, kAmountBytes, data);
}

bool BuildTpLinePercentDiscount(const CDecimal& percent, CString* data)
{
    // twoDecimals is the percentage held at two decimals. If its value differs from the given one,
    // the percentage is refused. So 12.5 is sent, while 12.345 builds nothing.
    const CDecimal twoDecimals(percent.GetValue(), 2, 2);
    data->clear();
    return IsZero(twoDecimals.GetValue() - percent.GetValue()) && AppendPacked(twoDecimals, kPercentBytes, data);
}

CString BuildTpLineDisplayLine(int32_t line, const CString& text)
{
    CString shown = text.substr(0, kTpLineDisplayWidth);
    // Each display line is always exactly 20 characters: longer text is cut and shorter text is
    // padded with blanks.
    shown.resize(kTpLineDisplayWidth, ' ');
    return CString(1, static_cast<char>(line)) + shown;
}

CString BuildTpLineTextLine(int32_t number, const CString& text)
{
    return CString{static_cast<char>(number), kTextLineMark, TpLineBcd(static_cast<int32_t>(text.size()))} + text;
}

CString BuildTpLineClock(int32_t hour, int32_t minute) { return CString{TpLineBcd(hour), TpLineBcd(minute), '\0'}; }

CString BuildTpLineReportDates(const DateTime& first, const DateTime& last)
{
    // Only the year's last two digits go out. The first date's three bytes come before the last
    // date's three.
    return CString{TpLineBcd(first.day), TpLineBcd(first.month), TpLineBcd(first.year % 100),
                   TpLineBcd(last.day),  TpLineBcd(last.month),  TpLineBcd(last.year % 100)};
}

bool BuildTpLineReportNumbers(int32_t first, int32_t last, CString* data)
{
    // Each number is checked against 0..9999 before being split into hundreds and units. For
    // example, 1234 gives the two bytes 0x12 0x34.
    if (first < 0 || last < 0 || first > kTpLineMaxReportNumber || last > kTpLineMaxReportNumber)
        return false;
    *data = CString{TpLineBcd(first / 100), TpLineBcd(first % 100), TpLineBcd(last / 100), TpLineBcd(last % 100)};
    return true;
}

bool BuildTpLineTillNumber(const CString& till, CString* data)
{
    // One to four digits only. "123" goes out as 0x12 0x03 (see TwoDigits), not zero-filled from
    // the right.
    if (!AllDigits(till, 4))
        return false;
    *data = CString{TpLineBcd(TwoDigits(till, 0)), TpLineBcd(TwoDigits(till, 2))};
    return true;
}

bool BuildTpLineCashier(const CString& cashier, CString* data)
{
    // "7" and "07" both give 0x07. An empty or three-digit symbol is refused.
    if (!AllDigits(cashier, 2))
        return false;
    *data = CString(1, TpLineBcd(TwoDigits(cashier, 0)));
    return true;
}
