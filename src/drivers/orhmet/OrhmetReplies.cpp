/*
 * Parses the data replies of the Orhmet protocol: the clock, the identification and the VAT rate
 * table. Each parser checks the reply's length (and its digits, where it holds numbers) before it
 * writes anything, so on false the outputs are left as they were.
 */
#include "drivers/orhmet/OrhmetReplies.h"

#include <algorithm>

#include "core/TextUtil.h"

namespace {

constexpr size_t kRateGroups = 7;
constexpr size_t kRateDigits = 4;

bool AllDigits(const CString& text, size_t length)
{
    return text.size() == length && std::all_of(text.begin(), text.end(), IsAsciiDigit);
}

int32_t Number(const CString& text, size_t at, size_t length)
{
    // Parses the length characters that start at position at. For example, Number("240315", 2, 2)
    // reads "03" and gives 3. Callers pass only text that AllDigits has already accepted.
    return ParseInt32(std::string_view(text).substr(at, length), NumberLead::kDigits).value;
}

}  // namespace

bool ParseOrhmetClock(const CString& date, const CString& time, DateTime* moment)
{
    if (!AllDigits(date, 6) || !AllDigits(time, 4))
        return false;
    const int32_t year = Number(date, 0, 2);
    // The two-digit year pivots at 90: "89" becomes 2089 and "90" becomes 1990.
    const DateTime read{year < 90 ? 2000 + year : 1900 + year, Number(date, 2, 2), Number(date, 4, 2),
                        Number(time, 0, 2), Number(time, 2, 2), 0};
    // A moment that does not exist, such as month 13 or 31 February, comes back from Normalized as
    // a different value, so it is rejected here and *moment stays untouched.
    if (Normalized(read) != read)
        return false;
    *moment = read;
    return true;
}

bool ParseOrhmetIdentification(const CString& reply, CString* id, CString* number)
{
    if (reply.size() < 20)
        return false;
    *id = reply.substr(0, 10);
    *number = reply.substr(10, 10);
    return true;
}

bool ParseOrhmetVatRates(const CString& reply, std::vector<OrhmetVatRate>* rates)
{
    if (!AllDigits(reply, kRateGroups * kRateDigits))
        return false;
    rates->clear();
    for (size_t group = 0; group < kRateGroups; ++group)
        rates->push_back({static_cast<char>('A' + group), Number(reply, group * kRateDigits, kRateDigits) / 100});
    return true;
}
