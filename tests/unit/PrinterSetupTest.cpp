/*
 * Drives CPrinterSetup, the list of numbered printer configurations, over an in-memory FakeStore
 * with fake dialog, pages and driver models. Its "drukarka fiskalna" section holds entries
 * "drukarkaN" = "name,model" and the current number. Each configuration's driver settings live in
 * a section "drukarkaN:<model> Parametry". CreateCurrentPrinter builds the current entry's driver
 * into a PrinterSlot, and ShowSetupDialog runs a script as the user inside the modal sheet.
 * SetupLog, DriverLog and the store's write log record the resulting events in order for the
 * checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "FakeModels.h"
#include "FakeSetupUi.h"
#include "FakeStore.h"
#include "config/PrinterSetup.h"
#include "core/MessageIds.h"
#include "core/PrinterError.h"
#include "core/Texts.h"
#include "platform/ModuleStrings.h"

namespace {

const char kList[] = "drukarka fiskalna";
const char kCurrent[] = "aktualna drukarka";
const char kMarginKey[] = "Stawka VAT mar\xBF" "a";
const char kNameExists[] = "Drukarka fiskalna o tej nazwie ju\xBF istnieje.";
const char kRemoveQuestion[] = "Czy napewno chcesz usun\xB9\xE6 z listy wskazan\xB9 drukark\xEA?";
const WindowHandle kHostWindow = reinterpret_cast<WindowHandle>(0x4057);

using Values = std::vector<std::pair<CString, CString>>;  // key, value in "drukarka fiskalna"

// Every pair goes into the list section, the current number included.
std::unique_ptr<FakeStore> StoreWith(const Values& values)
{
    auto store = std::make_unique<FakeStore>();
    for (const auto& [key, value] : values)
        store->Set(kList, key, value);
    return store;
}

// The driver's model name, or empty for an empty slot.
CString ModelOf(const PrinterSlot& printer)
{
    CString model;
    if (printer)
        printer->GetModelName(model);
    return model;
}

bool Contains(const std::vector<CString>& events, const CString& event)
{
    return std::find(events.begin(), events.end(), event) != events.end();
}

class PrinterSetupTest : public ::testing::Test {
protected:
    // Installs the fakes, routes driver calls into this test's log, and clears the last error so
    // each test reads only its own.
    void SetUp() override
    {
        SetSetupUi(&ui);
        SetPageFactory(&pages);
        DriverLog::Reset(&log);
        ResetLastPrinterError();
    }
    void TearDown() override
    {
        // The driver is destroyed first, while the fakes and the log are still installed, and only
        // then are they removed.
        printer.reset();
        SetSetupUi(nullptr);
        SetPageFactory(nullptr);
        DriverLog::Reset();
    }

    // A configuration list over its own store holding values.
    void Use(const Values& values)
    {
        // Drops the driver built from the old list before that list, and its store, are replaced.
        printer.reset();
        setup = std::make_unique<CPrinterSetup>(StoreWith(values), models.registry);
    }
    // The cast holds because every list here is built over a FakeStore from StoreWith.
    FakeStore& Store() { return static_cast<FakeStore&>(setup->GetStore()); }
    CString Entry(int32_t n) { return Store().Get(kList, "drukarka" + std::to_string(n)); }
    CString CurrentNumber() { return Store().Get(kList, kCurrent); }
    int32_t Create() { return setup->CreateCurrentPrinter(printer, kHostWindow); }
    // The script plays the user while the sheet is modal. Without a changed pointer, the result
    // goes to a local.
    int32_t Show(std::function<void(FakeSetupUi&)> script, int32_t* changed = nullptr)
    {
        ui.script = std::move(script);
        int32_t ignored = -1;
        return setup->ShowSetupDialog(printer, changed ? changed : &ignored);
    }

    SetupLog log;
    FakeSetupUi ui{log};
    FakePageFactory pages{log};
    TestModels models;
    // An empty list exists from the start, so tests that never call Use still get the empty
    // printer from Create.
    std::unique_ptr<CPrinterSetup> setup = std::make_unique<CPrinterSetup>(StoreWith({}), models.registry);
    PrinterSlot printer;
};

// Built without a registry, the list uses the module's own models. With nothing stored, Create
// fails with 57669 yet fills the slot with the <niewybrana> printer, and the name is emptied over
// "stale".
TEST(PrinterSetupFresh, NoConfigurationGivesTheEmptyPrinter)
{
    ResetLastPrinterError();
    CPrinterSetup setup(std::make_unique<FakeStore>());  // the module's own model registry
    PrinterSlot printer;
    EXPECT_EQ(kResultFailure, setup.CreateCurrentPrinter(printer, kHostWindow));
    EXPECT_EQ(57669, GetLastPrinterError());
    EXPECT_EQ("<niewybrana>", ModelOf(printer));
    CString name = "stale";
    EXPECT_EQ(0, setup.GetCurrentPrinterName(name));
    EXPECT_EQ("", name);
}

TEST_F(PrinterSetupTest, CurrentNumberThatNamesNoUsableEntryGivesTheEmptyPrinter)
{
    const Values entries = {{"drukarka1", "A,<niewybrana>"}, {"drukarka2", "B,Nieznany"}, {"drukarka3", ""},
                            {"drukarka4", "X"},              {"drukarka5", ",Posnet"},     {"drukarka6", "C,"},
                            {"drukarka7", "D,posnet"},       {"drukarka0", "Zero,Posnet"}, {"drukarka101", "Za,Posnet"},
                            {"drukarka02", "Zero2,Posnet"},  {"drukarka10", "Dziesiec,Posnet"}};
    struct Case {
        const char* current;  // nullptr: absent
        const char* name;     // what GetCurrentPrinterName gives
    };
    // Every current number fails with 57669 and the empty printer. 1, 2, 6 and 7 still name an
    // entry whose model is the empty one, unknown, blank or "posnet" in the wrong case. 3, 4 and 5
    // hold no usable name. The number must be plain decimal in range: "02", " 1", "2x", "-1" and
    // the huge one name nothing. So do 0 and 101, though drukarka0 and drukarka101 exist.
    const Case cases[] = {{nullptr, ""}, {"", ""},   {"0", ""},   {"1", "A"},   {"2", "B"},  {"3", ""},
                          {"4", ""},     {"5", ""},  {"6", "C"},  {"7", "D"},   {"999", ""}, {"101", ""},
                          {"abc", ""},   {"2x", ""}, {"-1", ""},  {"02", ""},   {" 1", ""},  {"1000000000000", ""}};
    for (const Case& c : cases) {
        Values values = entries;
        if (c.current)
            values.push_back({kCurrent, c.current});
        Use(values);
        ResetLastPrinterError();
        EXPECT_EQ(kResultFailure, Create()) << c.current;
        EXPECT_EQ(57669, GetLastPrinterError()) << c.current;
        EXPECT_EQ("<niewybrana>", ModelOf(printer)) << c.current;
        CString name = "stale";
        setup->GetCurrentPrinterName(name);
        EXPECT_EQ(c.name, name) << c.current;
    }
}

// The driver is initialised with the entry key drukarka10, reads its port from that entry's Posnet
// section, and gets the host window as parent.
TEST_F(PrinterSetupTest, CurrentConfigurationGetsItsDriverInitialisedFromItsSection)
{
    Use({{kCurrent, "10"}, {"drukarka10", "Kasa,Posnet"}});
    Store().Set("drukarka10:Posnet Parametry", "Port", "COM4");
    EXPECT_EQ(0, Create());
    EXPECT_EQ("Posnet", ModelOf(printer));
    EXPECT_EQ((std::vector<CString>{"init Posnet drukarka10"}), DriverLog::calls);
    EXPECT_EQ(kHostWindow, printer->GetParentWindow());
    EXPECT_EQ("COM4", ParamsOf(printer.get())->GetPort());

    // A failed initialisation is the result; the driver stays for the caller to delete.
    DriverLog::initFailWith = 57004;
    EXPECT_EQ(kResultFailure, Create());
    EXPECT_EQ(57004, GetLastPrinterError());
    EXPECT_EQ("Posnet", ModelOf(printer));
}

// Choosing Kasa 1 in the dialog swaps in an Elzab driver read from drukarka1's section, writing
// nothing. Apply stores current number 1 and reports a change. Both entries and the Elzab values
// come out as they were.
TEST_F(PrinterSetupTest, WorkedExampleChooseTheOtherConfigurationAndApply)
{
    Use({{kCurrent, "2"}, {"drukarka1", "Kasa 1,Elzab"}, {"drukarka2", "Sklep,Posnet"}, {"drukarka3", ""}});
    const CString elzab = "drukarka1:Elzab Parametry";
    const CString posnet = "drukarka2:Posnet Parametry";
    const std::pair<const char*, const char*> elzabValues[] = {
        {"Otwieranie szuflady", "1"}, {"Numer kasy", "01"}, {"Symbol kasjera", "AB"}, {"Tryb Pracy On-Line", "1"},
        {"Opakowania zwrotne", "0"},  {"Linia stopki nr 1", "0Zap\xB3" "acono"},     {"Linia stopki nr 2", "/"},
        {"Port", "COM1"},             {kMarginKey, ""}};
    for (const auto& [key, value] : elzabValues)
        Store().Set(elzab, key, value);
    Store().Set(posnet, "Port", "COM2");
    Store().Set(posnet, "Odczyt transmisji blokowo", "0");
    Store().Set(posnet, "Odczyt transmisji blokowo timeout", "5000");
    Store().Set(posnet, kMarginKey, "B");

    ASSERT_EQ(0, Create());
    EXPECT_EQ("Posnet", ModelOf(printer));
    char letter = 0;
    EXPECT_TRUE(ParamsOf(printer.get())->GetMarginVatRate(&letter));
    EXPECT_EQ('B', letter);
    CString name;
    setup->GetCurrentPrinterName(name);
    EXPECT_EQ("Sklep", name);

    int32_t changed = -1;
    const int32_t result = Show(
        [&](FakeSetupUi& user) {
            // Only named entries are listed, so the empty drukarka3 is absent.
            EXPECT_EQ((CStringList{"Kasa 1", "Sklep"}), user.page.names);
            EXPECT_EQ("Sklep", user.page.currentName);
            EXPECT_EQ("Posnet", user.page.modelName);
            EXPECT_EQ((CStringList{"Elzab", "<niewybrana>", "Posnet"}), user.page.models);

            Store().ClearLog();
            user.ChooseName("Kasa 1");
            EXPECT_TRUE(Store().writes.empty()) << "choosing writes nothing";
            EXPECT_EQ("Elzab", ModelOf(printer));
            EXPECT_EQ("Elzab", user.page.modelName);
            CCommonParams* params = ParamsOf(printer.get());
            ASSERT_NE(nullptr, params);
            EXPECT_EQ(elzab, params->GetSectionName());
            EXPECT_EQ(1, params->GetOpenDrawerAfterReceipt());
            EXPECT_EQ("01", params->GetTillNumber());
            EXPECT_EQ("AB", params->GetCashierSymbol());
            EXPECT_EQ(1, params->GetOnLineMode());
            EXPECT_EQ("COM1", params->GetPort());

            user.Send(kSetupApplied);
        },
        &changed);
    EXPECT_EQ(0, result);
    EXPECT_EQ(1, changed);
    EXPECT_EQ("1", CurrentNumber());
    EXPECT_EQ("Kasa 1,Elzab", Entry(1));
    EXPECT_EQ("Sklep,Posnet", Entry(2));
    EXPECT_EQ("01", Store().Get(elzab, "Numer kasy"));
    EXPECT_EQ("0Zap\xB3" "acono", Store().Get(elzab, "Linia stopki nr 1"));
    EXPECT_EQ("Elzab", ModelOf(printer)) << "the dialog's driver stays";
    EXPECT_EQ(kHostWindow, printer->GetParentWindow());
}

// Pages go onto the sheet in a fixed order. After the modal loop the first page is activated and
// the others are removed and destroyed in reverse. The sheet is destroyed next and the general
// page last, never removed. During the dialog the driver's parent is the sheet; afterwards it is
// the host again.
TEST_F(PrinterSetupTest, DialogRunsTheSheetAndTearsItDownInOrder)
{
    Use({{kCurrent, "1"}, {"drukarka1", "A,Posnet"}});
    Create();
    log.events.clear();
    int32_t changed = -1;
    EXPECT_EQ(0, Show([&](FakeSetupUi&) { EXPECT_EQ(kSheetWindow, printer->GetParentWindow()); }, &changed));
    EXPECT_EQ(0, changed) << "closed without OK";
    EXPECT_EQ(kHostWindow, ui.parent);
    EXPECT_EQ(ModuleString(57001), ui.caption);
    EXPECT_EQ("Ustawienia drukarki fiskalnej", ui.caption);
    EXPECT_EQ((std::vector<CString>{"add general", "add functions", "add functions2", "add cashdesk", "add header",
                                    "add footer", "add port"}),
              log.With("add "));
    const std::vector<CString> tail(std::find(log.events.begin(), log.events.end(), "modal"), log.events.end());
    EXPECT_EQ((std::vector<CString>{"modal", "closed", "activate first", "remove port", "destroy port",
                                    "remove footer", "destroy footer", "remove header", "destroy header",
                                    "remove cashdesk", "destroy cashdesk", "remove functions2", "destroy functions2",
                                    "remove functions", "destroy functions", "destroy sheet", "destroy general"}),
              tail);
    EXPECT_EQ(kHostWindow, printer->GetParentWindow());
    EXPECT_EQ("Posnet", ModelOf(printer));

    // Without a user interface there is no dialog and nothing changes.
    SetSetupUi(nullptr);
    const IAbstractPrinter* before = printer.get();
    changed = -1;
    bool shown = true;
    EXPECT_EQ(0, setup->ShowSetupDialog(printer, &changed, &shown));
    EXPECT_EQ(0, changed);
    EXPECT_FALSE(shown);
    EXPECT_EQ(before, printer.get());
}

// A second sheet over the open one would replace its driver and close it under it.
TEST_F(PrinterSetupTest, NoSecondDialogWhileOneIsOpen)
{
    // Inside the open dialog, Apply and a host selection of B come before a second
    // ShowSetupDialog. That call must fail with kMsgBusyWait, show nothing, and leave the driver,
    // its sheet parent and the page as they were. The inner flag stops the script from playing
    // again if a second sheet did open. Once the sheet closes, the same call opens and switches to
    // B's Elzab driver.
    Use({{kCurrent, "1"}, {"drukarka1", "A,Posnet"}, {"drukarka2", "B,Elzab"}});
    Create();
    int32_t changed = -1;
    bool inner = false;
    Show(
        [&](FakeSetupUi& user) {
            if (inner)
                return;  // a second sheet would play this again
            inner = true;
            user.Send(kSetupApplied);
            setup->SelectPrinterByName("B");
            const IAbstractPrinter* open = printer.get();
            const size_t sheets = log.With("modal").size();
            int32_t innerChanged = -1;
            bool shown = true;
            ResetLastPrinterError();
            EXPECT_EQ(kResultFailure, setup->ShowSetupDialog(printer, &innerChanged, &shown));
            EXPECT_EQ(kMsgBusyWait, GetLastPrinterError());
            EXPECT_FALSE(shown);
            EXPECT_EQ(0, innerChanged);
            EXPECT_EQ(open, printer.get());
            EXPECT_EQ(sheets, log.With("modal").size());
            EXPECT_EQ("A", user.page.currentName);
            EXPECT_EQ(kSheetWindow, printer->GetParentWindow());
        },
        &changed);
    EXPECT_EQ(1, changed) << "the open dialog's Apply counts";
    EXPECT_EQ("Posnet", ModelOf(printer));
    EXPECT_EQ(kHostWindow, printer->GetParentWindow());

    // Once closed, the next dialog opens.
    bool shown = false;
    inner = true;
    EXPECT_EQ(0, setup->ShowSetupDialog(printer, &changed, &shown));
    EXPECT_TRUE(shown);
    EXPECT_EQ("Elzab", ModelOf(printer)) << "now over the selected configuration";
}

// Switching the model disables the sheet and takes the old pages off in reverse. It destroys the
// old driver before initialising the new one over the same entry, then adds the new model's pages;
// Elzab has its own footer page and no header page. Finally it enables the sheet. The new driver's
// parent is the sheet, and nothing is written.
TEST_F(PrinterSetupTest, ChoosingAModelReplacesTheDriverWithoutWriting)
{
    Use({{kCurrent, "1"}, {"drukarka1", "A,Posnet"}});
    Create();
    Show([&](FakeSetupUi& user) {
        log.events.clear();
        DriverLog::calls.clear();
        Store().ClearLog();
        user.ChooseModel("Elzab");
        EXPECT_EQ("disable sheet", log.events.front());
        EXPECT_EQ("enable sheet", log.events.back());
        EXPECT_EQ((std::vector<CString>{"remove port", "remove footer", "remove header", "remove cashdesk",
                                        "remove functions2", "remove functions"}),
                  log.With("remove "));
        EXPECT_EQ((std::vector<CString>{"add functions", "add functions2", "add cashdesk", "add elzabfooter",
                                        "add port"}),
                  log.With("add "));
        EXPECT_TRUE(Contains(log.events, "select model Elzab"));
        EXPECT_EQ((std::vector<CString>{"destroy Posnet", "init Elzab drukarka1"}), DriverLog::calls);
        EXPECT_EQ(kSheetWindow, DriverLog::lastParent) << "the new driver's dialogs belong to the sheet";
        EXPECT_TRUE(Store().writes.empty());

        // A model that no driver registers leaves the empty printer, without an error box.
        user.ChooseModel("Nieznany");
        EXPECT_EQ("<niewybrana>", ModelOf(printer));
        EXPECT_EQ("<niewybrana>", user.page.modelName);
        EXPECT_TRUE(user.messages.empty());
    });
    EXPECT_EQ("A,Posnet", Entry(1)) << "nothing saved without OK";
    // No removal may target a page the sheet does not hold, even after switching to the empty
    // printer.
    EXPECT_FALSE(Contains(log.events, "remove of a page not on the sheet"));
}

// The failed initialisation is shown once, over the sheet with the usual caption, and the dialog
// keeps working. The failure still becomes the dialog's result, although a later call succeeds.
TEST_F(PrinterSetupTest, FailedInitialisationShowsTheErrorAndIsTheDialogsResult)
{
    Use({{kCurrent, "1"}, {"drukarka1", "A,Elzab"}});
    Create();
    const int32_t result = Show([&](FakeSetupUi& user) {
        DriverLog::initFailWith = 57004;
        user.ChooseModel("Posnet");
        ASSERT_EQ(1u, user.messages.size());
        EXPECT_EQ(ModuleString(57004), user.messages[0].text);
        EXPECT_EQ("Drukarka fiskalna", user.messages[0].caption);
        EXPECT_EQ(kSheetWindow, user.messages[0].owner);
        DriverLog::initFailWith = 0;
        user.Send(kSetupDailyReport);  // the dialog goes on
        EXPECT_EQ("daily", DriverLog::calls.back());
    });
    EXPECT_EQ(kResultFailure, result);
}

// Each listed code makes exactly one driver call between disabling and enabling the sheet, with
// the sheet as parent. A driver failing with 57649 yields one plain message, not a question;
// success yields none. Codes 6, 15 and −1 call nothing.
TEST_F(PrinterSetupTest, PrinterFunctionCodesCallTheDriverAndShowItsError)
{
    const std::pair<int32_t, const char*> calls[] = {
        {2, "goods base"}, {3, "summary"}, {4, "detailed"},     {5, "drawer 1"},   {7, "clock"},
        {8, "daily"},      {9, "service"}, {13, "send footer"}, {14, "send header"},
    };
    Use({{kCurrent, "1"}, {"drukarka1", "A,Posnet"}});
    Create();
    Show([&](FakeSetupUi& user) {
        for (int32_t failWith : {0, 57649}) {
            DriverLog::failWith = failWith;
            for (const auto& [code, call] : calls) {
                log.events.clear();
                user.messages.clear();
                user.Send(code);
                EXPECT_EQ((std::vector<CString>{"disable sheet", CString("driver ") + call, "enable sheet"}),
                          log.events)
                    << code;
                EXPECT_EQ(kSheetWindow, DriverLog::lastParent) << code;
                if (failWith == 0) {
                    EXPECT_TRUE(user.messages.empty()) << code;
                } else {
                    ASSERT_EQ(1u, user.messages.size()) << code;
                    EXPECT_EQ("Brak komunikacji z drukark\xB9", user.messages[0].text);
                    EXPECT_EQ("Drukarka fiskalna", user.messages[0].caption);
                    EXPECT_EQ(kSheetWindow, user.messages[0].owner);
                    EXPECT_FALSE(user.messages[0].question);
                }
            }
        }
        DriverLog::calls.clear();
        for (int32_t code : {6, 15, -1}) {
            user.Send(code);
            EXPECT_TRUE(DriverLog::calls.empty()) << code;
        }
    });
}

TEST_F(PrinterSetupTest, EmptyPrinterRefusalReachesTheUser)
{
    // With no entries Create gives the empty printer, whose refusal of the drawer request reaches
    // the user as one message.
    Create();
    Show([&](FakeSetupUi& user) {
        user.Send(kSetupOpenDrawer);
        ASSERT_EQ(1u, user.messages.size());
        EXPECT_EQ("Niezaimplementowana funkcja drukarki", user.messages[0].text);
    });
}

TEST_F(PrinterSetupTest, AddingTakesTheFirstFreeSlotAndTheModelIsChosenLater)
{
    // With no current number the page shows no current name. Adding C fills the first empty entry,
    // drukarka2, at once as "C,<niewybrana>", selects it and marks the page modified. The model
    // chosen later is initialised for drukarka2. Apply stores "C,Posnet", makes 2 current, stores
    // a Port of COM2 and leaves the other entries alone.
    Use({{"drukarka1", "A,Elzab"}, {"drukarka2", ""}, {"drukarka3", "B,Posnet"}});
    Create();
    Show([&](FakeSetupUi& user) {
        EXPECT_EQ((CStringList{"A", "B"}), user.page.names);
        EXPECT_EQ("", user.page.currentName);
        user.newNames = {"C"};
        user.Send(kSetupAdd);
        EXPECT_EQ("C,<niewybrana>", Entry(2));
        EXPECT_EQ((CStringList{"A", "B", "C"}), user.page.names);
        EXPECT_EQ("C", user.page.currentName);
        EXPECT_TRUE(Contains(log.events, "select name C"));
        EXPECT_EQ(1, user.page.modified);
        EXPECT_EQ("<niewybrana>", ModelOf(printer));
        EXPECT_EQ("<niewybrana>", user.page.modelName);

        DriverLog::calls.clear();
        user.ChooseModel("Posnet");
        EXPECT_EQ((std::vector<CString>{"init Posnet drukarka2"}), DriverLog::calls);
        user.Send(kSetupApplied);
    });
    EXPECT_EQ("C,Posnet", Entry(2));
    EXPECT_EQ("2", CurrentNumber());
    EXPECT_EQ("COM2", Store().Get("drukarka2:Posnet Parametry", "Port"));
    EXPECT_EQ("A,Elzab", Entry(1));
    EXPECT_EQ("B,Posnet", Entry(3));
}

TEST_F(PrinterSetupTest, RefusedNamesChangeNothing)
{
    Values full;
    // Fills all hundred entries, so no slot is free.
    for (int32_t n = 1; n <= 100; ++n)
        full.push_back({"drukarka" + std::to_string(n), "Kasa " + std::to_string(n) + ",Posnet"});
    struct Case {
        const char* what;
        Values values;
        std::vector<CString> answers;  // of the new-name dialog; none: Cancel
        const char* message;           // nullptr: none
    };
    const Values two = {{kCurrent, "1"}, {"drukarka1", "A,Posnet"}, {"drukarka2", "\xA3\xF3" "d\x9F,Elzab"}};
    // Duplicates are found regardless of case, Polish letters included, and a comma is refused;
    // Cancel and an empty answer refuse silently. Every refusal leaves the store, the driver, the
    // page and its modified flag unchanged.
    const Case cases[] = {
        {"cancelled", two, {}, nullptr},
        {"empty name", two, {""}, nullptr},
        {"same name in other case", two, {"a"}, kNameExists},
        {"same Polish name in other case", two, {"\xB3\xF3" "d\x9F"}, kNameExists},
        {"name with a comma", two, {"Kasa, sklep"}, kNameWithCommaText},
        {"all 100 entries in use", full, {"Nowa"}, kListFullText},
    };
    for (const Case& c : cases) {
        Use(c.values);
        Create();
        DriverLog::calls.clear();
        Show([&](FakeSetupUi& user) {
            const CStringList names = user.page.names;
            const CString current = user.page.currentName;
            Store().ClearLog();
            user.messages.clear();
            user.newNames.assign(c.answers.begin(), c.answers.end());
            user.Send(kSetupAdd);
            EXPECT_TRUE(Store().writes.empty()) << c.what;
            EXPECT_TRUE(DriverLog::calls.empty()) << c.what << ": the driver stays";
            EXPECT_EQ(names, user.page.names) << c.what;
            EXPECT_EQ(current, user.page.currentName) << c.what;
            EXPECT_EQ(0, user.page.modified) << c.what;
            if (!c.message) {
                EXPECT_TRUE(user.messages.empty()) << c.what;
            } else {
                ASSERT_EQ(1u, user.messages.size()) << c.what;
                EXPECT_EQ(c.message, user.messages[0].text) << c.what;
                EXPECT_EQ("Drukarka fiskalna", user.messages[0].caption) << c.what;
                EXPECT_EQ(kSheetWindow, user.messages[0].owner) << c.what;
            }
        });
    }
    // The full list survives its refused addition.
    EXPECT_EQ("Kasa 100,Posnet", Entry(100));
}

TEST_F(PrinterSetupTest, RemovingEmptiesTheEntryAndClearsTheCurrentNumberOnlyForTheCurrentOne)
{
    struct Case {
        const char* remove;
        bool yes;
        const char* entry1;
        const char* entry2;
        const char* current;
    };
    // Removing asks first. On yes the entry is emptied but its key and its parameter section stay.
    // The current number becomes 0 only when the stored current entry is removed. Removing A,
    // chosen in the dialog but not applied, leaves 2. Answering no leaves the entries and the
    // driver alone.
    const Case cases[] = {
        {"B", true, "A,Elzab", "", "0"},
        {"A", true, "", "B,Posnet", "2"},
        {"B", false, "A,Elzab", "B,Posnet", "2"},
    };
    for (const Case& c : cases) {
        Use({{kCurrent, "2"}, {"drukarka1", "A,Elzab"}, {"drukarka2", "B,Posnet"}});
        Store().Set("drukarka2:Posnet Parametry", "Port", "COM5");
        Create();
        Show([&](FakeSetupUi& user) {
            user.answerYes = c.yes;
            if (user.page.currentName != c.remove)
                user.ChooseName(c.remove);
            user.messages.clear();
            DriverLog::calls.clear();
            user.Send(kSetupRemove);
            ASSERT_EQ(1u, user.messages.size());
            EXPECT_TRUE(user.messages[0].question);
            EXPECT_EQ(kRemoveQuestion, user.messages[0].text);
            EXPECT_EQ("Drukarka fiskalna", user.messages[0].caption);
            if (c.yes) {
                EXPECT_EQ("", user.page.currentName);
                EXPECT_EQ(1u, user.page.names.size());
                EXPECT_EQ("<niewybrana>", ModelOf(printer));
                EXPECT_EQ(1, user.page.modified);
            } else {
                EXPECT_TRUE(DriverLog::calls.empty());
            }
        });
        EXPECT_EQ(c.entry1, Entry(1)) << c.remove << c.yes;
        EXPECT_EQ(c.entry2, Entry(2)) << c.remove << c.yes;
        EXPECT_TRUE(Store().Has(kList, "drukarka2")) << "the key stays";
        EXPECT_EQ(c.current, CurrentNumber()) << c.remove << c.yes;
        EXPECT_EQ("COM5", Store().Get("drukarka2:Posnet Parametry", "Port")) << "the section stays";
    }
}

// Applying with no entry chosen writes current number 0, keeps the entry itself, and still counts
// as a change.
TEST_F(PrinterSetupTest, OkWithNoConfigurationChosenClearsTheCurrentNumber)
{
    Use({{kCurrent, "1"}, {"drukarka1", "A,Posnet"}});
    Create();
    int32_t changed = 0;
    Show(
        [&](FakeSetupUi& user) {
            user.ChooseName("");
            EXPECT_EQ("<niewybrana>", ModelOf(printer));
            user.Send(kSetupApplied);
        },
        &changed);
    EXPECT_EQ("0", CurrentNumber());
    EXPECT_EQ("A,Posnet", Entry(1));
    EXPECT_EQ(1, changed);
}

// The host may select another configuration while its driver stays; the dialog must show
// the selected configuration with its own driver, or OK would give it the old model.
TEST_F(PrinterSetupTest, DialogShowsTheSelectedConfigurationsOwnDriver)
{
    Use({{kCurrent, "1"}, {"drukarka1", "A,Elzab"}, {"drukarka2", "B,Posnet"}});
    Create();
    setup->SelectPrinterByName("B");
    EXPECT_EQ("2", CurrentNumber());
    EXPECT_EQ("Elzab", ModelOf(printer)) << "selecting does not replace the driver";

    Show([&](FakeSetupUi& user) {
        EXPECT_EQ("B", user.page.currentName);
        EXPECT_EQ("Posnet", user.page.modelName);
        EXPECT_EQ("drukarka2:Posnet Parametry", ParamsOf(printer.get())->GetSectionName());
        user.Send(kSetupApplied);
    });
    EXPECT_EQ("A,Elzab", Entry(1));
    EXPECT_EQ("B,Posnet", Entry(2));

    // Leaving with another configuration chosen but not applied: the next dialog again
    // shows the stored current one.
    Show([&](FakeSetupUi& user) { user.ChooseName("A"); });
    // Leaving without Apply keeps the dialog's Elzab driver in the slot while B stays stored as
    // current.
    EXPECT_EQ("Elzab", ModelOf(printer));
    DriverLog::calls.clear();
    Show([&](FakeSetupUi& user) {
        EXPECT_EQ("B", user.page.currentName);
        EXPECT_EQ("Posnet", user.page.modelName);
        user.Send(kSetupApplied);
    });
    EXPECT_EQ("A,Elzab", Entry(1));
    EXPECT_EQ("B,Posnet", Entry(2));

    // A driver that already belongs to the current configuration is kept.
    DriverLog::calls.clear();
    Show([](FakeSetupUi&) {});
    EXPECT_TRUE(DriverLog::calls.empty());
}

TEST_F(PrinterSetupTest, SelectingByNameWritesTheLastMatchingNumber)
{
    const Values entries = {{"drukarka1", "A,Elzab"}, {"drukarka2", "\xA3\xF3" "d\x9F,Posnet"}, {"drukarka3", ""}};
    struct Case {
        const char* name;
        const char* current;
    };
    // Names match regardless of case, Polish letters included. An unknown, empty or null name
    // writes 0, and every call returns 0. When two entries match, the higher number wins: A and a
    // give 4.
    const Case cases[] = {{"a", "1"}, {"A", "1"}, {"\xB3\xF3" "d\x9F", "2"}, {"Brak", "0"}, {"", "0"}, {nullptr, "0"}};
    for (const Case& c : cases) {
        Use(entries);
        Store().Set(kList, kCurrent, "2");
        EXPECT_EQ(0, setup->SelectPrinterByName(c.name));
        EXPECT_EQ(c.current, CurrentNumber()) << (c.name ? c.name : "null");
    }
    Use({{"drukarka1", "A,Elzab"}, {"drukarka4", "a,Posnet"}});
    setup->SelectPrinterByName("A");
    EXPECT_EQ("4", CurrentNumber());
}

TEST_F(PrinterSetupTest, MarginOptionIsSwitchedOnOnlyByItsExactPiece)
{
    struct Case {
        const char* options;
        int32_t on;
    };
    // Options are ';'-separated pieces, and only a piece that is the key, in any case, followed by
    // exactly "=1" turns the margin option on. A trailing space, a prefix, "=0", or an empty or
    // null string leave it off. Once on, it stays on.
    const Case cases[] = {{"x=2;STAWKA_VAT_MARZA=1", 1}, {"stawka_VAT_marza=1", 1},  {"stawka_VAT_marza=1;", 1},
                          {"stawka_VAT_marza=0", 0},     {"stawka_VAT_marza=1 ", 0}, {"xstawka_VAT_marza=1", 0},
                          {"", 0},                       {nullptr, 0},               {";;", 0}};
    for (const Case& c : cases) {
        Use({});
        EXPECT_EQ(0, setup->SetOptions(c.options));
        EXPECT_EQ(c.on, setup->GetMarginVatOption()) << (c.options ? c.options : "null");
    }
    setup->SetOptions("stawka_VAT_marza=1");
    setup->SetOptions("stawka_VAT_marza=0");
    EXPECT_EQ(1, setup->GetMarginVatOption()) << "never cleared";
}

TEST_F(PrinterSetupTest, AnnouncedVariableNamesGoToTheFront)
{
    // Each announced name goes to the front, so x and y, then z, read back as z, y, x.
    EXPECT_EQ(0, setup->AddNames({"x", "y"}));
    setup->AddNames({"z"});
    EXPECT_EQ((CStringList{"z", "y", "x"}), setup->GetVariableNames());
}

TEST_F(PrinterSetupTest, NotificationsOutsideTheDialogAreIgnored)
{
    Use({{kCurrent, "1"}, {"drukarka1", "A,Posnet"}});
    Create();
    DriverLog::calls.clear();
    // Without an open dialog every code from 0 to 14 is ignored: no driver call and no write.
    for (int32_t code = 0; code <= 14; ++code)
        setup->Notify(code);
    EXPECT_TRUE(DriverLog::calls.empty());
    EXPECT_TRUE(Store().writes.empty());
}

}  // namespace
