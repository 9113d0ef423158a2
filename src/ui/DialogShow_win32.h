#pragma once
// The progress window: a small modeless window with a turning icon and the operation's
// text, which the user can drag but not close.
#include "core/BusyScope.h"
#include "ui/DialogIds.h"
#include "ui/DllDialog_win32.h"

class CDialogShow : public CDllDialog, public IBusyWindow {
public:
    explicit CDialogShow(HWND owner);
    ~CDialogShow() override;

    // Main text = the module string textId, detail text emptied; centred and shown.
    void SetText(int32_t textId) override;

    static constexpr UINT_PTR kTimerId = 1;
    static constexpr UINT kTimerPeriodMs = 500;

protected:
    bool OnInitDialog() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result) override;
    // Escape and Alt+F4 change nothing; the hidden "Przerwij" offers no interruption.
    void OnCancel() override {}
    void OnOK() override {}

private:
    void DrawNextIcon();

    HICON m_icons[IDI_BUSY_COUNT] = {};
    int m_nextIcon = 0;
};
