#pragma once
// The list of named printer configurations in the store: entries "drukarka1" to
// "drukarka100" of one section, each "name,model"; an entry without a name is a free slot.
#include <cstdint>
#include <vector>

#include "core/Texts.h"  // kPrinterListSection, kCurrentPrinterKey
#include "core/Types.h"

class IPersistentParams;

constexpr int32_t kMaxPrinterEntries = 100;

struct PrinterEntry {
    int32_t number = 0;  // 1 to 100
    CString key;         // drukarka<number>
    CString name;
    CString model;
};

CString EntryKey(int32_t number);
// Configuration names compare without case, Polish letters included.
bool SameName(const CString& a, const CString& b);
// Splits a value at its first comma; false for a free slot (empty, no comma, or no name).
bool ParseEntryValue(const CString& value, CString& name, CString& model);

class CPrinterEntries {
public:
    explicit CPrinterEntries(IPersistentParams& store) : m_store(store) {}

    // The entries in use, by number.
    std::vector<PrinterEntry> Scan() const;
    // The first entry with the name; false when there is none.
    bool FindByName(const CString& name, PrinterEntry& entry) const;
    // The number of the first free slot, 0 when all are in use.
    int32_t FirstFreeSlot() const;
    // The current configuration's entry; false when "aktualna drukarka" names no entry in use.
    bool ReadCurrent(PrinterEntry& entry) const;

private:
    bool Read(int32_t number, PrinterEntry& entry) const;

    IPersistentParams& m_store;
};
