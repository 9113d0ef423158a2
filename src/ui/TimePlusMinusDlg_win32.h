#pragma once
// The one-hour dialog: move the printer's clock one hour forward or back.
#include "core/UserInteraction.h"
#include "ui/DllDialog_win32.h"

class CTimePlusMinusDlg : public CDllDialog {
public:
    explicit CTimePlusMinusDlg(HWND parent);

    // After OK: kOneHourForward ("+ 1 godz.") or kOneHourBack (" - 1 godz.").
    int32_t GetChoice() const { return m_choice; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    int32_t m_choice = kOneHourForward;
};
