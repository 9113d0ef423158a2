#include "ui/TimeChangeDlg_win32.h"

#include <commctrl.h>

#include "ui/DialogFont_win32.h"
#include "ui/DialogIds.h"

CTimeChangeDlg::CTimeChangeDlg(const DateTime& printerTime, int32_t maxShift, int32_t minShift, HWND parent)
    : CDllDialog(IDD_CLOCK_CHANGE, parent), m_shift(printerTime, maxShift, minShift)
{
    // The spin control's class; registered here rather than while the module loads.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);
}

bool CTimeChangeDlg::OnInitDialog()
{
    ApplyDialogFont(m_hWnd);
    SetCancelText();
    CenterWindow();
    HWND spin = GetDlgItem(IDC_CLOCK_SPIN);
    SendMessageW(spin, UDM_SETRANGE32, static_cast<WPARAM>(m_shift.MinShift()),
                 static_cast<LPARAM>(m_shift.MaxShift()));
    SendMessageW(spin, UDM_SETPOS32, 0, 0);
    // One minute a step, however long the arrow is held.
    UDACCEL oneMinute{0, 1};
    SendMessageW(spin, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&oneMinute));
    ShowTime();
    return true;
}

bool CTimeChangeDlg::OnMessage(UINT message, WPARAM, LPARAM lParam, INT_PTR* result)
{
    if (message != WM_NOTIFY)
        return false;
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->idFrom != IDC_CLOCK_SPIN || header->code != UDN_DELTAPOS)
        return false;
    const NMUPDOWN* change = reinterpret_cast<const NMUPDOWN*>(lParam);
    if (change->iDelta != 0)
        m_shift.Step(change->iDelta > 0 ? 1 : -1);
    ShowTime();
    // The shift is the position; the control follows it rather than moving on its own.
    SendMessageW(header->hwndFrom, UDM_SETPOS32, 0, static_cast<LPARAM>(m_shift.Position()));
    *result = Answer(TRUE);
    return true;
}

void CTimeChangeDlg::ShowTime() { SetDlgItemText(IDC_CLOCK_TIME, m_shift.Text()); }
