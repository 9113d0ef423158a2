/*
 * Reads the printer list from the store through IPersistentParams. Each slot number maps to a key
 * through EntryKey, and its value splits at the first comma into a name and a model.
 * CPrinterEntries walks slots 1 to kMaxPrinterEntries in order. Every lookup reads the store
 * afresh, and nothing is cached between calls.
 */
#include "config/PrinterEntries.h"

#include "config/IPersistentParams.h"
#include "core/CodePage.h"

namespace {

// "aktualna drukarka" as the number of an entry; 0 for anything else (absent, 0, out of
// the list, not a plain number), so a damaged value cannot name a key outside the list.
int32_t ParseEntryNumber(const CString& text)
{
    // At most three characters, since the top number, 100, has three. A leading zero refuses forms
    // such as "07". For example, "101" parses to 101, which is above 100, so the result is 0.
    if (text.empty() || text.size() > 3 || text[0] == '0')
        return 0;
    int32_t number = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return 0;
        number = number * 10 + (c - '0');
    }
    return number <= kMaxPrinterEntries ? number : 0;
}

}  // namespace

CString EntryKey(int32_t number) { return kEntryKeyPrefix + std::to_string(number); }

bool SameName(const CString& a, const CString& b)
{
    // Texts of different lengths never match, because the comparison goes byte by byte after
    // ToUpperPolish in the Windows code page.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (ToUpperPolish(kCodePageWindows, a[i]) != ToUpperPolish(kCodePageWindows, b[i]))
            return false;
    return true;
}

bool ParseEntryValue(const CString& value, CString& name, CString& model)
{
    size_t comma = value.find(',');
    if (comma == CString::npos || comma == 0)
        return false;
    name = value.substr(0, comma);
    // The model may be empty: "abc," gives the name "abc" and an empty model.
    model = value.substr(comma + 1);
    return true;
}

bool CPrinterEntries::Read(int32_t number, PrinterEntry& entry) const
{
    CString key = EntryKey(number);
    CString value;
    // A missing key reads as the empty default, which ParseEntryValue treats as a free slot.
    m_store.ReadCString(kPrinterListSection, key, value, "");
    if (!ParseEntryValue(value, entry.name, entry.model))
        return false;
    entry.number = number;
    entry.key = key;
    return true;
}

std::vector<PrinterEntry> CPrinterEntries::Scan() const
{
    std::vector<PrinterEntry> entries;
    // One entry is reused across slots. Read overwrites all four fields on success, so nothing
    // from an earlier slot carries over.
    PrinterEntry entry;
    for (int32_t n = 1; n <= kMaxPrinterEntries; ++n)
        if (Read(n, entry))
            entries.push_back(entry);
    return entries;
}

bool CPrinterEntries::FindByName(const CString& name, PrinterEntry& entry) const
{
    // Scans the store on every call and returns the lowest-numbered match.
    for (const PrinterEntry& candidate : Scan()) {
        if (SameName(candidate.name, name)) {
            entry = candidate;
            return true;
        }
    }
    return false;
}

int32_t CPrinterEntries::FirstFreeSlot() const
{
    PrinterEntry entry;
    for (int32_t n = 1; n <= kMaxPrinterEntries; ++n)
        if (!Read(n, entry))
            return n;
    return 0;
}

bool CPrinterEntries::ReadCurrent(PrinterEntry& entry) const
{
    CString text;
    m_store.ReadCString(kPrinterListSection, kCurrentPrinterKey, text, "");
    int32_t number = ParseEntryNumber(text);
    return number != 0 && Read(number, entry);
}
