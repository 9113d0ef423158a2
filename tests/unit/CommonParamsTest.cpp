/*
 * Tests a printer parameter set that reads its values from a key-value store when it is built,
 * writes them back on Save, and adds and removes setup pages on a sheet. A table of models gives
 * each one's expected line counts, feature bits and option keys. ExpectedOrders turns a row into
 * the exact key sequences for loading and saving, which are compared with what FakeStore recorded.
 * Other tests cover defaults, letter case in names, the timeout cap, margin rate parsing, numbered
 * lines with variables and page order through a FakePageFactory. While pages exist, port and
 * margin rate come from the pages rather than the record.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "FakeSetupPages.h"
#include "FakeStore.h"
#include "config/CommonParams.h"
#include "config/ElzabParams.h"
#include "config/ModelCaps.h"
#include "core/VariableMap.h"

namespace {

// Key names as the store sees them. The timeout key is the block key with a suffix, and the wire
// trace key is read on load but never expected among written keys.
const char kMarginKey[] = "Stawka VAT mar\xBF" "a";
const char kBlockKey[] = "Odczyt transmisji blokowo";
const char kTimeoutKey[] = "Odczyt transmisji blokowo timeout";
const char kWireTraceKey[] = "Zapis transmisji";

// One model's expectations. caps points at the production capability object, so each row checks
// both the table values and the loading that those caps drive.
struct ModelRow {
    const char* model;
    const ModelCaps* caps;
    // Counts that Lines turns into numbered header and footer keys, for example 3 gives keys
    // ending in 1, 2 and 3.
    int32_t headerLines, footerLines;
    uint32_t features;
    // kBlockKey may appear here only as a marker. ExpectedOrders takes it out and places both
    // block keys after the line keys, so its position in this list does not matter.
    std::vector<CString> gatedKeys;  // in loading order
};

// Built once on the first call and shared by every test that loops over it; the reference avoids
// copying the table.
const std::vector<ModelRow>& ModelRows()
{
    // A row with zero header and footer counts expects no line keys at all, and only rows that
    // list kBlockKey expect the two block read keys.
    static const std::vector<ModelRow> rows = {
        {"Elemis GIGA", &kElemisGigaCaps, 5, 1, 0x1B09B,
         {"Otwieranie szuflady", "Symbol kasjera", "Opakowania zwrotne", "Drukuj numer dokumentu"}},
        {"Elzab", &kElzabCaps, 0, 6, 0x19DF,
         {"Otwieranie szuflady", "Numer kasy", "Symbol kasjera", "Tryb Pracy On-Line", "Opakowania zwrotne"}},
        {"Innova Profit", &kInnovaCaps, 0, 0, 0x51DB,
         {"Otwieranie szuflady", "Numer kasy", "Symbol kasjera", "Tryb Pracy On-Line", "Opakowania zwrotne",
          kBlockKey}},
        {"Orhmet DF-2", &kOrhmetCaps, 3, 0, 0x5D1, {"Numer kasy", "Symbol kasjera", "Tryb Pracy On-Line"}},
        {"Posnet (homologacja 2001)", &kPosnet2001Caps, 0, 3, 0x71DB,
         {"Otwieranie szuflady", "Numer kasy", "Symbol kasjera", "Tryb Pracy On-Line", "Opakowania zwrotne",
          "Drukuj numer dokumentu", kBlockKey}},
        {"Posnet", &kPosnetCaps, 3, 3, 0x5DDB,
         {"Otwieranie szuflady", "Numer kasy", "Symbol kasjera", "Tryb Pracy On-Line", "Opakowania zwrotne",
          kBlockKey}},
        {"TP MINI", &kTpMiniCaps, 5, 4, 0x8D9, {"Otwieranie szuflady", "Numer kasy", "Symbol kasjera"}},
        {"Optimus Vega", &kVegaCaps, 0, 3, 0xD9, {"Otwieranie szuflady", "Numer kasy", "Symbol kasjera"}},
        {"Optimus Wiking", &kWikingCaps, 0, 6, 0x59D9,
         {"Otwieranie szuflady", "Numer kasy", "Symbol kasjera", "Tryb Pracy On-Line", "Opakowania zwrotne",
          kBlockKey}},
    };
    return rows;
}

// Numbers run from 1 to count inclusive; a count of zero or less gives an empty vector.
std::vector<CString> Lines(const char* prefix, int32_t count)
{
    std::vector<CString> keys;
    for (int32_t i = 1; i <= count; ++i)
        keys.push_back(prefix + std::to_string(i));
    return keys;
}

// Keeps the order of from after the items already in to.
void Append(std::vector<CString>& to, const std::vector<CString>& from) { to.insert(to.end(), from.begin(), from.end()); }

// Expected key orders from a row: the options, then what loading and saving order differently.
struct KeyOrders {
    // Both lists hold the same option keys first; they differ in where Port sits and in the wire
    // trace key.
    std::vector<CString> load, save;
};

// Example: gatedKeys {A, B, kBlockKey} with 3 header and 3 footer lines give a load order of A, B,
// Port, three header keys, three footer keys, kBlockKey, kTimeoutKey, margin, wire trace, and a
// save order of A, B, the six line keys, Port, kBlockKey, kTimeoutKey, margin.
KeyOrders ExpectedOrders(const ModelRow& row)
{
    std::vector<CString> options;
    bool blockRead = false;
    for (const CString& key : row.gatedKeys) {
        if (key == kBlockKey)
            blockRead = true;
        else
            options.push_back(key);
    }
    std::vector<CString> header = Lines("Linia naglowka nr ", row.headerLines);
    std::vector<CString> footer = Lines("Linia stopki nr ", row.footerLines);
    std::vector<CString> block;
    // The timeout key is expected only together with the block key; a model without block read
    // reads and writes neither.
    if (blockRead)
        block = {kBlockKey, kTimeoutKey};

    KeyOrders orders;
    orders.load = options;
    orders.load.push_back("Port");
    Append(orders.load, header);
    Append(orders.load, footer);
    Append(orders.load, block);
    orders.load.push_back(kMarginKey);
    orders.load.push_back(kWireTraceKey);  // read, never saved: the file keeps it as it stands

    // On save Port moves from before the line keys to after them.
    orders.save = options;
    Append(orders.save, header);
    Append(orders.save, footer);
    orders.save.push_back("Port");
    Append(orders.save, block);
    orders.save.push_back(kMarginKey);
    return orders;
}

// Building the set performs the load, so the read list is checked before Save is called.
TEST(ModelCaps, EachModelLoadsAndSavesExactlyItsKeysInOrder)
{
    for (const ModelRow& row : ModelRows()) {
        SCOPED_TRACE(row.model);
        EXPECT_EQ(row.headerLines, row.caps->HeaderLines);
        EXPECT_EQ(row.footerLines, row.caps->FooterLines);
        EXPECT_EQ(row.features, row.caps->Features);

        FakeStore store;
        CCommonParams params(&store, "drukarka1", row.model, row.caps);
        // The section is the storage key, a colon, the model name and " Parametry".
        const CString section = CString("drukarka1:") + row.model + " Parametry";
        const KeyOrders expected = ExpectedOrders(row);
        EXPECT_EQ(expected.load, store.KeysRead(section));
        // store.reads holds every read, so equal sizes mean no read went to another section.
        EXPECT_EQ(store.reads.size(), store.KeysRead(section).size()) << "reads outside the section";
        EXPECT_EQ(0u, store.writes.size()) << "loading writes nothing";

        // Loading wrote nothing, so the written keys here come from this Save alone.
        EXPECT_EQ(0, params.Save(&store));
        EXPECT_EQ(expected.save, store.KeysWritten(section));
    }
}

TEST(CommonParams, SectionNameJoinsKeyAndModel)
{
    FakeStore store;
    CCommonParams params(&store, "drukarka3", "Posnet (homologacja 2001)", &kPosnet2001Caps);
    EXPECT_EQ("drukarka3:Posnet (homologacja 2001) Parametry", params.GetSectionName());
}

// With nothing stored, the port is COM2, the timeout is 5000 and the other values are empty or
// zero.
TEST(CommonParams, EmptyElzabSectionGivesTheDefaults)
{
    FakeStore store;
    CElzabParams params(&store, "drukarka1", "Elzab", &kElzabCaps);
    EXPECT_EQ(0, params.GetOpenDrawerAfterReceipt());
    EXPECT_EQ("", params.GetTillNumber());
    EXPECT_EQ("", params.GetCashierSymbol());
    EXPECT_EQ(0, params.GetOnLineMode());
    EXPECT_EQ(0, params.GetReturnablePackaging());
    EXPECT_EQ("COM2", params.GetPort());
    EXPECT_EQ(0, params.GetBlockRead());
    EXPECT_EQ(5000, params.GetBlockReadTimeout());
    // Six is the footer count of these caps. Each line inside that count overwrites the argument
    // even when nothing is stored.
    for (int32_t line = 1; line <= 6; ++line) {
        CString text = "old";
        params.GetFooterLine(text, line);
        EXPECT_EQ("", text) << line;
    }
    // With no stored rate the call fails and the letter stays as it was.
    char letter = '?';
    EXPECT_FALSE(params.GetMarginVatRate(&letter));
    EXPECT_EQ('?', letter);
}

TEST(CommonParams, LoadsStoredValuesAndIgnoresKeysOutsideTheModel)
{
    FakeStore store;
    const CString section = "drukarka2:Posnet Parametry";
    // Names in another letter case address the same values.
    store.Set("DRUKARKA2:posnet parametry", "otwieranie szuflady", "1");
    store.Set(section, "Numer kasy", "01");
    store.Set(section, "Symbol kasjera", "AB");
    store.Set(section, "Tryb Pracy On-Line", "1");
    store.Set(section, "Opakowania zwrotne", "1");
    store.Set(section, "Port", "COM1");
    store.Set(section, "Linia naglowka nr 3", "Sklep ##nazwa##");
    store.Set(section, "Linia stopki nr 1", "Dzi\xEAkujemy");
    // A stored 2 is loaded as 2, so this value is not limited to 0 and 1.
    store.Set(section, kBlockKey, "2");
    store.Set(section, kTimeoutKey, "");  // empty: the default
    store.Set(section, kMarginKey, "B");
    // Posnet has neither paper cut nor document number.
    store.Set(section, "Obcinanie", "1");
    store.Set(section, "Drukuj numer dokumentu", "1");

    CCommonParams params(&store, "drukarka2", "Posnet", &kPosnetCaps);
    EXPECT_EQ(1, params.GetOpenDrawerAfterReceipt());
    EXPECT_EQ("01", params.GetTillNumber());
    EXPECT_EQ("AB", params.GetCashierSymbol());
    EXPECT_EQ(1, params.GetOnLineMode());
    EXPECT_EQ(1, params.GetReturnablePackaging());
    EXPECT_EQ("COM1", params.GetPort());
    EXPECT_EQ(2, params.GetBlockRead());
    EXPECT_EQ(5000, params.GetBlockReadTimeout());
    // Keys the caps do not enable are never read, so these getters stay 0 although the store holds
    // "1".
    EXPECT_EQ(0, params.GetCutAfterReceipt());
    EXPECT_EQ(0, params.GetPrintDocumentNumber());
    // Line counts follow the caps, not the line keys present in the store.
    EXPECT_EQ(3, params.GetHeaderLineCount());
    EXPECT_EQ(3, params.GetFooterLineCount());
    char letter = 0;
    EXPECT_TRUE(params.GetMarginVatRate(&letter));
    EXPECT_EQ('B', letter);

    // What was loaded is saved back unchanged; the foreign keys stay as they were.
    FakeStore copy;
    // A fresh store holds only what Save writes, so the reload and the checks below see nothing
    // left over from loading.
    params.Save(&copy);
    CCommonParams reloaded(&copy, "drukarka2", "Posnet", &kPosnetCaps);
    EXPECT_EQ(params.GetRecord().TillNumber, reloaded.GetRecord().TillNumber);
    EXPECT_EQ("Sklep ##nazwa##", copy.Get(section, "Linia naglowka nr 3")) << "tokens are stored as typed";
    // The timeout stored empty was loaded as the default and is written back as 5000.
    EXPECT_EQ("5000", copy.Get(section, kTimeoutKey));
    EXPECT_FALSE(copy.Has(section, "Obcinanie"));
    EXPECT_FALSE(copy.Has(section, "Drukuj numer dokumentu"));
}

// A stored value keeps its full range in the file; what a read waits for stays bounded.
TEST(CommonParams, BlockReadTimeoutIsCappedAtAMinute)
{
    // Values above 60000 read back as 60000, for example "60001" and "2000000000", yet the copy
    // keeps the stored text unchanged.
    const std::pair<const char*, int32_t> cases[] = {
        {"3000", 3000}, {"60000", 60000}, {"60001", 60000}, {"2000000000", 60000}};
    for (const auto& [stored, expected] : cases) {
        // A new store per case keeps one case's values from leaking into the next.
        FakeStore store;
        store.Set("k:Posnet Parametry", kTimeoutKey, stored);
        CCommonParams params(&store, "k", "Posnet", &kPosnetCaps);
        EXPECT_EQ(expected, params.GetBlockReadTimeout()) << stored;
        FakeStore copy;
        params.Save(&copy);
        EXPECT_EQ(stored, copy.Get("k:Posnet Parametry", kTimeoutKey));
    }
}

TEST(CommonParams, MarginRateIsItsFirstLetterOrDigit)
{
    struct Case {
        const char* stored;
        bool result;
        char letter;
    };
    // Only the first character counts and it must be an ASCII letter or digit. "ab" gives 'a',
    // while a leading space or a non-ASCII byte fails and leaves the letter at '?'.
    const Case cases[] = {{"C", true, 'C'}, {"", false, '?'}, {"-", false, '?'}, {"7", true, '7'},
                          {"ab", true, 'a'}, {" A", false, '?'}, {"\xA5", false, '?'}};
    for (const Case& c : cases) {
        FakeStore store;
        store.Set("k:Elzab Parametry", kMarginKey, c.stored);
        CCommonParams params(&store, "k", "Elzab", &kElzabCaps);
        char letter = '?';
        EXPECT_EQ(c.result, params.GetMarginVatRate(&letter)) << c.stored;
        EXPECT_EQ(c.letter, letter) << c.stored;
    }
}

TEST(CommonParams, LinesByNumberWithVariablesReplaced)
{
    // A capability value with ten header and ten footer lines, so that numbers 1 and 10 are the
    // bounds.
    const ModelCaps tenLines = {10, 10, "", "", 0};
    FakeStore store;
    const CString section = "k:M Parametry";
    for (int32_t i = 1; i <= 10; ++i) {
        store.Set(section, "Linia naglowka nr " + std::to_string(i), "H" + std::to_string(i));
        store.Set(section, "Linia stopki nr " + std::to_string(i), "F" + std::to_string(i));
    }
    // The token appears twice and both copies are expected to be replaced.
    store.Set(section, "Linia stopki nr 2", "Nr: ##numer_dokumentu## ##numer_dokumentu##");
    CCommonParams params(&store, "k", "M", &tenLines);

    // The variable map is shared by the whole program, so it is cleared before and after use to
    // keep this variable from other tests.
    TheVariableMap().ClearVariables();
    TheVariableMap().SetVariable("numer_dokumentu", "7");
    struct Case {
        int32_t line;
        const char* header;
        const char* footer;
    };
    // Numbers outside 1..10, including 0 and -1, leave the argument holding "kept".
    const Case cases[] = {{1, "H1", "F1"}, {10, "H10", "F10"}, {2, "H2", "Nr: 7 7"},
                          {0, "kept", "kept"}, {11, "kept", "kept"}, {-1, "kept", "kept"}};
    for (const Case& c : cases) {
        CString header = "kept", footer = "kept";
        params.GetHeaderLine(header, c.line);
        params.GetFooterLine(footer, c.line);
        EXPECT_EQ(c.header, header) << c.line;
        EXPECT_EQ(c.footer, footer) << c.line;
    }
    TheVariableMap().ClearVariables();
    EXPECT_EQ("Nr: ##numer_dokumentu## ##numer_dokumentu##", params.GetRecord().FooterLine[1])
        << "the stored line keeps its tokens";
}

// SetUp installs the fake factory for every page test and TearDown removes it, so tests without
// this fixture run with no factory. log is declared before factory and sheet, which hold it, so it
// is built first and destroyed last.
class ParamsPagesTest : public ::testing::Test {
protected:
    void SetUp() override { SetPageFactory(&factory); }
    void TearDown() override { SetPageFactory(nullptr); }

    SetupLog log;
    FakePageFactory factory{log};
    FakeSheet sheet{log};
    FakeStore store;
};

// Every page is created before any is added, in the order functions, functions2, cash desk,
// header, footer, port.
TEST_F(ParamsPagesTest, PagesAreAddedInOrderAndRemovedInReverse)
{
    store.Set("k:Posnet Parametry", "Port", "COM1");
    store.Set("k:Posnet Parametry", kMarginKey, "B");
    CCommonParams params(&store, "k", "Posnet", &kPosnetCaps);
    params.AddPages(&sheet);
    EXPECT_EQ((std::vector<CString>{"create functions", "create functions2", "create cashdesk", "create header",
                                    "create footer", "create port", "add functions", "add functions2",
                                    "add cashdesk", "add header", "add footer", "add port"}),
              log.events);
    EXPECT_EQ(&kPosnetCaps, factory.caps);
    // The factory receives the set's own record, so edits on a page change what Save writes.
    EXPECT_EQ(&params.GetRecord(), factory.record) << "pages edit the set's own record";

    ASSERT_NE(nullptr, factory.port);
    EXPECT_EQ("COM1", factory.port->value);
    // 255 ports from COM1 to COM255 in numeric order, so the tenth entry is COM10.
    ASSERT_EQ(255u, factory.port->list.size());
    EXPECT_EQ("COM1", factory.port->list.front());
    EXPECT_EQ("COM10", *std::next(factory.port->list.begin(), 9));
    EXPECT_EQ("COM255", factory.port->list.back());
    ASSERT_NE(nullptr, factory.cashDesk);
    EXPECT_EQ("B", factory.cashDesk->value);
    // The margin rate page offers A to G and an empty entry and starts at the stored rate.
    EXPECT_EQ((CStringList{"A", "B", "C", "D", "E", "F", "G", ""}), factory.cashDesk->list);

    log.events.clear();
    // Removal runs in reverse order of adding, and each page leaves the sheet before it is
    // destroyed.
    params.RemovePages(&sheet);
    EXPECT_EQ((std::vector<CString>{"remove port", "destroy port", "remove footer", "destroy footer", "remove header",
                                    "destroy header", "remove cashdesk", "destroy cashdesk", "remove functions2",
                                    "destroy functions2", "remove functions", "destroy functions"}),
              log.events);
    EXPECT_TRUE(sheet.pages.empty());
}

// A model without header lines gets no header page, one with header lines only gets no footer
// page, and the derived set built in the last two cases gets its own footer page even with zero
// lines.
TEST_F(ParamsPagesTest, ModelsWithoutLinesHaveNoLinePagesButElzabAlwaysHasItsFooter)
{
    // The same features with both line counts set to zero.
    const ModelCaps elzabWithoutLines = {0, 0, "AA", "99", kElzabCaps.Features};
    struct Case {
        const char* name;
        std::unique_ptr<CCommonParams> params;
        std::vector<CString> added;
    };
    Case cases[] = {
        {"Innova", std::make_unique<CCommonParams>(&store, "k", "Innova Profit", &kInnovaCaps),
         {"add functions", "add functions2", "add cashdesk", "add port"}},
        {"Orhmet", std::make_unique<CCommonParams>(&store, "k", "Orhmet DF-2", &kOrhmetCaps),
         {"add functions", "add functions2", "add cashdesk", "add header", "add port"}},
        {"Elzab", std::make_unique<CElzabParams>(&store, "k", "Elzab", &kElzabCaps),
         {"add functions", "add functions2", "add cashdesk", "add elzabfooter", "add port"}},
        {"Elzab, no lines", std::make_unique<CElzabParams>(&store, "k", "Elzab", &elzabWithoutLines),
         {"add functions", "add functions2", "add cashdesk", "add elzabfooter", "add port"}},
    };
    for (Case& c : cases) {
        log.events.clear();
        c.params->AddPages(&sheet);
        EXPECT_EQ(c.added, log.With("add ")) << c.name;
        // Equal create and add counts show that no page is made without being shown.
        EXPECT_EQ(c.added.size(), log.With("create ").size()) << c.name << ": a page made is a page shown";
        c.params->RemovePages(&sheet);
        EXPECT_TRUE(sheet.pages.empty()) << c.name;
    }
}

// While pages exist, GetPort and Save take port and margin rate from the pages' current choices,
// and the other values from the record the pages edit.
TEST_F(ParamsPagesTest, PortAndMarginRateComeFromThePagesWhileTheyExist)
{
    CCommonParams params(&store, "k", "Posnet", &kPosnetCaps);
    params.AddPages(&sheet);
    factory.port->chosen = "COM7";
    factory.cashDesk->chosen = "D";
    factory.record->TillNumber = "12";  // what a page applies into the record
    factory.record->BlockRead = 2;
    EXPECT_EQ("COM7", params.GetPort());

    factory.port->chosen = "COM8";
    EXPECT_EQ(0, params.Save(&store));
    const CString section = "k:Posnet Parametry";
    EXPECT_EQ("COM8", store.Get(section, "Port"));
    EXPECT_EQ("D", store.Get(section, kMarginKey));
    EXPECT_EQ("12", store.Get(section, "Numer kasy"));
    EXPECT_EQ("2", store.Get(section, kBlockKey));

    params.RemovePages(&sheet);
    // RemovePages keeps the last choices, so reads after the sheet closes still return them.
    EXPECT_EQ("COM8", params.GetPort()) << "the last choice stays after the sheet closed";
    char letter = 0;
    EXPECT_TRUE(params.GetMarginVatRate(&letter));
    EXPECT_EQ('D', letter);
}

// No fixture is used here, so no factory is installed and AddPages adds nothing. Save writes the
// record loaded at construction, which puts COM3 back over the COM9 set afterwards.
TEST(CommonParamsNoUi, WithoutAPageFactoryNoPageIsAddedAndSaveUsesTheRecord)
{
    SetupLog log;
    FakeSheet sheet(log);
    FakeStore store;
    store.Set("k:Posnet Parametry", "Port", "COM3");
    CCommonParams params(&store, "k", "Posnet", &kPosnetCaps);
    params.AddPages(&sheet);
    EXPECT_TRUE(log.events.empty());
    store.Set("k:Posnet Parametry", "Port", "COM9");
    params.Save(&store);
    EXPECT_EQ("COM3", store.Get("k:Posnet Parametry", "Port"));
    params.RemovePages(&sheet);
    EXPECT_TRUE(log.events.empty());
}

}  // namespace
