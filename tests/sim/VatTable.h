#pragma once
// One runner for every family's rate table reprogrammed while the driver stays loaded:
// each receipt and each rate listing uses the table read just before it, nothing kept
// from an older one. A row per family (VatTableTest.cpp) names its printer's tables and
// what each receipt must come to.
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/Types.h"

// What one receipt of a single line ("Chleb", 1 x 4.00) came to.
struct VatReceipt {
    int32_t result = 0;
    int32_t lastError = 0;
    char group = 0;            // the letter the printer got the line under; 0: none
    int32_t printed = 0;       // receipts the printer's counter gained
    bool paper = false;        // anything came out on the roll
    bool opened = false;       // a receipt was begun on the printer
};

// A family's driver against its simulator, kept loaded across the cases.
class VatTableRig {
public:
    virtual ~VatTableRig() = default;
    // The printer's groups in its own order and units, as the family's row says.
    virtual void Reprogram(const std::vector<int32_t>& groups) = 0;
    // A fresh document with the one line at rate, printed.
    virtual VatReceipt Print(int32_t rate) = 0;
    // GetVatRates; false when it fails.
    virtual bool Rates(CStringList* list) = 0;
};

struct VatCase {
    const char* what;
    std::vector<int32_t> groups;
    int32_t rate;
    char group;                          // the line's letter; 0: refused before printing
    std::vector<CString> listed;         // lines GetVatRates must show
    std::vector<CString> notListed;      // lines it must not
    bool whole;                          // listed is the whole list, in its order
};

struct FamilyVatTable {
    const char* family;
    std::function<std::unique_ptr<VatTableRig>()> makeRig;
    std::vector<VatCase> cases;
};

// A family by its name in a test's listing.
inline void PrintTo(const FamilyVatTable& family, std::ostream* os) { *os << family.family; }

// A first receipt at 23% on the table the printer starts with (its letter A), then the
// family's cases in order on the same driver.
void RunVatTable(const FamilyVatTable& family);

// The letter that stands in text right after before and right before after ("" for
// anything); 0 when there is none.
char GroupBetween(const std::string& text, const std::string& before, const std::string& after);
