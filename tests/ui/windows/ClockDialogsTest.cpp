// The clock dialogs and the message boxes, answered by a user thread.
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "core/UserInteraction.h"
#include "ui/DialogIds.h"
#include "ui/UiTexts.h"

namespace {

// Holds what the user thread needs to find a dialog: the id of the thread that runs it, and its
// caption as wide text.
class ClockDialogsTest : public ::testing::Test {
protected:
    // Read while the fixture is built on the test thread, which is the thread that later runs the
    // modal dialog.
    const DWORD ui = GetCurrentThreadId();
    const std::wstring caption = Wide(kClockCaption);
};

// One press of an arrow key in the time edit, as the spin control sees it.
void PressKey(HWND dialog, UINT key)
{
    HWND edit = GetDlgItem(dialog, IDC_CLOCK_TIME);
    // A key-down with repeat count 1, then a key-up whose lParam also sets bits 30 and 31, the
    // previous-state and transition flags that Win32 gives a release.
    SendMessageW(edit, WM_KEYDOWN, key, 0x00000001);
    SendMessageW(edit, WM_KEYUP, key, 0xC0000001);
}

TEST_F(ClockDialogsTest, SpinMovesTheTimeMinuteByMinuteWithinTheLimits)
{
    UserThread user([&](std::vector<std::wstring>& seen) {
        HWND dialog = WaitForDialog(ui, caption);
        if (!dialog)
            return seen.push_back(L"no dialog");
        seen.push_back(ItemText(dialog, IDC_CLOCK_TIME) + L" " + ItemText(dialog, IDOK) + L" " +
                       ItemText(dialog, IDCANCEL));
        // Trace: 23:59:30 shows as 23:59. The up steps give 24:00 and 24:01, and the third is held
        // at the +2 limit. The down steps then give 24:00, 23:59, 23:58 and 23:57, and the fifth
        // is held at -2.
        for (int i = 0; i < 3; ++i)
            PressKey(dialog, VK_UP);
        seen.push_back(ItemText(dialog, IDC_CLOCK_TIME));
        SaveScreenshot(dialog, L"clock_change.bmp");
        for (int i = 0; i < 5; ++i)
            PressKey(dialog, VK_DOWN);
        seen.push_back(ItemText(dialog, IDC_CLOCK_TIME));
        ClickItem(dialog, IDOK);
        NoteClosed(dialog, seen);
    });
    DateTime chosen;
    const bool accepted =
        TheUserInteraction().AskClockChange(nullptr, DateTime{2004, 3, 7, 23, 59, 30}, 2, -2, &chosen);
    // Two minutes each way: the third step up and the fifth step down change nothing.
    EXPECT_EQ((std::vector<std::wstring>{L"23:59 Zmie\u0144 &Anuluj", L"24:01", L"23:57", L"closed"}),
              user.Finish());
    ASSERT_TRUE(accepted);
    // Only the time comes back: the date is 1980-01-01, and the seconds are zero rather than the
    // 30 passed in.
    EXPECT_EQ((DateTime{1980, 1, 1, 23, 57, 0}), chosen);
}

TEST_F(ClockDialogsTest, OneHourBack)
{
    UserThread user([&](std::vector<std::wstring>& seen) {
        HWND dialog = WaitForDialog(ui, caption);
        if (!dialog)
            return seen.push_back(L"no dialog");
        // The forward radio must start checked; the back one is chosen only by the click below.
        seen.push_back(ItemText(dialog, IDC_HOUR_FORWARD) + L"|" + ItemText(dialog, IDC_HOUR_BACK) + L"|" +
                       (IsDlgButtonChecked(dialog, IDC_HOUR_FORWARD) ? L"forward" : L"not forward"));
        seen.push_back(HasChildText(dialog, L"O ile przestawi\u0107 zegar drukarki?") ? L"question" : L"no question");
        ClickItem(dialog, IDC_HOUR_BACK);
        // Waits for the check to show, so that the screenshot holds the new choice.
        WaitUntil([dialog] { return IsDlgButtonChecked(dialog, IDC_HOUR_BACK) == BST_CHECKED; });
        SaveScreenshot(dialog, L"one_hour.bmp");
        ClickItem(dialog, IDOK);
        NoteClosed(dialog, seen);
    });
    // Starts at -1, so a call that leaves it unset cannot pass as kOneHourBack.
    int32_t choice = -1;
    const bool accepted = TheUserInteraction().AskOneHour(nullptr, &choice);
    EXPECT_EQ((std::vector<std::wstring>{L"+ 1 godz.| - 1 godz.|forward", L"question", L"closed"}), user.Finish());
    ASSERT_TRUE(accepted);
    EXPECT_EQ(kOneHourBack, choice);
}

TEST_F(ClockDialogsTest, MessageBoxesShowPolishTexts)
{
    // The box is found on the UI thread by its caption; its text is noted with a "box: " prefix
    // and answered with IDYES.
    UserThread user([&](std::vector<std::wstring>& seen) { AnswerMessageBox(ui, L"Drukarka fiskalna", IDYES, seen); });
    const bool yes = TheUserInteraction().AskYesNo(nullptr, "Czy wydrukowa\xE6 paragon?", "Drukarka fiskalna");
    EXPECT_TRUE(yes);
    // The question, passed as CP1250 bytes, must reach the box as the Unicode text listed here.
    EXPECT_EQ((std::vector<std::wstring>{L"box: Czy wydrukowa\u0107 paragon?"}), user.Finish());
}

// "&Tak" takes the shortened name, "&Nie" keeps the old one.
TEST_F(ClockDialogsTest, ShortNameDialogShowsBothNames)
{
    // Both answers are played in turn, each with its own user thread and its own call.
    for (const int button : {IDOK, IDCANCEL}) {
        UserThread user([&](std::vector<std::wstring>& seen) {
            // The short-name dialog is awaited by an empty caption.
            HWND dialog = WaitForDialog(ui, L"");
            if (!dialog)
                return seen.push_back(L"no dialog");
            seen.push_back(ItemText(dialog, IDC_OLD_NAME) + L"|" + ItemText(dialog, IDC_SHORT_NAME) + L"|" +
                           ItemText(dialog, IDOK) + L"|" + ItemText(dialog, IDCANCEL));
            seen.push_back(HasChildText(dialog, L"Poniewa\u017c wprowadzona przez Ciebie nazwa ma wi\u0119cej znak\u00f3w "
                                                L"ni\u017c akceptuje drukarka, zosta\u0142a ona sr\u00f3cona. Czy "
                                                L"akceptujesz now\u0105 nazw\u0119?")
                               ? L"question"
                               : L"no question");
            if (button == IDOK)
                SaveScreenshot(dialog, L"short_name.bmp");
            ClickItem(dialog, button);
            NoteClosed(dialog, seen);
        });
        const bool accepted = TheUserInteraction().ConfirmShortName(nullptr, "\xAF\xF3\xB3w", "\xAF\xF3");
        EXPECT_EQ((std::vector<std::wstring>{L"\u017b\u00f3\u0142w|\u017b\u00f3|&Tak|&Nie", L"question", L"closed"}),
                  user.Finish());
        // IDOK must accept the short name and IDCANCEL must refuse it.
        EXPECT_EQ(button == IDOK, accepted);
    }
}

}  // namespace
