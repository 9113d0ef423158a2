// The periodic-report dialog, typed into and confirmed by a user thread.
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "core/Clock.h"
#include "core/UserInteraction.h"
#include "ui/DialogIds.h"
#include "ui/UiTexts.h"

namespace {

// Today is 7 March 2004.
class FixedClock : public IClock {
public:
    // Ticks and sleeps stay real, so waits in the code under test run as usual; only the date is
    // fixed.
    uint32_t TickCount() override { return GetTickCount(); }
    void Sleep(uint32_t ms) override { ::Sleep(ms); }
    // Noon on 7 March 2004, the date that both date fields open with.
    int64_t Now() override { return ToTimeValue(DateTime{2004, 3, 7, 12, 0, 0}); }
};

class PeriodDialogTest : public ::testing::Test {
protected:
    // The fixture's own clock is installed for each case, and it is removed before the fixture
    // that owns it is destroyed.
    void SetUp() override { SetClock(&clock); }
    void TearDown() override { SetClock(nullptr); }

    FixedClock clock;
    const DWORD ui = GetCurrentThreadId();
    const std::wstring caption = Wide(kPeriodCaption);
    const std::wstring app = Wide(kAppName);
};

// Gives "on" or "off" for a control's enabled state, to keep the notes short.
std::wstring Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) ? L"on" : L"off"; }

TEST_F(PeriodDialogTest, DatesOnlyFormKeepsAskingUntilTheRangeIsValid)
{
    UserThread user([&](std::vector<std::wstring>& seen) {
        HWND dialog = WaitForDialog(ui, caption);
        if (!dialog)
            return seen.push_back(L"no dialog");
        RECT window, group;
        GetWindowRect(dialog, &window);
        GetWindowRect(GetDlgItem(dialog, IDC_NUMBERS_GROUP), &group);
        // In the dates-only form, the dialog is cut so that the numbers group lies wholly below
        // its bottom edge.
        seen.push_back(window.bottom <= group.top ? L"ends above the numbers" : L"shows the numbers");
        seen.push_back(IsWindowVisible(GetDlgItem(dialog, IDC_BY_DATES)) ? L"dates radio shown" : L"no dates radio");
        // The number field and the numbers radio are disabled as well, so neither can be reached.
        seen.push_back(L"numbers " + Enabled(dialog, IDC_NUMBER_FROM) + L" " + Enabled(dialog, IDC_BY_NUMBERS));
        seen.push_back(ItemText(dialog, IDC_DATE_FROM) + L" " + ItemText(dialog, IDC_DATE_TO));
        seen.push_back(ItemText(dialog, IDCANCEL));
        SaveScreenshot(dialog, L"period_dates_only.bmp");

        // A date in 1989 is refused as a wrong date, not as a wrong range.
        SetItemText(dialog, IDC_DATE_FROM, L"1989/12/31");
        ClickItem(dialog, IDOK);
        AnswerMessageBox(ui, app, IDOK, seen);
        // Dashes and dots are read as separators: these two dates give the range error, because
        // the start is one day after the end.
        SetItemText(dialog, IDC_DATE_FROM, L"2004-3-8");
        SetItemText(dialog, IDC_DATE_TO, L"2004.03.07");
        ClickItem(dialog, IDOK);
        AnswerMessageBox(ui, app, IDOK, seen);
        // A year and a month alone are not a date.
        SetItemText(dialog, IDC_DATE_FROM, L"2004/05");
        ClickItem(dialog, IDOK);
        AnswerMessageBox(ui, app, IDOK, seen);
        // A one-day range, with the start equal to the end, is accepted.
        SetItemText(dialog, IDC_DATE_FROM, L"2004-3-7");
        ClickItem(dialog, IDOK);
        NoteClosed(dialog, seen);
    });
    PeriodChoice choice;
    // false asks for the dates-only form; the next case passes true for the form with both modes.
    const bool accepted = TheUserInteraction().AskPeriod(nullptr, false, &choice);
    EXPECT_EQ((std::vector<std::wstring>{L"ends above the numbers", L"no dates radio", L"numbers off off",
                                         L"2004/03/07 2004/03/07", L"&Anuluj",
                                         L"box: Prosz\u0119 wprowadzi\u0107 poprawnie dat\u0119",
                                         L"box: Z\u0142a relacja dat",
                                         L"box: Prosz\u0119 wprowadzi\u0107 poprawnie dat\u0119", L"closed"}),
              user.Finish());
    ASSERT_TRUE(accepted);
    EXPECT_TRUE(choice.byDates);
    // Both ends come back with the time 1:01:01, not the fixed clock's noon.
    EXPECT_EQ((DateTime{2004, 3, 7, 1, 1, 1}), choice.first);
    EXPECT_EQ((DateTime{2004, 3, 7, 1, 1, 1}), choice.last);
}

TEST_F(PeriodDialogTest, BothModesFormSwitchesToReceiptNumbers)
{
    UserThread user([&](std::vector<std::wstring>& seen) {
        HWND dialog = WaitForDialog(ui, caption);
        if (!dialog)
            return seen.push_back(L"no dialog");
        seen.push_back(ItemText(dialog, IDC_BY_DATES) + L" | " + ItemText(dialog, IDC_BY_NUMBERS));
        // Each label is looked for among the child texts; only absent ones are noted, and the
        // expected list has none.
        for (const char* label : {kEnterDatesText, kEnterNumbersText, kDateHint}) {
            if (!HasChildText(dialog, Wide(label)))
                seen.push_back(L"no label " + Wide(label));
        }
        // The dates mode is on at the start, while the numbers wait, disabled, at 0..1000.
        seen.push_back(L"dates " + Enabled(dialog, IDC_DATE_FROM) + L", numbers " + Enabled(dialog, IDC_NUMBER_FROM) +
                       L" " + ItemText(dialog, IDC_NUMBER_FROM) + L".." + ItemText(dialog, IDC_NUMBER_TO));
        SaveScreenshot(dialog, L"period_both_modes.bmp");

        ClickItem(dialog, IDC_BY_NUMBERS);
        // The radio is handled on the UI thread, so the number field becoming enabled marks that
        // the switch is done.
        WaitUntil([dialog] { return IsWindowEnabled(GetDlgItem(dialog, IDC_NUMBER_FROM)) != FALSE; });
        seen.push_back(L"dates " + Enabled(dialog, IDC_DATE_TO) + L", numbers " + Enabled(dialog, IDC_NUMBER_TO));
        SetItemText(dialog, IDC_DATE_FROM, L"not a date");  // not read in this mode
        SetItemText(dialog, IDC_NUMBER_FROM, L"6");
        // A range from 6 to 5 gives the numbers-range error; from 5 to 5, a single receipt, is
        // then accepted.
        SetItemText(dialog, IDC_NUMBER_TO, L"5");
        ClickItem(dialog, IDOK);
        AnswerMessageBox(ui, app, IDOK, seen);
        SetItemText(dialog, IDC_NUMBER_FROM, L"5");
        ClickItem(dialog, IDOK);
        NoteClosed(dialog, seen);
    });
    PeriodChoice choice;
    const bool accepted = TheUserInteraction().AskPeriod(nullptr, true, &choice);
    // The labels were compared with these constants: pin one of them letter by letter, so
    // that the same wrong letter in both cannot pass.
    EXPECT_EQ(L"Wprowad\u017a numery paragon\u00f3w :", Wide(kEnterNumbersText));
    EXPECT_EQ((std::vector<std::wstring>{L"Raport okresowy wg dat | Raport okresowy wg numer\u00f3w",
                                         L"dates on, numbers off 0..1000", L"dates off, numbers on",
                                         L"box: Z\u0142a relacja numer\u00f3w", L"closed"}),
              user.Finish());
    ASSERT_TRUE(accepted);
    EXPECT_FALSE(choice.byDates);
    EXPECT_EQ(5, choice.firstNumber);
    EXPECT_EQ(5, choice.lastNumber);
}

// Cancel makes AskPeriod return false.
TEST_F(PeriodDialogTest, CancelAnswersNo)
{
    UserThread user([&](std::vector<std::wstring>& seen) {
        HWND dialog = WaitForDialog(ui, caption);
        if (!dialog)
            return seen.push_back(L"no dialog");
        ClickItem(dialog, IDCANCEL);
        NoteClosed(dialog, seen);
    });
    PeriodChoice choice;
    EXPECT_FALSE(TheUserInteraction().AskPeriod(nullptr, true, &choice));
    EXPECT_EQ(std::vector<std::wstring>{L"closed"}, user.Finish());
}

}  // namespace
