/*
 * Helpers a test uses to drive a fiscal-printer settings property sheet through window messages,
 * and to read and write files, environment values and text. The page helpers reach tabs through
 * the sheet's tab control. ShowPage leaves the found page selected, so later calls on that page
 * act on what is shown. Choose and Tick change a control, then send the page the WM_COMMAND
 * notification a user's action would bring, so the dialog's own handlers run and can add pages or
 * save values.
 */
#include "SheetDriving.h"

#include <commctrl.h>

#include <fstream>
#include <iterator>

#include "WindowTestSupport.h"

const wchar_t kSheetCaption[] = L"Ustawienia drukarki fiskalnej";

std::string ReadFile(const std::string& path)
{
    // The file is read in binary, so CRLF pairs and non-ASCII bytes reach the caller unchanged; a
    // file that cannot be opened yields an empty string.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    // Binary and trunc write the bytes exactly, with no newline translation, replacing any earlier
    // content.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Crlf(const std::string& text)
{
    // Every "\n" becomes "\r\n", so "a\nb" gives "a\r\nb"; a "\r\n" already present would become
    // "\r\r\n".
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
        // Tab titles longer than 63 characters come back cut short.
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
    for (size_t i = 0; i < texts.size(); ++i)
        all += (i == 0 ? L"" : L"|") + texts[i];
    return all;
}

HWND ShowPage(HWND sheet, const std::wstring& title)
{
    HWND tab = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0));
    const int count = static_cast<int>(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // Tabs are selected one by one until one matches. When none does, the last tab stays
        // selected and the result is null.
        SendMessageW(sheet, PSM_SETCURSEL, static_cast<WPARAM>(i), 0);
        HWND page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
        if (WindowText(page) == title)
            return page;
    }
    return nullptr;
}

int TabCount(HWND sheet)
{
    HWND tab = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0));
    return static_cast<int>(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0));
}

void Choose(HWND page, int id, int index)
{
    HWND combo = GetDlgItem(page, id);
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // CB_SETCURSEL does not notify the parent window, so the selection change is sent by hand.
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

void ChooseText(HWND page, int id, const std::wstring& text)
{
    // A start of -1 searches the whole list. When nothing matches, index is CB_ERR, and Choose
    // then clears the selection.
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

void Type(HWND page, int id, const std::wstring& text) { SetItemText(page, id, text); }

void Tick(HWND page, int id, int other)
{
    HWND button = GetDlgItem(page, id);
    const bool checked = SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
    // With other nonzero, id is always checked and other unchecked, as in a radio pair; with other
    // zero, id's check is toggled.
    SendMessageW(button, BM_SETCHECK, other || !checked ? BST_CHECKED : BST_UNCHECKED, 0);
    if (other)
        SendDlgItemMessageW(page, other, BM_SETCHECK, BST_UNCHECKED, 0);
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// Only the message is delivered, which runs the control's focus handling without moving the real
// keyboard focus.
void Focus(HWND page, int id) { SendDlgItemMessageW(page, id, WM_SETFOCUS, 0, 0); }

std::wstring States(HWND page, std::initializer_list<int> ids)
{
    std::wstring states;
    for (int id : ids) {
        HWND item = GetDlgItem(page, id);
        // One letter per id, in order: "-" when there is no such control, "h" when hidden, "e"
        // when enabled, "d" when disabled; for example, "ehd".
        const wchar_t* state = !item ? L"-" : !IsWindowVisible(item) ? L"h" : IsWindowEnabled(item) ? L"e" : L"d";
        states += state;
    }
    return states;
}

std::string FromEnvironment(const char* name)
{
    char value[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableA(name, value, MAX_PATH);
    // A variable that is unset, empty, or MAX_PATH characters or longer yields an empty string.
    return length > 0 && length < MAX_PATH ? std::string(value) : std::string();
}

int Occurrences(const std::string& all, const std::string& text)
{
    int count = 0;
    // Matches do not overlap, so "aa" occurs twice in "aaaa"; an empty text counts 0.
    for (size_t at = all.find(text); !text.empty() && at != std::string::npos; at = all.find(text, at + text.size()))
        ++count;
    return count;
}
