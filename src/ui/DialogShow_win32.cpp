#include "ui/DialogShow_win32.h"

#include "platform/ModuleHandle_win32.h"
#include "platform/ModuleStrings.h"
#include "ui/DialogFont_win32.h"

CDialogShow::CDialogShow(HWND owner) : CDllDialog(IDD_BUSY, owner)
{
    // Shared icons of the module: loaded once by the system, never destroyed by us.
    for (int i = 0; i < IDI_BUSY_COUNT; ++i)
        m_icons[i] = LoadIconW(ThisModuleHandle(), MAKEINTRESOURCEW(IDI_BUSY_FIRST + i));
}

CDialogShow::~CDialogShow() { DestroyWindow(); }

void CDialogShow::SetText(int32_t textId)
{
    if (!m_hWnd)
        return;
    SetDlgItemText(IDC_BUSY_TEXT, ModuleString(textId));
    SetDlgItemText(IDC_BUSY_DETAIL, CString());
    CenterWindow();
    ShowWindow(m_hWnd, SW_SHOW);
    // The caller goes on talking to the printer at once: paint the text now.
    UpdateWindow(m_hWnd);
}

bool CDialogShow::OnInitDialog()
{
    ApplyDialogFont(m_hWnd);
    SetTimer(m_hWnd, kTimerId, kTimerPeriodMs, nullptr);
    return true;
}

bool CDialogShow::OnMessage(UINT message, WPARAM wParam, LPARAM, INT_PTR* result)
{
    switch (message) {
    case WM_TIMER:
        if (wParam != kTimerId)
            return false;
        DrawNextIcon();
        *result = TRUE;
        return true;
    case WM_NCHITTEST:
        // Every point is the caption, so the window drags from anywhere.
        *result = Answer(HTCAPTION);
        return true;
    case WM_DESTROY:
        KillTimer(m_hWnd, kTimerId);
        return false;
    default:
        return false;
    }
}

void CDialogShow::DrawNextIcon()
{
    HWND animation = GetDlgItem(IDC_BUSY_ANIMATION);
    if (animation && m_icons[m_nextIcon]) {
        HDC dc = GetDC(animation);
        DrawIcon(dc, 0, 0, m_icons[m_nextIcon]);
        ReleaseDC(animation, dc);
    }
    m_nextIcon = (m_nextIcon + 1) % IDI_BUSY_COUNT;
}
