/*
 * Runs the period dialog. On open it puts today's date in both date fields and the stored numbers
 * in the number fields, fits the window to its form, and starts in dates mode. The radio buttons
 * switch the mode. OK passes every field to ReadPeriod, which fills m_choice, and the dialog
 * closes only when ReadPeriod reports no problem.
 */
#include "ui/RapOkres_win32.h"

#include <string>

#include "core/Clock.h"
#include "ui/DialogFont_win32.h"
#include "ui/DialogIds.h"
#include "ui/MessageBox_win32.h"
#include "ui/PeriodInput.h"
#include "ui/UiTexts.h"

namespace {

// Carries the dialog's screen rectangle into the enumeration callback.
struct LayoutPass {
    RECT window;
};

// Enables a child only when its whole screen rectangle lies within the dialog's rectangle. Both
// rectangles come from GetWindowRect in screen coordinates, so they compare directly. Returning
// TRUE keeps the enumeration going over all children.
BOOL CALLBACK EnableIfInside(HWND child, LPARAM param)
{
    const RECT& window = reinterpret_cast<LayoutPass*>(param)->window;
    RECT rect;
    GetWindowRect(child, &rect);
    const bool inside = rect.left >= window.left && rect.top >= window.top && rect.right <= window.right &&
                        rect.bottom <= window.bottom;
    EnableWindow(child, inside);
    return TRUE;
}

}  // namespace

CRapOkres::CRapOkres(bool bothModes, HWND parent) : CDllDialog(IDD_PERIOD, parent), m_bothModes(bothModes) {}

void CRapOkres::GetDates(DateTime* first, DateTime* last) const
{
    *first = m_choice.first;
    *last = m_choice.last;
}

void CRapOkres::GetNumbers(int32_t* first, int32_t* last) const
{
    *first = m_choice.firstNumber;
    *last = m_choice.lastNumber;
}

bool CRapOkres::OnInitDialog()
{
    ApplyDialogFont(m_hWnd);
    SetCancelText();
    Layout();
    CenterWindow();
    const CString today = FormatReportDate(FromTimeValue(TheClock().Now()));
    SetDlgItemText(IDC_DATE_FROM, today);
    SetDlgItemText(IDC_DATE_TO, today);
    SetDlgItemText(IDC_NUMBER_FROM, std::to_string(m_choice.firstNumber));
    SetDlgItemText(IDC_NUMBER_TO, std::to_string(m_choice.lastNumber));
    SetMode(true);
    return true;
}

void CRapOkres::Layout()
{
    if (!m_bothModes) {
        RECT window, group;
        GetWindowRect(m_hWnd, &window);
        GetWindowRect(GetDlgItem(IDC_NUMBERS_GROUP), &group);
        // Keeps the width and cuts the height at the numbers group's top edge. For example, a
        // window whose top is at 100, with the group's top at 260, becomes 160 pixels tall.
        SetWindowPos(m_hWnd, nullptr, 0, 0, window.right - window.left, group.top - window.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ShowWindow(GetDlgItem(IDC_BY_DATES), SW_HIDE);
    }
    // This pass runs in both forms, so in the full form every child inside the window is enabled
    // before SetMode disables one pair.
    LayoutPass pass;
    GetWindowRect(m_hWnd, &pass.window);
    EnumChildWindows(m_hWnd, EnableIfInside, reinterpret_cast<LPARAM>(&pass));
}

void CRapOkres::SetMode(bool byDates)
{
    m_byDates = byDates;
    CheckDlgButton(m_hWnd, IDC_BY_DATES, byDates ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(m_hWnd, IDC_BY_NUMBERS, byDates ? BST_UNCHECKED : BST_CHECKED);
    if (!m_bothModes)
        return;  // the numbers lie outside the window and stay disabled
    EnableWindow(GetDlgItem(IDC_DATE_FROM), byDates);
    EnableWindow(GetDlgItem(IDC_DATE_TO), byDates);
    EnableWindow(GetDlgItem(IDC_NUMBER_FROM), !byDates);
    EnableWindow(GetDlgItem(IDC_NUMBER_TO), !byDates);
}

bool CRapOkres::OnCommand(int id, int code)
{
    if ((id == IDC_BY_DATES || id == IDC_BY_NUMBERS) && code == BN_CLICKED) {
        SetMode(id == IDC_BY_DATES);
        return true;
    }
    return CDllDialog::OnCommand(id, code);
}

void CRapOkres::OnOK()
{
    PeriodFields fields;
    fields.byDates = m_byDates;
    fields.fromDate = GetDlgItemText(IDC_DATE_FROM);
    fields.toDate = GetDlgItemText(IDC_DATE_TO);
    fields.firstNumber = GetDlgItemText(IDC_NUMBER_FROM);
    fields.lastNumber = GetDlgItemText(IDC_NUMBER_TO);
    const PeriodProblem problem = ReadPeriod(fields, &m_choice);
    // On a problem the dialog stays open and keeps the typed text.
    if (problem != PeriodProblem::kNone) {
        ModuleMessageBox(m_hWnd, PeriodProblemText(problem), kAppName, MB_OK);
        return;
    }
    EndDialog(IDOK);
}
