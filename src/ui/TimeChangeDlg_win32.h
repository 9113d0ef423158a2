#pragma once
// The clock-change dialog: the printer's time moved minute by minute with a spin control,
// within the driver's limits.
#include "ui/ClockShift.h"
#include "ui/DllDialog_win32.h"

class CTimeChangeDlg : public CDllDialog {
public:
    // maxShift and minShift: minutes relative to printerTime (e.g. 30 and -30).
    CTimeChangeDlg(const DateTime& printerTime, int32_t maxShift, int32_t minShift, HWND parent);

    // After OK: the shown hour and minute on 1 January 1980, normalised.
    DateTime GetNewTime() const { return m_shift.NewTime(); }

protected:
    bool OnInitDialog() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result) override;

private:
    void ShowTime();

    CClockShift m_shift;
};
