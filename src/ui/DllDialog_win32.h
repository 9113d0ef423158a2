#pragma once
// Base of the module's dialogs: the template comes from this module's resources, modal
// or modeless; texts go in and out as Windows-1250 bytes. Derived dialogs handle what
// they need through the virtual hooks.
#include <windows.h>
#include <prsht.h>

#include "core/Types.h"

class CDllDialog {
public:
    CDllDialog(int templateId, HWND parent);
    // Destroys a modeless window still open. A derived dialog that handles WM_DESTROY
    // destroys its window in its own destructor, while its hooks still exist.
    virtual ~CDllDialog();
    CDllDialog(const CDllDialog&) = delete;
    CDllDialog& operator=(const CDllDialog&) = delete;

    // Modal: IDOK, IDCANCEL, or -1 when the dialog could not be created.
    INT_PTR DoModal();
    // Modeless, hidden until shown; false when the window could not be created.
    bool Create();
    void DestroyWindow();
    // A property page on the same template and hooks, for a sheet to show; the page's
    // window is made when the sheet first shows it.
    HPROPSHEETPAGE CreatePageHandle(DWORD flags);

    HWND GetSafeHwnd() const { return m_hWnd; }
    HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }
    void SetDlgItemText(int id, const CString& text);
    CString GetDlgItemText(int id) const;

protected:
    // After the controls exist; true lets the system set the focus.
    virtual bool OnInitDialog() { return true; }
    // A command from a control or a menu; true when handled. The default sends IDOK and
    // IDCANCEL to OnOK and OnCancel.
    virtual bool OnCommand(int id, int code);
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    // Any other message: true when handled, with *result the dialog procedure's answer
    // (see Answer for messages whose result goes through DWLP_MSGRESULT).
    virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result);

    // Closes a modal dialog with result.
    void EndDialog(int result);
    // Over the owner when it is visible, otherwise in the middle of the work area; the
    // window is kept inside the work area.
    void CenterWindow();
    // The "&Anuluj" text of the Cancel button.
    void SetCancelText();
    // Stores a message's result for the dialog manager and tells it so.
    INT_PTR Answer(LRESULT value);

    HWND m_hWnd = nullptr;

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // A page's WM_INITDIALOG carries its PROPSHEETPAGE, whose lParam is the object.
    static INT_PTR CALLBACK PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

    int m_templateId;
    HWND m_parent;
};

// Over the owner when it is visible, otherwise in the middle of the work area; the window
// is kept inside the work area.
void CenterOverOwner(HWND window);
