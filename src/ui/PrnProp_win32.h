#pragma once
// The setup sheet on the common controls' property sheet. Pages may come and go while
// it runs (the driver's pages change with the model); they post the private messages
// 2024-2037, which the sheet turns into its observer's notifications.
#include <windows.h>

#include <vector>

#include "config/SetupDialog.h"
#include "core/Observer.h"

class CSheetPage;

class CPrnProp : public ISetupSheet {
public:
    CPrnProp(const CString& caption, HWND parent, CObserver* observer);
    ~CPrnProp() override;

    WindowHandle GetWindow() override { return m_hWnd; }
    void EnableWindow(bool enable) override;
    bool DoModal() override;
    void ActivateFirstPage() override;
    void AddPage(CPropertyPage* page) override;
    void RemovePage(CPropertyPage* page) override;

private:
    static int CALLBACK SheetCallback(HWND window, UINT message, LPARAM lParam);
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR self);
    void OnInitialized(HWND window);
    bool OnPrivateMessage(UINT message);
    void ApplyThenNotify();

    std::wstring m_caption;
    HWND m_parent;
    HWND m_hWnd = nullptr;
    bool m_shown = false;
    std::vector<CSheetPage*> m_pages;
    CObserverSubject m_observers;
};
