#pragma once
// A page of the setup sheet on the module's dialog base: the sheet asks it for its
// handle, it tells the sheet when the user changed something, posts the private
// messages that become notifications, and writes its values when the sheet applies.
#include "ui/DllDialog_win32.h"

class CSheetPage : public CDllDialog {
public:
    // helpName names the page's help file (ASCII, no extension).
    CSheetPage(int templateId, const char* helpName);

    // A new handle for the sheet, which owns it from then on.
    HPROPSHEETPAGE CreateHandle();
    HPROPSHEETPAGE GetHandle() const { return m_handle; }
    const char* GetHelpName() const { return m_helpName; }

protected:
    // Writes the controls into the record: OK, Apply, or a "Wyślij" that applies first.
    virtual void OnApply() {}
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result) override;

    // Makes the sheet's Apply button available.
    void MarkModified();
    void PostToSheet(UINT message);
    void ShowItem(int id, bool show);
    void EnableItem(int id, bool enable);
    bool IsChecked(int id) const;
    void Check(int id, bool checked);

private:
    HPROPSHEETPAGE m_handle = nullptr;
    const char* m_helpName;
};
