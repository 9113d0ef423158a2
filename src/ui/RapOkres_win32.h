#pragma once
// The periodic-report dialog: a range of dates, or (in the both-modes form) of receipt
// numbers. It stays open until what was typed makes a valid range.
#include "core/UserInteraction.h"
#include "ui/DllDialog_win32.h"

class CRapOkres : public CDllDialog {
public:
    CRapOkres(bool bothModes, HWND parent);

    // After OK: the dates-mode flag says which pair to use.
    bool DatesMode() const { return m_choice.byDates; }
    void GetDates(DateTime* first, DateTime* last) const;
    void GetNumbers(int32_t* first, int32_t* last) const;
    const PeriodChoice& Choice() const { return m_choice; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void OnOK() override;

private:
    // The dates-only form ends at the top of the numbers group; children left outside
    // the window are disabled, the others enabled.
    void Layout();
    void SetMode(bool byDates);

    bool m_bothModes;
    bool m_byDates = true;
    PeriodChoice m_choice;
};
