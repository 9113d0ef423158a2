#pragma once
// "Ogólne": the configuration names (the empty entry, for none, always last) and the
// model of the chosen one. The lists are kept here too, so the configuration list can
// fill the page before its window exists.
#include "config/SetupDialog.h"
#include "ui/DialogIds.h"
#include "ui/SheetPage_win32.h"

class CAvailPrnPage : public IGeneralPage, public CSheetPage {
public:
    CAvailPrnPage();

    bool SelectCurrentName() override;
    void SetCurrentName(const CString& name) override { m_currentName = name; }
    CString GetCurrentName() override { return m_currentName; }
    void SetNameList(const CStringList& names) override;
    void AddName(const CString& name) override;
    void RemoveName(const CString& name) override;
    bool SelectModel() override;
    void SetModelName(const CString& model) override { m_modelName = model; }
    CString GetChosenModel() override { return m_modelName; }
    void SetModelList(const CStringList& models) override { m_models = models; }
    void SetModified() override { MarkModified(); }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;

private:
    void UpdateEnabling();
    HWND Names() const { return GetDlgItem(IDC_NAME_LIST); }
    HWND Models() const { return GetDlgItem(IDC_MODEL_LIST); }

    CString m_currentName;
    CStringList m_names;  // the empty entry last
    CString m_modelName;
    CStringList m_models;
};
