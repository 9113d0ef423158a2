#pragma once
// Playing the user on the setup sheet and its pages by window messages. All but Tabs work
// on a sheet of another process too: they use the messages Wine and Windows carry across.
#include <windows.h>

#include <initializer_list>
#include <string>
#include <vector>

extern const wchar_t kSheetCaption[];
constexpr int kApplyButton = 0x3021;

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
// INI text as the profile functions write it: lines end with CR LF.
std::string Crlf(const std::string& text);
std::wstring Joined(const std::vector<std::wstring>& texts);

// The tab titles (same process only: the tab control's items are not carried across).
std::vector<std::wstring> Tabs(HWND sheet);
int TabCount(HWND sheet);
// Shows the page with that title (a page's window text is its title); null when none.
HWND ShowPage(HWND sheet, const std::wstring& title);

// The user picks item index of a combo box, or the item with that text.
void Choose(HWND page, int id, int index);
void ChooseText(HWND page, int id, const std::wstring& text);
std::wstring ComboText(HWND page, int id);
std::vector<std::wstring> ComboItems(HWND page, int id);
// Types into an edit as the user would: the edit tells its page of the change.
void Type(HWND page, int id, const std::wstring& text);
// A click on a check box, or on a radio button that takes the choice from other.
void Tick(HWND page, int id, int other = 0);
// The edit gets the input focus, as a click in it would give (its page remembers it).
void Focus(HWND page, int id);
// "e" shown and enabled, "d" disabled, "h" hidden, "-" missing, for each control in order.
std::wstring States(HWND page, std::initializer_list<int> ids);

// A variable of the test's environment (tests/com/with-sim sets FISCAL_TEST_COM and
// FISCAL_TEST_ROLL); empty when unset.
std::string FromEnvironment(const char* name);
// How often text occurs in all.
int Occurrences(const std::string& all, const std::string& text);
