// The setup sheet over a configuration list on a scratch "virodov.ini", played by a user
// thread: which pages each model gets, what they show and enable, and the bytes the file
// holds after OK, Apply and Cancel.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>

#include "WindowTestSupport.h"
#include "config/IniPersistentParams.h"
#include "config/PrinterSetup.h"
#include "ui/DialogIds.h"

namespace {

const std::wstring kSheetCaption = L"Ustawienia drukarki fiskalnej";
constexpr int kApplyButton = 0x3021;

std::string IniPath()
{
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + "virodov.ini";
}

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// INI text as the profile functions write it: lines end with CR LF.
std::string Crlf(const std::string& text)
{
    std::string out;
    for (char c : text)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

std::vector<std::wstring> Tabs(HWND sheet)
{
    HWND tab = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0));
    std::vector<std::wstring> titles;
    const int count = static_cast<int>(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[64] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 64;
        SendMessageW(tab, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
        titles.push_back(text);
    }
    return titles;
}

std::wstring Joined(const std::vector<std::wstring>& texts)
{
    std::wstring all;
    for (const std::wstring& text : texts)
        all += (all.empty() ? L"" : L"|") + text;
    return all;
}

// Shows the page with that tab title; null when the sheet has none.
HWND ShowPage(HWND sheet, const std::wstring& title)
{
    const std::vector<std::wstring> tabs = Tabs(sheet);
    for (size_t i = 0; i < tabs.size(); ++i) {
        if (tabs[i] == title) {
            SendMessageW(sheet, PSM_SETCURSEL, i, 0);
            return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
        }
    }
    return nullptr;
}

// The user picks item index of a combo box.
void Choose(HWND page, int id, int index)
{
    HWND combo = GetDlgItem(page, id);
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

void ChooseText(HWND page, int id, const std::wstring& text)
{
    const LRESULT index =
        SendDlgItemMessageW(page, id, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
    Choose(page, id, static_cast<int>(index));
}

std::wstring ComboText(HWND page, int id)
{
    const LRESULT index = SendDlgItemMessageW(page, id, CB_GETCURSEL, 0, 0);
    if (index == CB_ERR)
        return L"(none)";
    wchar_t text[256] = {};
    SendDlgItemMessageW(page, id, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
}

std::vector<std::wstring> ComboItems(HWND page, int id)
{
    std::vector<std::wstring> items;
    const int count = static_cast<int>(SendDlgItemMessageW(page, id, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        SendDlgItemMessageW(page, id, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        items.push_back(text);
    }
    return items;
}

// Types into an edit as the user would: the edit tells its page of the change.
void Type(HWND page, int id, const std::wstring& text) { SetItemText(page, id, text); }

void Tick(HWND page, int id)
{
    SendDlgItemMessageW(page, id, BM_CLICK, 0, 0);
}

// "shown", "hidden" or "disabled" for each control, in the given order.
std::wstring States(HWND page, std::initializer_list<int> ids)
{
    std::wstring states;
    for (int id : ids) {
        HWND item = GetDlgItem(page, id);
        const wchar_t* state = !item ? L"-" : !IsWindowVisible(item) ? L"h" : IsWindowEnabled(item) ? L"e" : L"d";
        states += state;
    }
    return states;
}

int TabCount(HWND sheet) { return static_cast<int>(Tabs(sheet).size()); }

class SetupSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::remove(IniPath().c_str());
        ResetPrinterSetup(std::make_unique<CIniPersistentParams>(IniPath()));
    }
    void TearDown() override { ResetPrinterSetup(); }

    // Runs the sheet while script plays the user; returns what the script saw.
    std::vector<std::wstring> RunSheet(const std::function<void(HWND, std::vector<std::wstring>&)>& script)
    {
        UserThread user([&](std::vector<std::wstring>& seen) {
            HWND sheet = WaitForDialog(ui, kSheetCaption);
            if (!sheet)
                return seen.push_back(L"no sheet");
            script(sheet, seen);
        });
        changed = -1;
        ThePrinterSetup().ShowSetupDialog(slot, &changed);
        return user.Finish();
    }

    void Configure(const std::string& model, const std::string& parameters = "")
    {
        WriteFile(IniPath(), Crlf("[drukarka fiskalna]\naktualna drukarka=1\ndrukarka1=Kasa 1," + model + "\n" +
                                  parameters));
    }

    const DWORD ui = GetCurrentThreadId();
    PrinterSlot slot;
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
        seen.push_back(States(page, {IDC_NAME_LIST, IDC_ADD_NAME, IDC_REMOVE_NAME, IDC_MODEL_LIST}));
        SaveScreenshot(sheet, L"sheet_empty.bmp");
        ClickItem(sheet, IDCANCEL);
        NoteClosed(sheet, seen);
    });
    EXPECT_EQ((std::vector<std::wstring>{kSheetCaption, L"OK|&Anuluj|&Zastosuj|&Pomoc", L"Og\u00f3lne",
                                         L"names ; chosen []", L"eedd", L"closed"}),
              seen);
    EXPECT_EQ(0, changed);
    EXPECT_EQ("", ReadFile(IniPath()));
}

// A new shop: "Kasa 2" added, a Posnet chosen for it on COM5, its lines typed, OK.
TEST_F(SetupSheetTest, AddingAConfigurationAndPressingOkWritesIt)
{
    const auto seen = RunSheet([&](HWND sheet, std::vector<std::wstring>& seen) {
        HWND general = ShowPage(sheet, L"Og\u00f3lne");
        ClickItem(general, IDC_ADD_NAME);
        HWND ask = WaitForDialog(ui, L"Dodaj now\u0105 drukark\u0119 fiskaln\u0105");
        if (!ask)
            return seen.push_back(L"no name dialog");
        ClickItem(ask, IDOK);  // an empty name keeps the dialog open
        Sleep(200);
        seen.push_back(IsWindow(ask) ? L"empty refused" : L"empty accepted");
        SetItemText(ask, IDC_NEW_NAME, L"Kasa 2");
        ClickItem(ask, IDOK);
        WaitUntil([&] { return ComboItems(general, IDC_NAME_LIST).size() == 2; });
        seen.push_back(L"names " + Joined(ComboItems(general, IDC_NAME_LIST)) + L"; chosen " +
                       ComboText(general, IDC_NAME_LIST) + L"; " +
                       States(general, {IDC_REMOVE_NAME, IDC_MODEL_LIST}));
        ChooseText(general, IDC_MODEL_LIST, L"Posnet");
        WaitUntil([&] { return TabCount(sheet) > 1; });
        seen.push_back(Joined(Tabs(sheet)));
        HWND port = ShowPage(sheet, L"Port");
        ChooseText(port, IDC_PORT_LIST, L"COM5");
        HWND header = ShowPage(sheet, L"Nag\u0142\u00f3wek");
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
    EXPECT_EQ(1, changed);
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

}  // namespace
