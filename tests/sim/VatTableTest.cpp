// Each family's printer with its rate table reprogrammed between receipts (the runner is
// VatTable.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include "ElemisHarness.h"
#include "ElzabHarness.h"
#include "OrhmetHarness.h"
#include "PosnetHarness.h"
#include "TpLineHarness.h"
#include "VatTable.h"

namespace {

// Fits a row into the simulator's fixed-size table: values past N are dropped and missing ones
// stay 0 from the value-initialised array, e.g. N 6 with four values gives {a, b, c, d, 0, 0}.
template <size_t N>
std::array<int32_t, N> Groups(const std::vector<int32_t>& groups)
{
    std::array<int32_t, N> array {};
    std::copy_n(groups.begin(), std::min(N, groups.size()), array.begin());
    return array;
}

// Each unit is followed by '\n', so GroupBetween can search all received units as one text.
std::string Joined(const std::vector<std::string>& units)
{
    std::string text;
    for (const std::string& unit : units)
        text += unit + '\n';
    return text;
}

// The receipt and the listing through the family's harness; the family says how its
// printer counts, shows an open receipt and names the line's group.
template <class Harness, class Driver>
class HarnessRig : public VatTableRig {
public:
    // Takes the roll and the counter first, then clears the simulator log and the driver's
    // document, so the receipt holds only this one line.
    VatReceipt Print(int32_t rate) override
    {
        const std::string rollBefore = m_h.Sim().RollText();
        const int32_t before = Counter();
        m_h.Sim().ClearLog();
        m_h.Driver().ClearDocument();
        m_h.Add("Chleb", 1, 4.00, rate);
        const auto outcome = m_h.PrintReceipt();
        const std::string roll = m_h.Sim().RollText();
        VatReceipt got;
        got.result = outcome.result;
        got.lastError = outcome.lastError;
        got.paper = roll != rollBefore;
        // Only the roll text added by this receipt is searched; min keeps substr from being given
        // a start past the end, which would throw.
        got.group = Group(roll.substr(std::min(rollBefore.size(), roll.size())));
        // Check wants a gain of 1 on success and 0 on refusal.
        got.printed = Counter() - before;
        // Read after printing, so a refused receipt must leave nothing open on the printer.
        got.opened = Opened();
        return got;
    }
    bool Rates(CStringList* list) override
    {
        CStringList* got = nullptr;
        // A failed call or a null list both count as failure; otherwise the driver's list is
        // assigned into the caller's.
        if (m_h.Run([&](Driver& p) { return p.GetVatRates(&got); }).result != kResultOk || !got)
            return false;
        *list = *got;
        return true;
    }

protected:
    // Each family supplies how its simulator counts receipts, shows an open receipt and where the
    // line's group letter appears.
    virtual int32_t Counter() = 0;
    virtual bool Opened() = 0;
    virtual char Group(const std::string& printed) = 0;

    Harness m_h;
};

// Nine groups A to I in hundredths (9999: unused); E exempt.
class ElemisVatRig : public HarnessRig<ElemisHarness, CElemisPrinter> {
public:
    // Each rate becomes a zero-padded four-digit field, e.g. 800 gives "0800" and 2300 gives
    // "2300"; the fields are joined in group order and "E" is appended after the last.
    void Reprogram(const std::vector<int32_t>& groups) override
    {
        std::string table;
        for (int32_t rate : groups) {
            char field[8];
            // An 8-character buffer holds the four digits the rows need (0 to 9999) plus the
            // terminator.
            std::snprintf(field, sizeof field, "%04d", static_cast<int>(rate));
            table += field;
        }
        m_h.Sim().ReprogramRates(table + "E");
    }

private:
    int32_t Counter() override { return m_h.Sim().State().receiptsClosed; }
    bool Opened() override { return m_h.Sim().State().receiptOpen; }
    // The group is the letter after the amount and a space on the newly printed roll text.
    char Group(const std::string& printed) override { return GroupBetween(printed, "4.00 ", "\n"); }
};

// A to D, 06 and 07 in hundredths.
class ElzabVatRig : public HarnessRig<ElzabHarness, CElzab> {
public:
    void Reprogram(const std::vector<int32_t>& groups) override
    {
        m_h.Sim().ReprogramRates(Groups<kElzabGroupCount>(groups));
    }

private:
    int32_t Counter() override { return m_h.Sim().State().receiptNumber; }
    // Any stage other than Idle counts as an open receipt.
    bool Opened() override { return m_h.Sim().State().stage != ElzabStage::Idle; }
    // This family's roll is searched for the amount written with a comma.
    char Group(const std::string& printed) override { return GroupBetween(printed, "4,00 ", "\n"); }
};

// A to F in percent.
class TpLineVatRig : public HarnessRig<TpLineHarness, CTPLine> {
public:
    void Reprogram(const std::vector<int32_t>& groups) override
    {
        m_h.Sim().ReprogramRates(Groups<kTpLineSimGroups>(groups));
    }

private:
    int32_t Counter() override { return m_h.Sim().State().receipts; }
    bool Opened() override { return m_h.Sim().State().receipt.open; }
    char Group(const std::string& printed) override { return GroupBetween(printed, "4.00 ", "\n"); }
};

// A to G in hundredths; the group is the letter after the item record's 18-character name.
class OrhmetVatRig : public HarnessRig<OrhmetHarness, COrhmet> {
public:
    void Reprogram(const std::vector<int32_t>& groups) override
    {
        m_h.Sim().ReprogramRates(Groups<kOrhmetRateGroups>(groups));
    }

private:
    int32_t Counter() override { return m_h.Sim().State().receipts; }
    // A nonzero cancelled count also counts as opened, so a receipt begun and then cancelled is
    // still caught.
    bool Opened() override { return m_h.Sim().State().receiptOpen || m_h.Sim().State().cancelled != 0; }
    char Group(const std::string&) override
    {
        // Read from what the printer received, not the roll: "CHLEB" padded with 13 spaces fills
        // the 18-character name, then the letter; after is empty, so any character may follow.
        return GroupBetween(Joined(m_h.Received()), "CHLEB" + std::string(13, ' '), "");
    }
};

// A to F in percent (99: unused); the group stands in the sales line sent.
class PosnetVatRig : public HarnessRig<PosnetHarness, CPosnet> {
public:
    void Reprogram(const std::vector<int32_t>& groups) override
    {
        m_h.Sim().ReprogramRates(Groups<kPosnetRateCount>(groups));
    }

private:
    int32_t Counter() override { return m_h.Sim().State().lastReceiptNumber; }
    // Opened when any received unit holds "$h"; the received units are searched, not the simulator
    // state.
    bool Opened() override { return Joined(m_h.Received()).find("$h") != std::string::npos; }
    char Group(const std::string&) override
    {
        // The letter sits between the name and quantity fields and the price fields of the sales
        // line sent.
        return GroupBetween(Joined(m_h.Received()), "1$lChleb\r1\r", "/4.00/4.00/");
    }
};

// Each call of the returned function builds a new rig, so each family's test starts from a new
// harness.
template <class Rig>
std::function<std::unique_ptr<VatTableRig>()> Make()
{
    return [] { return std::make_unique<Rig>(); };
}

constexpr int32_t kElzabNone = kElzabUnusedRate;
constexpr int32_t kTpLineNone = kTpLineSimUnused;
constexpr int32_t kOrhmetNone = kOrhmetUnusedRate;

// Each family runs the same story. "swapped" moves 23% from A to B, so a 23% line must go to B and
// A must no longer list 23%. "rate gone" drops 8%, so an 8% line is refused. Posnet rows give the
// whole listing, in which groups set to 99 do not appear, and add a case where 23% moves to F.
const FamilyVatTable kFamilies[] = {
    {"Elemis GIGA", Make<ElemisVatRig>(), {
        // what        groups                                                rate group listed      not listed  whole
        {"swapped",    {800, 2300, 500, 0, 0, 9999, 9999, 9999, 9999},       23,  'B', {"B\t23%"}, {"A\t23%"}, false},
        {"rate gone",  {2300, 700, 500, 0, 0, 9999, 9999, 9999, 9999},       8,   0,   {"B\t7%"},  {"B\t8%"},  false},
    }},
    {"Elzab", Make<ElzabVatRig>(), {
        {"swapped",    {800, 2300, 500, 0, kElzabNone, kElzabNone},          23,  'B', {"B\t23%"}, {"A\t23%"}, false},
        {"rate gone",  {2300, 700, 500, 0, kElzabNone, kElzabNone},          8,   0,   {"B\t7%"},  {"B\t8%"},  false},
    }},
    {"TP Line", Make<TpLineVatRig>(), {
        {"swapped",    {8, 23, 5, 0, kTpLineNone, kTpLineNone},              23,  'B', {"B\t23%"}, {"A\t23%"}, false},
        {"rate gone",  {23, 7, 5, 0, kTpLineNone, kTpLineNone},              8,   0,   {"B\t7%"},  {"B\t8%"},  false},
    }},
    {"Orhmet", Make<OrhmetVatRig>(), {
        {"swapped",    {800, 2300, 500, 0, kOrhmetNone, kOrhmetNone, kOrhmetNone}, 23, 'B', {"B\t23%"}, {"A\t23%"}, false},
        {"rate gone",  {2300, 700, 500, 0, kOrhmetNone, kOrhmetNone, kOrhmetNone}, 8,  0,   {"B\t7%"},  {"A\t8%"},  false},
    }},
    {"Posnet", Make<PosnetVatRig>(), {
        {"swapped",    {8, 23, 5, 0, 99, 99},   23, 'B', {"B\t23%", "A\t8%", "C\t5%", "D\t0%", "Z\tZW"}, {}, true},
        {"group gone", {23, 99, 5, 0, 99, 99},  8,  0,   {"A\t23%", "C\t5%", "D\t0%", "Z\tZW"},          {}, true},
        {"group moved", {99, 99, 5, 0, 99, 23}, 23, 'F', {"F\t23%", "C\t5%", "D\t0%", "Z\tZW"},          {}, true},
    }},
};

class VatTable : public ::testing::TestWithParam<FamilyVatTable> {};

TEST_P(VatTable, EachReceiptUsesTheTableReadForIt) { RunVatTable(GetParam()); }

// Test names are the family names with spaces removed, e.g. "Elemis GIGA" becomes ElemisGIGA,
// because gtest parameter names may not contain spaces.
INSTANTIATE_TEST_SUITE_P(Families, VatTable, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<FamilyVatTable>& info) {
                             std::string name = info.param.family;
                             name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                             return name;
                         });

}  // namespace
