/*
 * Wraps a dialog template from this module's resources in an object whose virtual hooks receive
 * the window's messages. DoModal, Create and CreatePageHandle all pass the object's address as the
 * creation parameter. DialogProc, reached through PageProc for pages, stores that address in
 * DWLP_USER at WM_INITDIALOG and reads it back for every later message, so m_hWnd is valid from
 * OnInitDialog until WM_NCDESTROY. Dispatch sends WM_INITDIALOG and WM_COMMAND to their own hooks
 * and all other messages to OnMessage. Texts are converted between Windows-1250 and UTF-16
 * whenever they pass to or from a control.
 */
#include "ui/DllDialog_win32.h"

#include <algorithm>
#include <string>

#include "platform/ModuleHandle_win32.h"
#include "ui/UiTexts.h"
#include "ui/WideText_win32.h"

CDllDialog::CDllDialog(int templateId, HWND parent) : m_templateId(templateId), m_parent(parent) {}

CDllDialog::~CDllDialog()
{
    // A modeless window must not outlive its object: its procedure would reach freed memory.
    DestroyWindow();
}

INT_PTR CDllDialog::DoModal()
{
    // DialogBoxParamW runs its own message loop and returns only after EndDialog, giving back the
    // value passed to EndDialog.
    return DialogBoxParamW(ThisModuleHandle(), MAKEINTRESOURCEW(m_templateId), m_parent, DialogProc,
                           reinterpret_cast<LPARAM>(this));
}

bool CDllDialog::Create()
{
    return CreateDialogParamW(ThisModuleHandle(), MAKEINTRESOURCEW(m_templateId), m_parent, DialogProc,
                              reinterpret_cast<LPARAM>(this)) != nullptr;
}

void CDllDialog::DestroyWindow()
{
    if (m_hWnd)
        ::DestroyWindow(m_hWnd);
}

HPROPSHEETPAGE CDllDialog::CreatePageHandle(DWORD flags)
{
    PROPSHEETPAGEW page{};
    page.dwSize = sizeof page;
    page.dwFlags = flags;
    page.hInstance = ThisModuleHandle();
    page.pszTemplate = MAKEINTRESOURCEW(m_templateId);
    page.pfnDlgProc = PageProc;
    page.lParam = reinterpret_cast<LPARAM>(this);
    return CreatePropertySheetPageW(&page);
}

void CDllDialog::SetDlgItemText(int id, const CString& text)
{
    ::SetDlgItemTextW(m_hWnd, id, WideFromCp1250(text).c_str());
}

CString CDllDialog::GetDlgItemText(int id) const
{
    HWND item = GetDlgItem(id);
    // A missing control counts as an empty text, so an unknown id gives an empty string instead of
    // an error.
    const int length = item ? GetWindowTextLengthW(item) : 0;
    if (length <= 0)
        return CString();
    // One extra character makes room for the terminator GetWindowTextW writes. The string is then
    // cut to the characters actually copied, which is 0 when the call fails.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(item, &text[0], length + 1);
    text.resize(static_cast<size_t>(got > 0 ? got : 0));
    return Cp1250FromWide(text);
}

bool CDllDialog::OnCommand(int id, int)
{
    if (id == IDOK) {
        OnOK();
        return true;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return true;
    }
    return false;
}

bool CDllDialog::OnMessage(UINT, WPARAM, LPARAM, INT_PTR*) { return false; }

void CDllDialog::EndDialog(int result) { ::EndDialog(m_hWnd, result); }

void CDllDialog::CenterWindow() { CenterOverOwner(m_hWnd); }

void CenterOverOwner(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    RECT area = monitor.rcWork;
    HWND owner = GetWindow(window, GW_OWNER);
    // A hidden or minimized owner has no useful rectangle, so the work area of the nearest monitor
    // is used instead.
    if (owner && IsWindowVisible(owner) && !IsIconic(owner))
        GetWindowRect(owner, &area);
    const LONG width = rect.right - rect.left, height = rect.bottom - rect.top;
    LONG left = area.left + (area.right - area.left - width) / 2;
    LONG top = area.top + (area.bottom - area.top - height) / 2;
    const RECT& work = monitor.rcWork;
    // The clamp keeps the whole window inside the work area. For example, with a work area of
    // 0-1920, an owner at left -50 and 400 wide, and a window 600 wide, left = -50 + (400-600)/2 =
    // -150, which is clamped to 0.
    left = std::max(work.left, std::min(left, work.right - width));
    top = std::max(work.top, std::min(top, work.bottom - height));
    SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDllDialog::SetCancelText() { SetDlgItemText(IDCANCEL, kCancelText); }

INT_PTR CDllDialog::Answer(LRESULT value)
{
    // The dialog procedure's return value only says the message was handled, so a real result,
    // such as a notification's answer, must be stored in DWLP_MSGRESULT.
    SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, value);
    return TRUE;
}

INT_PTR CALLBACK CDllDialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CDllDialog* dialog = nullptr;
    if (message == WM_INITDIALOG) {
        dialog = reinterpret_cast<CDllDialog*>(lParam);
        dialog->m_hWnd = window;
        SetWindowLongPtrW(window, DWLP_USER, lParam);
    } else {
        dialog = reinterpret_cast<CDllDialog*>(GetWindowLongPtrW(window, DWLP_USER));
    }
    if (!dialog)
        return FALSE;  // messages before WM_INITDIALOG
    const INT_PTR result = dialog->Dispatch(message, wParam, lParam);
    // After WM_NCDESTROY the handle is dead. Clearing DWLP_USER and m_hWnd keeps later calls away
    // from it, and makes the destructor's DestroyWindow do nothing.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, DWLP_USER, 0);
        dialog->m_hWnd = nullptr;
    }
    return result;
}

INT_PTR CALLBACK CDllDialog::PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
        lParam = reinterpret_cast<const PROPSHEETPAGEW*>(lParam)->lParam;
    return DialogProc(window, message, wParam, lParam);
}

INT_PTR CDllDialog::Dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog() ? TRUE : FALSE;
    case WM_COMMAND:
        return OnCommand(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    default:
        break;
    }
    // Unhandled messages answer FALSE, so the dialog manager applies its default processing.
    INT_PTR result = FALSE;
    return OnMessage(message, wParam, lParam, &result) ? result : FALSE;
}
