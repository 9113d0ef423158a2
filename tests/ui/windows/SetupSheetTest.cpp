// The setup sheet over a configuration list on a scratch "virodov.ini", played by a user
// thread: which pages each model gets, what they show and enable, and the bytes the file
// holds after OK, Apply and Cancel.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <map>

#include "SheetDriving.h"
#include "WindowTestSupport.h"
#include "config/IniPersistentParams.h"
#include "config/PrinterSetup.h"
#include "ui/DialogIds.h"

namespace {

// Returns the scratch file in the temp folder; GetTempPathA's result already ends with a
// backslash, so the file name is appended directly.
std::string IniPath()
{
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + "virodov.ini";
}

// The shown report buttons from the top, each with the place it takes (0 the first).
std::wstring ReportButtons(HWND page)
{
    const int ids[] = {IDC_DAILY_REPORT, IDC_GOODS_BASE_REPORT, IDC_SUMMARY_REPORT, IDC_DETAILED_REPORT};
    RECT first{0, 15, 0, 37};  // the template's first two places, 22 units apart
    // Maps the template's dialog units to the page's pixels, so places are counted at whatever
    // font scale the page uses.
    MapDialogRect(page, &first);
    std::map<LONG, std::wstring> byTop;
    for (int id : ids) {
        HWND button = GetDlgItem(page, id);
        // Hidden buttons are skipped; the place of the next shown button then tells whether the
        // shown ones move up to close the gap.
        if (!IsWindowVisible(button))
            continue;
        RECT rect;
        GetWindowRect(button, &rect);
        POINT top{rect.left, rect.top};
        ScreenToClient(page, &top);
        // Integer division by the spacing between places: in dialog units, a top at 59 gives (59 -
        // 15) / 22 = 2, and a top a few pixels lower still lands in the same place.
        const LONG place = (top.y - first.top) / (first.bottom - first.top);
        // Keyed by the top in pixels, so the map orders the buttons from the top down.
        byTop[top.y] = WindowText(button) + L"@" + std::to_wstring(place);
    }
    std::wstring all;
    for (const auto& entry : byTop)
        all += (all.empty() ? L"" : L",") + entry.second;
    return all;
}

int VisibleLines(HWND page)
{
    int count = 0;
    // Counts the line edits shown, out of six, which is the number of lines the model's page
    // offers.
    for (int id : {IDC_LINE1, IDC_LINE2, IDC_LINE3, IDC_LINE4, IDC_LINE5, IDC_LINE6})
        count += IsWindowVisible(GetDlgItem(page, id)) ? 1 : 0;
    return count;
}

// What a model's sheet shows: its tabs (in one row, or their rows are named), then per page
// the shown (e), disabled (d) and hidden (h) controls.
std::vector<std::wstring> SheetProfile(HWND sheet, const std::wstring& shots)
{
    // PSM_GETTABCONTROL gives the sheet's tab control; more than one row means the tabs wrapped.
    HWND tab = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0));
    const LRESULT rows = SendMessageW(tab, TCM_GETROWCOUNT, 0, 0);
    // The first entry names the tabs in order, and adds the row count only when they take more
    // than one row.
    std::vector<std::wstring> profile{Joined(Tabs(sheet)) + (rows == 1 ? L"" : L" in rows: " + std::to_wstring(rows))};
    const std::vector<std::wstring> tabs = Tabs(sheet);
    for (size_t i = 0; i < tabs.size(); ++i) {
        HWND page = ShowPage(sheet, tabs[i]);
        // Takes screenshots only when a name prefix is given, numbered from 1 in tab order.
        if (!shots.empty())
            SaveScreenshot(sheet, shots + L"_" + std::to_wstring(i + 1) + L".bmp");
        std::wstring line = tabs[i] + L": ";
        // Each page has its own controls to read; pages not named here are the header and footer
        // line pages, read by their line count and three buttons.
        if (tabs[i] == L"Raporty")
            line += ReportButtons(page);
        else if (tabs[i] == L"Funkcje")
            line += States(page, {IDC_OPEN_DRAWER, IDC_ADJUST_CLOCK});
        else if (tabs[i] == L"Ustawienia")
            line += States(page, {IDC_CUT, IDC_DRAWER_AFTER, IDC_AFTER_RECEIPT_GROUP, IDC_TILL_NUMBER, IDC_CASHIER,
                                  IDC_ON_LINE, IDC_OFF_LINE, IDC_PACKAGING, IDC_MARGIN_LIST});
        else if (tabs[i] == L"Port")
            line += ComboText(page, IDC_PORT_LIST) + L" " + States(page, {IDC_BLOCK_READ, IDC_BLOCK_TIMEOUT});
        else if (tabs[i] == L"Og\u00f3lne")
            line += ComboText(page, IDC_NAME_LIST) + L"/" + ComboText(page, IDC_MODEL_LIST);
        else
            line += std::to_wstring(VisibleLines(page)) + L" " +
                    States(page, {IDC_INSERT_VARIABLE, IDC_SEND_LINES, IDC_DOCUMENT_NUMBER});
        profile.push_back(line);
    }
    return profile;
}

class SetupSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each case starts with an empty slot and no file, and the setup reads and writes a fresh
        // parameters object on that path.
        slot.reset();
        std::remove(IniPath().c_str());
        ResetPrinterSetup(std::make_unique<CIniPersistentParams>(IniPath()));
    }
    void TearDown() override { ResetPrinterSetup(); }

    // Runs the sheet while script plays the user; returns what the script saw.
    std::vector<std::wstring> RunSheet(const std::function<void(HWND, std::vector<std::wstring>&)>& script)
    {
        // The script plays the user on its own thread and finds the sheet by caption on the UI
        // thread, while this thread sits in the modal ShowSetupDialog.
        UserThread user([&](std::vector<std::wstring>& seen) {
            HWND sheet = WaitForDialog(ui, kSheetCaption);
            // Without the sheet the script never runs, and the "no sheet" note makes the
            // comparison fail.
            if (!sheet)
                return seen.push_back(L"no sheet");
            script(sheet, seen);
        });
        // Reset before each run, so the value checked afterwards is the one ShowSetupDialog wrote.
        changed = -1;
        ThePrinterSetup().ShowSetupDialog(slot, &changed);
        // The notes are taken only after the sheet has returned.
        return user.Finish();
    }

    void Configure(const std::string& model, const std::string& parameters = "")
    {
        // One configuration, "Kasa 1" with the given model, chosen as current; any extra sections
        // follow as given, and every line ends in CRLF.
        WriteFile(IniPath(), Crlf("[drukarka fiskalna]\naktualna drukarka=1\ndrukarka1=Kasa 1," + model + "\n" +
                                  parameters));
    }

    // The thread that runs the sheet, which the scripts search for its windows and boxes.
    const DWORD ui = GetCurrentThreadId();
    PrinterSlot slot;
    // 0 or 1 from the sheet, checked by the cases; it stays -1 until the sheet returns.
    int32_t changed = -1;
};

TEST_F(SetupSheetTest, NoConfigurationGivesTheGeneralPageAlone)
{
    const auto seen = RunSheet([&](HWND sheet, std::vector<std::wstring>& seen) {
        seen.push_back(WindowText(sheet));
        seen.push_back(ItemText(sheet, IDOK) + L"|" + ItemText(sheet, IDCANCEL) + L"|" + ItemText(sheet, kApplyButton) +
                       L"|" + ItemText(sheet, IDHELP));
        seen.push_back(Joined(Tabs(sheet)));
        HWND page = ShowPage(sheet, L"Og\u00f3lne");
        seen.push_back(L"names " + Joined(ComboItems(page, IDC_NAME_LIST)) + L"; chosen [" +
                       ComboText(page, IDC_NAME_LIST) + L"]");
        // One letter each for the name list, add, remove and model list: the list and add are
        // enabled, while remove and the model list are disabled because there is nothing to
        // remove.
        seen.push_back(States(page, {IDC_NAME_LIST, IDC_ADD_NAME, IDC_REMOVE_NAME, IDC_MODEL_LIST}));
        SaveScreenshot(sheet, L"sheet_empty.bmp");
        ClickItem(sheet, IDCANCEL);
        NoteClosed(sheet, seen);
    });
    EXPECT_EQ((std::vector<std::wstring>{kSheetCaption, L"OK|&Anuluj|&Zastosuj|&Pomoc", L"Og\u00f3lne",
                                         L"names ; chosen []", L"eedd", L"closed"}),
              seen);
    // Cancel with no configuration reports no change and leaves the file reading back empty.
    EXPECT_EQ(0, changed);
    EXPECT_EQ("", ReadFile(IniPath()));
}

// A new shop: "Kasa 2" added, a Posnet chosen for it on COM5, its lines typed, OK.
TEST_F(SetupSheetTest, AddingAConfigurationAndPressingOkWritesIt)
{
    const auto seen = RunSheet([&](HWND sheet, std::vector<std::wstring>& seen) {
        HWND general = ShowPage(sheet, L"Og\u00f3lne");
        ClickItem(general, IDC_ADD_NAME);
        // The add button opens a name dialog, found here by its caption.
        HWND ask = WaitForDialog(ui, L"Dodaj now\u0105 drukark\u0119 fiskaln\u0105");
        if (!ask)
            return seen.push_back(L"no name dialog");
        ClickItem(ask, IDOK);  // an empty name keeps the dialog open
        // Gives the refused OK time to be handled before the dialog is checked.
        Sleep(200);
        seen.push_back(IsWindow(ask) ? L"empty refused" : L"empty accepted");
        SetItemText(ask, IDC_NEW_NAME, L"Kasa 2");
        ClickItem(ask, IDOK);
        // Two entries are expected, the new name and a trailing empty one, which is why the note
        // reads "Kasa 2|".
        WaitUntil([&] { return ComboItems(general, IDC_NAME_LIST).size() == 2; });
        seen.push_back(L"names " + Joined(ComboItems(general, IDC_NAME_LIST)) + L"; chosen " +
                       ComboText(general, IDC_NAME_LIST) + L"; " +
                       States(general, {IDC_REMOVE_NAME, IDC_MODEL_LIST}));
        ChooseText(general, IDC_MODEL_LIST, L"Posnet");
        // Choosing a model adds its pages; the wait ends once there is more than the general tab.
        WaitUntil([&] { return TabCount(sheet) > 1; });
        seen.push_back(Joined(Tabs(sheet)));
        HWND port = ShowPage(sheet, L"Port");
        ChooseText(port, IDC_PORT_LIST, L"COM5");
        HWND header = ShowPage(sheet, L"Nag\u0142\u00f3wek");
        // Typed as Unicode, while the file below holds the text as CP1250 bytes.
        Type(header, IDC_LINE1, L"Sklep \u017b\u00f3\u0142w");
        HWND footer = ShowPage(sheet, L"Stopka");
        Type(footer, IDC_LINE1, L"Dzi\u0119kujemy");
        Type(footer, IDC_LINE3, L"##nazwa##");
        ClickItem(sheet, IDOK);
        NoteClosed(sheet, seen);
    });
    EXPECT_EQ((std::vector<std::wstring>{L"empty refused", L"names Kasa 2|; chosen Kasa 2; ee",
                                         L"Og\u00f3lne|Raporty|Funkcje|Ustawienia|Nag\u0142\u00f3wek|Stopka|Port",
                                         L"closed"}),
              seen);
    // OK after changes reports a change.
    EXPECT_EQ(1, changed);
    // Keys are written in this order, and untouched controls are written with the page's defaults,
    // such as the 5000 ms block-read time-out.
    EXPECT_EQ(Crlf("[drukarka fiskalna]\n"
                   "drukarka1=Kasa 2,Posnet\n"
                   "aktualna drukarka=1\n"
                   "[drukarka1:Posnet Parametry]\n"
                   "Otwieranie szuflady=0\n"
                   "Numer kasy=\n"
                   "Symbol kasjera=\n"
                   "Tryb Pracy On-Line=0\n"
                   "Opakowania zwrotne=0\n"
                   "Linia naglowka nr 1=Sklep \xAF\xF3\xB3w\n"
                   "Linia naglowka nr 2=\n"
                   "Linia naglowka nr 3=\n"
                   "Linia stopki nr 1=Dzi\xEAkujemy\n"
                   "Linia stopki nr 2=\n"
                   "Linia stopki nr 3=##nazwa##\n"
                   "Port=COM5\n"
                   "Odczyt transmisji blokowo=0\n"
                   "Odczyt transmisji blokowo timeout=5000\n"
                   "Stawka VAT mar\xBF" "a=\n"),
              ReadFile(IniPath()));
}

// "Usuń" asks first; "Tak" takes the configuration off the list and the file at once and
// leaves the empty entry chosen with "Ogólne" alone, "Nie" changes nothing.
TEST_F(SetupSheetTest, RemovingAConfigurationAsksFirst)
{
    // For each answer: the notes after the box, and the file after Cancel. With Yes, the removal
    // is written at once and survives the Cancel; the list keeps only the empty entry, so remove
    // and the model list are disabled and the general page stands alone.
    const struct {
        int answer;
        const wchar_t* after;
        const char* ini;
    } answers[] = {
        {IDNO, L"Kasa 1|; chosen Kasa 1; ee; 7 pages",
         "[drukarka fiskalna]\naktualna drukarka=1\ndrukarka1=Kasa 1,Posnet\n"},
        {IDYES, L"; chosen ; dd; 1 pages", "[drukarka fiskalna]\naktualna drukarka=0\ndrukarka1=\n"},
    };
    for (const auto& row : answers) {
        // Runs the fixture's set-up again, so every row starts with no file and an empty slot.
        SetUp();
        Configure("Posnet");
        const auto seen = RunSheet([&](HWND sheet, std::vector<std::wstring>& seen) {
            HWND general = ShowPage(sheet, L"Og\u00f3lne");
            ClickItem(general, IDC_REMOVE_NAME);
            AnswerMessageBox(ui, L"Drukarka fiskalna", row.answer, seen);
            // The box disables the sheet while it is open, so the sheet being enabled again marks
            // that the answer has been handled.
            WaitUntil([&] { return IsWindowEnabled(sheet) != FALSE; });
            seen.push_back(Joined(ComboItems(general, IDC_NAME_LIST)) + L"; chosen " + ComboText(general, IDC_NAME_LIST) +
                           L"; " + States(general, {IDC_REMOVE_NAME, IDC_MODEL_LIST}) + L"; " +
                           std::to_wstring(TabCount(sheet)) + L" pages");
            ClickItem(sheet, IDCANCEL);
            NoteClosed(sheet, seen);
        });
        EXPECT_EQ((std::vector<std::wstring>{L"box: Czy napewno chcesz usun\u0105\u0107 z listy wskazan\u0105 drukark\u0119?",
                                             row.after, L"closed"}),
                  seen);
        EXPECT_EQ(Crlf(row.ini), ReadFile(IniPath()));
    }
}

// One row per model: its model name, an optional screenshot prefix, and the profile that
// SheetProfile must return.
struct ModelSheet {
    const char* model;
    const wchar_t* shots;  // screenshot names; null for none
    std::vector<std::wstring> profile;
};

const std::wstring kBasicTabs = L"Og\u00f3lne|Raporty|Funkcje|Ustawienia";
// Ends with a comma because the next shown button follows it; "@0" is the first place.
const std::wstring kDaily = L"Raporty: Raport dobowy@0,";
const std::wstring kPeriodic = kDaily + L"Raport okresowy sumaryczny@1,Raport okresowy szczeg\u00f3\u0142owy@2";
// With the summary button hidden, the detailed one moves up to place 1, so the shown buttons close
// the gap.
const std::wstring kDetailedOnly = kDaily + L"Raport okresowy szczeg\u00f3\u0142owy@1";

// Ustawienia: cut, drawer, their group, till, cashier, on-line, off-line, packaging, margin.
const ModelSheet kModelSheets[] = {
    {"Posnet", L"posnet",
     {kBasicTabs + L"|Nag\u0142\u00f3wek|Stopka|Port", L"Og\u00f3lne: Kasa 1/Posnet", kPeriodic, L"Funkcje: ee",
      L"Ustawienia: deeeeeeeh", L"Nag\u0142\u00f3wek: 3 dhh", L"Stopka: 3 dhh", L"Port: COM2 ed"}},
    {"Posnet (homologacja 2001)", nullptr,
     {kBasicTabs + L"|Stopka|Port", L"Og\u00f3lne: Kasa 1/Posnet (homologacja 2001)", kPeriodic, L"Funkcje: ee",
      L"Ustawienia: deeeeeeeh", L"Stopka: 3 hhe", L"Port: COM2 ed"}},
    {"Optimus Wiking", nullptr,
     {kBasicTabs + L"|Stopka|Port", L"Og\u00f3lne: Kasa 1/Optimus Wiking", kDetailedOnly, L"Funkcje: ee",
      L"Ustawienia: deeeeeeeh", L"Stopka: 6 dhh", L"Port: COM2 ed"}},
    {"Innova Profit", nullptr,
     {kBasicTabs + L"|Port", L"Og\u00f3lne: Kasa 1/Innova Profit", kPeriodic, L"Funkcje: ee",
      L"Ustawienia: deeeeeeeh", L"Port: COM2 ed"}},
    // Neither cutter nor drawer: both boxes and their group disabled, no packaging.
    {"Orhmet DF-2", L"orhmet",
     {kBasicTabs + L"|Nag\u0142\u00f3wek|Port", L"Og\u00f3lne: Kasa 1/Orhmet DF-2", kDetailedOnly, L"Funkcje: de",
      L"Ustawienia: dddeeeehh", L"Nag\u0142\u00f3wek: 3 dhh", L"Port: COM2 hh"}},
    {"Orhmet DF-3", nullptr,
     {kBasicTabs + L"|Nag\u0142\u00f3wek|Port", L"Og\u00f3lne: Kasa 1/Orhmet DF-3", kDetailedOnly, L"Funkcje: de",
      L"Ustawienia: dddeeeehh", L"Nag\u0142\u00f3wek: 3 dhh", L"Port: COM2 hh"}},
    // The Elzab footer page in place of "Stopka" (no document-number box), all three reports.
    {"Elzab", L"elzab",
     {kBasicTabs + L"|Stopka|Port", L"Og\u00f3lne: Kasa 1/Elzab",
      kDaily + L"Kontrola bazy towar\u00f3w@1,Raport okresowy sumaryczny@2,Raport okresowy szczeg\u00f3\u0142owy@3",
      L"Funkcje: ee", L"Ustawienia: deeeeeeeh", L"Stopka: 6 dh-", L"Port: COM2 hh"}},
    // No till number, no working mode; "Wyślij" on both line pages.
    {"Elemis GIGA", nullptr,
     {kBasicTabs + L"|Nag\u0142\u00f3wek|Stopka|Port", L"Og\u00f3lne: Kasa 1/Elemis GIGA", kPeriodic, L"Funkcje: ee",
      L"Ustawienia: deeheddeh", L"Nag\u0142\u00f3wek: 5 heh", L"Stopka: 1 hee", L"Port: COM2 hh"}},
    {"TP MINI", nullptr,
     {kBasicTabs + L"|Nag\u0142\u00f3wek|Stopka|Port", L"Og\u00f3lne: Kasa 1/TP MINI", kDetailedOnly, L"Funkcje: ee",
      L"Ustawienia: deeeeddhh", L"Nag\u0142\u00f3wek: 5 hhh", L"Stopka: 4 dhh", L"Port: COM2 hh"}},
};

// The last Ustawienia letter is 'h' in every row, because without the host's option the margin
// list stays hidden, as the margin case below shows. Each row starts from its own fresh set-up and
// ends with Cancel, so the file must still match what Configure wrote.
TEST_F(SetupSheetTest, EachModelGetsItsPagesAndControls)
{
    for (const ModelSheet& row : kModelSheets) {
        SetUp();
        Configure(row.model);
        const std::string before = ReadFile(IniPath());
        const auto seen = RunSheet([&](HWND sheet, std::vector<std::wstring>& seen) {
            // Replaces the notes with the profile, so no "closed" note is expected and the closing
            // is awaited here instead.
            seen = SheetProfile(sheet, row.shots ? row.shots : L"");
            ClickItem(sheet, IDCANCEL);
            WaitUntil([sheet] { return !IsWindow(sheet); });
        });
        EXPECT_EQ(row.profile, seen) << row.model;
        EXPECT_EQ(before, ReadFile(IniPath())) << row.model;  // Cancel writes nothing
    }
}

// Apply saves at once; Cancel afterwards leaves what was applied.
TEST_F(SetupSheetTest, ApplyThenCancelKeepsTheAppliedValues)
{
    // A model whose Port page hides the block-read boxes and whose settings page disables the
    // cutter and the drawer.
    Configure("Orhmet DF-2");
    const auto seen = RunSheet([&](HWND sheet, std::vector<std::wstring>& seen) {
        HWND desk = ShowPage(sheet, L"Ustawienia");
        Type(desk, IDC_TILL_NUMBER, L"01");
        Tick(desk, IDC_ON_LINE, IDC_OFF_LINE);
        seen.push_back(IsWindowEnabled(GetDlgItem(sheet, kApplyButton)) ? L"apply on" : L"apply off");
        ClickItem(sheet, kApplyButton);
        // Apply greys out again once the values are saved, so the second typing starts only after
        // the write.
        WaitUntil([&] { return !IsWindowEnabled(GetDlgItem(sheet, kApplyButton)); });
        Type(desk, IDC_TILL_NUMBER, L"02");
        ClickItem(sheet, IDCANCEL);
        NoteClosed(sheet, seen);
    });
    EXPECT_EQ((std::vector<std::wstring>{L"apply on", L"closed"}), seen);
    // Cancel after Apply still reports a change.
    EXPECT_EQ(1, changed);
    // Only the keys of controls this model has are written: no drawer, packaging, footer or
    // block-read keys as in the fuller file above. The till number keeps "01", not the "02" typed
    // after Apply.
    EXPECT_EQ(Crlf("[drukarka fiskalna]\n"
                   "aktualna drukarka=1\n"
                   "drukarka1=Kasa 1,Orhmet DF-2\n"
                   "[drukarka1:Orhmet DF-2 Parametry]\n"
                   "Numer kasy=01\n"
                   "Symbol kasjera=\n"
                   "Tryb Pracy On-Line=1\n"
                   "Linia naglowka nr 1=\n"
                   "Linia naglowka nr 2=\n"
                   "Linia naglowka nr 3=\n"
                   "Port=COM2\n"
                   "Stawka VAT mar\xBF" "a=\n"),
              ReadFile(IniPath()));
}

// A stored COM1 is not taken for COM10; a port beyond the list is still shown; a time-out
// typed as 7s is 7 seconds.
TEST_F(SetupSheetTest, PortPageKeepsTheStoredNameAndReadsTheTimeOut)
{
    const struct {
        const char* stored;
        const wchar_t* shown;
    } ports[] = {{"COM1", L"COM1 of 255"}, {"COM300", L"COM300 of 256"}};
    for (const auto& port : ports) {
        SetUp();
        // A port stored in the model's section replaces the default COM2 that the profiles show.
        Configure("Posnet", std::string("[drukarka1:Posnet Parametry]\nPort=") + port.stored + "\n");
        const auto seen = RunSheet([&](HWND sheet, std::vector<std::wstring>& seen) {
            HWND page = ShowPage(sheet, L"Port");
            seen.push_back(ComboText(page, IDC_PORT_LIST) + L" of " +
                           std::to_wstring(ComboItems(page, IDC_PORT_LIST).size()));
            Tick(page, IDC_BLOCK_READ);
            // Ticking block reading enables the time-out box.
            seen.push_back(States(page, {IDC_BLOCK_TIMEOUT}));
            Type(page, IDC_BLOCK_TIMEOUT, L"7s");
            ClickItem(sheet, IDOK);
            NoteClosed(sheet, seen);
        });
        EXPECT_EQ((std::vector<std::wstring>{port.shown, L"e", L"closed"}), seen);
        const std::string ini = ReadFile(IniPath());
        // CRLF on both sides, so "COM1" cannot match inside a "COM10" line.
        EXPECT_NE(std::string::npos, ini.find(std::string("\r\nPort=") + port.stored + "\r\n")) << ini;
        // The ticked box is stored as 2, and "7s" as 7000 ms.
        EXPECT_NE(std::string::npos, ini.find("\r\nOdczyt transmisji blokowo=2\r\n")) << ini;
        EXPECT_NE(std::string::npos, ini.find("\r\nOdczyt transmisji blokowo timeout=7000\r\n")) << ini;
    }
}

// The margin letter list only with the host's option; without it the letter stays.
TEST_F(SetupSheetTest, MarginLetterOnlyWithTheOption)
{
    // The case without the option runs first, so the option set in the second pass cannot reach
    // it.
    for (const bool option : {false, true}) {
        SetUp();
        if (option)
            ThePrinterSetup().SetOptions("x=2;STAWKA_VAT_MARZA=1");
        Configure("Posnet", "[drukarka1:Posnet Parametry]\nStawka VAT mar\xBF" "a=B\n");
        const auto seen = RunSheet([&](HWND sheet, std::vector<std::wstring>& seen) {
            HWND page = ShowPage(sheet, L"Ustawienia");
            seen.push_back(States(page, {IDC_MARGIN_LIST, IDC_MARGIN_LABEL}) + L" " + ComboText(page, IDC_MARGIN_LIST) +
                           L" " + Joined(ComboItems(page, IDC_MARGIN_LIST)));
            if (option)
                ChooseText(page, IDC_MARGIN_LIST, L"C");
            ClickItem(sheet, IDOK);
            NoteClosed(sheet, seen);
        });
        // With the option, the list and its label are shown with B chosen, and the list holds A to
        // G and an empty entry. Without it, both are hidden and the stored B is written back
        // unchanged.
        const std::wstring shown = option ? L"ee B A|B|C|D|E|F|G|" : L"hh (none) ";
        EXPECT_EQ((std::vector<std::wstring>{shown, L"closed"}), seen);
        const std::string letter = option ? "C" : "B";
        EXPECT_NE(std::string::npos, ReadFile(IniPath()).find("\r\nStawka VAT mar\xBF" "a=" + letter + "\r\n"));
    }
}

// "Wstaw zmienną..." asks for a place first, then puts ##name## over the selection.
TEST_F(SetupSheetTest, InsertVariableReplacesTheSelection)
{
    // Names offered by the insert dialog, which lists them sorted.
    ThePrinterSetup().AddNames({"nazwa", "kwota"});
    Configure("Posnet");
    const auto seen = RunSheet([&](HWND sheet, std::vector<std::wstring>& seen) {
        HWND page = ShowPage(sheet, L"Nag\u0142\u00f3wek");
        seen.push_back(States(page, {IDC_INSERT_VARIABLE}));
        ClickItem(page, IDC_INSERT_VARIABLE);
        // With no place in the text yet, the first click only brings up the box.
        AnswerMessageBox(ui, L"Drukarka fiskalna", IDOK, seen);
        Type(page, IDC_LINE2, L"abcdef");
        // The focus and a selection of "cd", characters 2 to 4, give the place.
        Focus(page, IDC_LINE2);
        SendDlgItemMessageW(page, IDC_LINE2, EM_SETSEL, 2, 4);
        ClickItem(page, IDC_INSERT_VARIABLE);
        HWND ask = WaitForDialog(ui, L"Wstaw zmienn\u0105");
        if (!ask)
            return seen.push_back(L"no variable dialog");
        SaveScreenshot(ask, L"insert_variable.bmp");
        HWND list = GetDlgItem(ask, IDC_VARIABLE_LIST);
        // OK stays disabled until a name is picked; the list holds both names.
        seen.push_back(States(ask, {IDOK}) + L" " + std::to_wstring(SendMessageW(list, LB_GETCOUNT, 0, 0)));
        SendMessageW(list, LB_SETCURSEL, 1, 0);  // sorted: kwota, nazwa
        // LB_SETCURSEL sends no LBN_SELCHANGE, so the notification a user's click would bring is
        // sent by hand.
        SendMessageW(ask, WM_COMMAND, MAKEWPARAM(IDC_VARIABLE_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
        ClickItem(ask, IDOK);
        WaitUntil([ask] { return !IsWindow(ask); });
        DWORD start = 0, end = 0;
        SendDlgItemMessageW(page, IDC_LINE2, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        // "cd" is replaced: the 2 letters of "ab" plus the 9 of "##nazwa##" put the caret at 11,
        // with nothing selected.
        seen.push_back(ItemText(page, IDC_LINE2) + L" caret " + std::to_wstring(start) + L"-" + std::to_wstring(end));
        ClickItem(sheet, IDOK);
        NoteClosed(sheet, seen);
    });
    EXPECT_EQ((std::vector<std::wstring>{L"e", L"box: Prosz\u0119 najpierw wskaza\u0107 miejsce w tek\u015bcie.",
                                         L"d 2", L"ab##nazwa##ef caret 11-11", L"closed"}),
              seen);
    // OK stores the line, variable included, in the file.
    EXPECT_NE(std::string::npos, ReadFile(IniPath()).find("\r\nLinia naglowka nr 2=ab##nazwa##ef\r\n"));
}

// Each Elzab footer line: its type (shown from the stored type character), its text, and
// whether the text can be typed ("<nie drukuj>" disables it).
std::wstring ElzabLines(HWND page)
{
    const int lines[] = {IDC_LINE1, IDC_LINE2, IDC_LINE3, IDC_LINE4, IDC_LINE5, IDC_LINE6};
    std::vector<std::wstring> shown;
    // IDC_LINE_TYPE1 + i treats the six type combos as consecutive ids, paired in order with the
    // line edits.
    for (int i = 0; i < 6; ++i)
        shown.push_back(ComboText(page, IDC_LINE_TYPE1 + i) + L":" + ItemText(page, lines[i]) + L":" +
                        States(page, {lines[i]}));
    return Joined(shown);
}

// The Elzab footer page reads the type characters, lists the 17 types, disables the text
// of a line not printed, and stores type character and text after OK.
TEST_F(SetupSheetTest, ElzabFooterLinesKeepTheirTypeCharacters)
{
    Configure("Elzab", "[drukarka1:Elzab Parametry]\nLinia stopki nr 1=3Zapraszamy\nLinia stopki nr 2=?Visa\n"
                       "Linia stopki nr 3=/ukryta\nLinia stopki nr 4=\n");
    const auto seen = RunSheet([&](HWND sheet, std::vector<std::wstring>& seen) {
        HWND page = ShowPage(sheet, L"Stopka");
        const std::vector<std::wstring> types = ComboItems(page, IDC_LINE_TYPE1);
        // Seventeen types, with "<nie drukuj>" first, "Zapłacono" second and "Karta kredytowa"
        // last.
        seen.push_back(std::to_wstring(types.size()) + L" " + types.front() + L" " + types[1] + L" " + types.back());
        seen.push_back(ElzabLines(page));
        Choose(page, IDC_LINE_TYPE1, 0);      // "<nie drukuj>": the text stays, greyed
        Choose(page, IDC_LINE_TYPE1 + 2, 1);  // "Zapłacono": the hidden line comes back
        Choose(page, IDC_LINE_TYPE1 + 3, 2);
        Type(page, IDC_LINE4, L"Reszta zł");
        seen.push_back(ElzabLines(page));
        SaveScreenshot(sheet, L"elzab_footer.bmp");
        ClickItem(sheet, IDOK);
        NoteClosed(sheet, seen);
    });
    const std::wstring none = L"<nie drukuj>";
    EXPECT_EQ((std::vector<std::wstring>{
                  L"17 <nie drukuj> Zap\u0142acono Karta kredytowa",
                  L"Zapraszamy:Zapraszamy:e|Karta kredytowa:Visa:e|" + none + L":ukryta:d|" + none + L"::d|" + none +
                      L"::d|" + none + L"::d",
                  none + L":Zapraszamy:d|Karta kredytowa:Visa:e|Zap\u0142acono:ukryta:e|Reszta:Reszta z\u0142:e|" +
                      none + L"::d|" + none + L"::d",
                  L"closed"}),
              seen);
    const std::string ini = ReadFile(IniPath());
    const char* stored[] = {"/Zapraszamy", "?Visa", "0ukryta", "1Reszta z\xB3", "/", "/"};
    for (int i = 0; i < 6; ++i) {
        const std::string line = "\r\nLinia stopki nr " + std::to_string(i + 1) + "=" + stored[i] + "\r\n";
        EXPECT_NE(std::string::npos, ini.find(line)) << line << " in " << ini;
    }
}

// A report button reaches the driver: with no printer on its port the failure is told.
TEST_F(SetupSheetTest, ReportButtonRunsTheDriver)
{
    // COM99, with no printer behind it.
    Configure("Posnet", "[drukarka1:Posnet Parametry]\nPort=COM99\n");
    const auto seen = RunSheet([&](HWND sheet, std::vector<std::wstring>& seen) {
        HWND page = ShowPage(sheet, L"Raporty");
        ClickItem(page, IDC_DAILY_REPORT);
        AnswerMessageBox(ui, L"Drukarka fiskalna", IDOK, seen);
        ClickItem(sheet, IDCANCEL);
        NoteClosed(sheet, seen);
    });
    ASSERT_EQ(2u, seen.size());
    // The box must carry some text after its prefix, whatever the driver reports.
    EXPECT_EQ(0u, seen[0].find(L"box: ")) << seen[0];
    EXPECT_NE(L"box: ", seen[0]);
    EXPECT_EQ(L"closed", seen[1]);
}

// The sheet with the Posnet simulator on a COM port (ctest ui_sheet_posnet_wine), which
// refuses the second daily report with device code 8.
class SheetOnPosnetSimulator : public SetupSheetTest {};

// Unlike the helper in the busy-window cases, this one counts only a shown busy window.
HWND FindBusyWindow(DWORD thread)
{
    return FindThreadWindow(thread, [](HWND w) { return IsWindowVisible(w) && GetDlgItem(w, IDC_BUSY_TEXT); });
}

// "Raport dobowy" runs the report on the configured printer: the progress window while it
// prints, the report on the paper and its command on the wire; the printer's refusal is
// shown in words.
TEST_F(SheetOnPosnetSimulator, DailyReportFromTheSheetReachesThePrinter)
{
    const std::string com = FromEnvironment("FISCAL_TEST_COM");
    // Skipped unless the environment names the simulator's port.
    if (com.empty())
        GTEST_SKIP() << "needs the Posnet simulator: ctest -R ui_sheet_posnet_wine";
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    const std::string trace = std::string(folder) + "sheet-report-trace.txt";
    // The trace from an earlier run is removed, so the counts cover this run only.
    std::remove(trace.c_str());
    // "Zapis transmisji" points the driver's wire trace at that file.
    Configure("Posnet", "[drukarka1:Posnet Parametry]\nPort=" + com + "\nZapis transmisji=" + trace + "\n");
    const std::string before = ReadFile(IniPath());
    const auto seen = RunSheet([&](HWND sheet, std::vector<std::wstring>& seen) {
        HWND page = ShowPage(sheet, L"Raporty");
        for (int report = 1; report <= 2; ++report) {
            ClickItem(page, IDC_DAILY_REPORT);
            HWND busy = nullptr;
            // Each click must bring up the busy window with the report text.
            WaitUntil([&] { return (busy = FindBusyWindow(ui)) != nullptr; });
            seen.push_back(busy ? L"busy: " + ItemText(busy, IDC_BUSY_TEXT) : L"no progress window");
            // The second report is refused, and its box comes up while the busy window is still
            // found.
            if (report == 2)
                AnswerMessageBox(ui, L"Drukarka fiskalna", IDOK, seen);
            // The sheet is ready once the busy window is gone and the sheet is enabled again; a
            // box still found within 300 ms would be an extra message.
            WaitUntil([&] { return !FindBusyWindow(ui) && IsWindowEnabled(sheet); });
            const bool box = WaitForDialog(ui, L"Drukarka fiskalna", 300) != nullptr;
            seen.push_back(box ? L"a box left open" : L"sheet ready");
        }
        ClickItem(sheet, IDCANCEL);
        NoteClosed(sheet, seen);
    });
    EXPECT_EQ((std::vector<std::wstring>{L"busy: Trwa drukowanie raportu ...", L"sheet ready",
                                         L"busy: Trwa drukowanie raportu ...",
                                         L"box: B\u0142\u0105d operacji - niezerowe totalizery. (8)", L"sheet ready",
                                         L"closed"}),
              seen);
    const std::string roll = ReadFile(FromEnvironment("FISCAL_TEST_ROLL"));
    // The refused report never reaches the paper, although both commands reach the wire.
    EXPECT_EQ(1, Occurrences(roll, "RAPORT DOBOWY FISKALNY")) << roll;
    const std::string wire = ReadFile(trace);
    EXPECT_EQ(2, Occurrences(wire, " > <1B>P0#r")) << wire;  // both reports reached the printer
    // Reports leave the configuration file unchanged.
    EXPECT_EQ(before, ReadFile(IniPath()));
}

// "Raport okresowy sumaryczny" asks for the period over the sheet: "&Anuluj" there sends
// nothing, OK prints the report for today.
TEST_F(SheetOnPosnetSimulator, PeriodicReportAsksForItsPeriodOverTheSheet)
{
    const std::string com = FromEnvironment("FISCAL_TEST_COM");
    if (com.empty())
        GTEST_SKIP() << "needs the Posnet simulator: ctest -R ui_sheet_posnet_wine";
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    const std::string trace = std::string(folder) + "sheet-periodic-trace.txt";
    std::remove(trace.c_str());
    // The roll may hold earlier output, so only the text added after this point is counted.
    const std::string rollBefore = ReadFile(FromEnvironment("FISCAL_TEST_ROLL"));
    Configure("Posnet", "[drukarka1:Posnet Parametry]\nPort=" + com + "\nZapis transmisji=" + trace + "\n");
    const auto seen = RunSheet([&](HWND sheet, std::vector<std::wstring>& seen) {
        HWND page = ShowPage(sheet, L"Raporty");
        // Cancel first, then OK, in the same sheet.
        for (const int answer : {IDCANCEL, IDOK}) {
            ClickItem(page, IDC_SUMMARY_REPORT);
            HWND period = WaitForDialog(ui, L"Raport okresowy");
            if (!period)
                return seen.push_back(L"no period dialog");
            seen.push_back(GetWindow(period, GW_OWNER) == sheet ? L"period over the sheet" : L"period elsewhere");
            ClickItem(period, answer);
            // Each pass ends only when the period dialog and any busy window are gone and the
            // sheet is enabled again.
            WaitUntil([&] { return !IsWindow(period) && !FindBusyWindow(ui) && IsWindowEnabled(sheet); });
            seen.push_back(WaitForDialog(ui, L"Drukarka fiskalna", 300) ? L"a box" : L"sheet ready");
        }
        ClickItem(sheet, IDCANCEL);
        NoteClosed(sheet, seen);
    });
    EXPECT_EQ((std::vector<std::wstring>{L"period over the sheet", L"sheet ready", L"period over the sheet",
                                         L"sheet ready", L"closed"}),
              seen);
    const std::string roll = ReadFile(FromEnvironment("FISCAL_TEST_ROLL")).substr(rollBefore.size());
    EXPECT_EQ(1, Occurrences(roll, "RAPORT OKRESOWY SUMARYCZNY")) << roll;
    // The periodic command appears once on the wire, so the cancelled pass sent none.
    EXPECT_EQ(1, Occurrences(ReadFile(trace), ";1#o")) << ReadFile(trace);
}

// The sheet with the Elemis GIGA simulator on a COM port (ctest ui_sheet_elemis_wine).
class SheetOnElemisSimulator : public SetupSheetTest {};

// "Wyślij" applies the sheet first, so the line just typed is in the file, then the driver
// sends the page's lines to the printer.
TEST_F(SheetOnElemisSimulator, SendStoresTheLinesAndSendsThemToThePrinter)
{
    const std::string com = FromEnvironment("FISCAL_TEST_COM");
    if (com.empty())
        GTEST_SKIP() << "needs the Elemis GIGA simulator: ctest -R ui_sheet_elemis_wine";
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    const std::string trace = std::string(folder) + "sheet-send-trace.txt";
    std::remove(trace.c_str());
    Configure("Elemis GIGA", "[drukarka1:Elemis GIGA Parametry]\nPort=" + com + "\nZapis transmisji=" + trace + "\n");
    // For each line page: the text typed, the INI line it must become, and the form the wire trace
    // writes, with non-plain bytes shown as hex in angle brackets.
    const struct {
        const wchar_t* page;
        const wchar_t* typed;
        const char* stored;  // the INI line
        const char* sent;    // as the wire trace writes it
    } lines[] = {{L"Nag\u0142\u00f3wek", L"Sklep Pod Lip\u0105", "Linia naglowka nr 1=Sklep Pod Lip\xB9", "Sklep Pod Lip<B9>"},
                 {L"Stopka", L"Zapraszamy", "Linia stopki nr 1=Zapraszamy", "Zapraszamy"}};
    const auto seen = RunSheet([&](HWND sheet, std::vector<std::wstring>& seen) {
        for (const auto& line : lines) {
            HWND page = ShowPage(sheet, line.page);
            Type(page, IDC_LINE1, line.typed);
            ClickItem(page, IDC_SEND_LINES);
            // Done once the trace holds the sent text and the sheet is enabled again.
            WaitUntil([&] { return Occurrences(ReadFile(trace), line.sent) > 0 && IsWindowEnabled(sheet); });
            seen.push_back(WaitForDialog(ui, L"Drukarka fiskalna", 300) ? L"a box" : L"sent");
        }
        ClickItem(sheet, IDCANCEL);
        NoteClosed(sheet, seen);
    });
    EXPECT_EQ((std::vector<std::wstring>{L"sent", L"sent", L"closed"}), seen);
    // Sending applies the sheet, so a change is reported even though the sheet closes with Cancel.
    EXPECT_EQ(1, changed);
    const std::string ini = ReadFile(IniPath()), wire = ReadFile(trace);
    for (const auto& line : lines) {
        // Each line appears exactly once in the file and once on the wire.
        EXPECT_EQ(1, Occurrences(ini, std::string("\r\n") + line.stored + "\r\n")) << ini;
        EXPECT_EQ(1, Occurrences(wire, line.sent)) << wire;
    }
}

// "&Pomoc" without the page's help file says which file is missing and changes nothing.
TEST_F(SetupSheetTest, HelpWithoutItsFileSaysSo)
{
    const auto seen = RunSheet([&](HWND sheet, std::vector<std::wstring>& seen) {
        ClickItem(sheet, IDHELP);
        AnswerMessageBox(ui, L"Drukarka fiskalna", IDOK, seen);
        ClickItem(sheet, IDCANCEL);
        NoteClosed(sheet, seen);
    });
    ASSERT_EQ(2u, seen.size());
    // The box text starts with this lead and ends with the page's help path.
    const std::wstring lead = L"box: Nie znaleziono pliku pomocy dla tej strony:\n";
    const std::wstring file = L"\\pomoc\\ogolne.html";
    EXPECT_EQ(0u, seen[0].find(lead)) << seen[0];
    // rfind landing at the size minus the suffix length means the text ends with the suffix.
    EXPECT_EQ(seen[0].size() - file.size(), seen[0].rfind(file)) << seen[0];
    EXPECT_EQ(L"closed", seen[1]);
    // The help request changes nothing and writes no file.
    EXPECT_EQ(0, changed);
    EXPECT_EQ("", ReadFile(IniPath()));
}

// The user presses F1 (a key, not a message) with the focus in a page's control.
void PressF1(HWND control)
{
    SetFocus(control);
    // Zeroed inputs leave the scan code, flags and time at their defaults; the second input is
    // made a key-up below.
    INPUT keys[2] = {};
    for (INPUT& key : keys) {
        key.type = INPUT_KEYBOARD;
        key.ki.wVk = VK_F1;
    }
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    // SendInput puts the keys in the input stream, so they go to the focused control of the
    // foreground window.
    SendInput(2, keys, sizeof(INPUT));
}

// F1 asks for the help of the page that has the focus, as "&Pomoc" does for the page shown.
TEST_F(SetupSheetTest, F1GivesTheHelpOfThePageWithTheFocus)
{
    Configure("Posnet");
    const struct {
        const wchar_t* page;
        int control;
        const wchar_t* file;
    } pages[] = {{L"Port", IDC_PORT_LIST, L"\\pomoc\\port.html"},
                 {L"Nag\u0142\u00f3wek", IDC_LINE2, L"\\pomoc\\naglowek.html"}};
    const auto seen = RunSheet([&](HWND sheet, std::vector<std::wstring>& seen) {
        for (const auto& row : pages) {
            HWND page = ShowPage(sheet, row.page);
            // Key input goes to the foreground window, so the sheet must come to the front first.
            WaitUntil([sheet] { return GetForegroundWindow() == sheet; });
            // SetFocus works on the window's own thread only: join its input state first.
            AttachThreadInput(GetCurrentThreadId(), ui, TRUE);
            PressF1(GetDlgItem(page, row.control));
            AttachThreadInput(GetCurrentThreadId(), ui, FALSE);
            // Each F1 brings up a box naming the help file of the focused control's page.
            AnswerMessageBox(ui, L"Drukarka fiskalna", IDOK, seen);
        }
        ClickItem(sheet, IDCANCEL);
        NoteClosed(sheet, seen);
    });
    ASSERT_EQ(3u, seen.size());
    for (size_t i = 0; i < 2; ++i) {
        const std::wstring file = pages[i].file;
        // Each box must end with the help file of the page whose control had the focus, whichever
        // page was shown.
        EXPECT_EQ(seen[i].size() - file.size(), seen[i].rfind(file)) << seen[i];
    }
    EXPECT_EQ(L"closed", seen[2]);
}

}  // namespace
