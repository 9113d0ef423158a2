/*
 * Runs one family's rate-table cases on a single rig made once, so every case after the first
 * receipt reuses the same loaded driver. RunVatTable prints a first receipt, then for each case
 * reprograms the simulator, prints through Print and judges the result with Check, then reads the
 * listing through Rates and judges it with CheckListing. GroupBetween is the text scan the rigs
 * use to pick the line's group letter out of a roll or a received log.
 */
#include "VatTable.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The lastError every case with group 0 must carry.
constexpr int32_t kBadVatRate = 57654;

bool Lists(const CStringList& list, const CString& line)
{
    return std::find(list.begin(), list.end(), line) != list.end();
}

// A case with a letter must succeed with exactly one receipt counted under that letter; a case
// with 0 must fail and leave the counter, the roll and the printer's open state untouched.
void Check(const char* family, const VatCase& c, const VatReceipt& got)
{
    const std::string what = std::string(family) + ", " + c.what;
    if (c.group) {
        EXPECT_EQ(kResultOk, got.result) << what << ": message " << got.lastError;
        EXPECT_EQ(c.group, got.group) << what;
        EXPECT_EQ(1, got.printed) << what;
    } else {
        EXPECT_EQ(kResultFailure, got.result) << what;
        EXPECT_EQ(kBadVatRate, got.lastError) << what;
        EXPECT_EQ(0, got.printed) << what;
        EXPECT_FALSE(got.paper) << what << ": nothing printed";
        EXPECT_FALSE(got.opened) << what << ": nothing opened";
    }
}

void CheckListing(const char* family, const VatCase& c, VatTableRig& rig)
{
    const std::string what = std::string(family) + ", " + c.what;
    CStringList list;
    // ASSERT returns only from this helper, so RunVatTable still goes on to the next case.
    ASSERT_TRUE(rig.Rates(&list)) << what;
    // With whole set the listing must equal listed exactly, order included; the per-line checks
    // below still run and name each missing line.
    if (c.whole) {
        EXPECT_EQ(CStringList(c.listed.begin(), c.listed.end()), list) << what;
    }
    for (const CString& line : c.listed)
        EXPECT_TRUE(Lists(list, line)) << what << ": " << line << " not listed";
    for (const CString& line : c.notListed)
        EXPECT_FALSE(Lists(list, line)) << what << ": " << line << " listed";
}

}  // namespace

void RunVatTable(const FamilyVatTable& family)
{
    // One rig serves the first receipt and every case, so each case runs on a driver that has
    // already read an earlier table.
    const std::unique_ptr<VatTableRig> rig = family.makeRig();
    // If the first receipt at 23% fails, ASSERT returns and none of the cases run.
    const VatReceipt first = rig->Print(23);
    ASSERT_EQ(kResultOk, first.result) << family.family << ": the first receipt fails";
    EXPECT_EQ('A', first.group) << family.family;
    for (const VatCase& c : family.cases) {
        rig->Reprogram(c.groups);
        Check(family.family, c, rig->Print(c.rate));
        CheckListing(family.family, c, *rig);
    }
}

char GroupBetween(const std::string& text, const std::string& before, const std::string& after)
{
    // Tries every occurrence of before, each search restarting one past the last hit, so an early
    // near-match does not hide a later fit.
    for (size_t at = text.find(before); at != std::string::npos; at = text.find(before, at + 1)) {
        // Testing letter < text.size() first keeps compare from being given a start past the end;
        // with after empty the zero-length compare always matches. Example: text "4.00 B\n",
        // before "4.00 ", after "\n" gives 'B'.
        const size_t letter = at + before.size();
        if (letter < text.size() && text[letter] >= 'A' && text[letter] <= 'Z' &&
            text.compare(letter + 1, after.size(), after) == 0)
            return text[letter];
    }
    return 0;
}
