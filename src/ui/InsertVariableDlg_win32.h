#pragma once
// "Wstaw zmienną": one of the host's variable names, for a header or footer line.
#include "ui/DllDialog_win32.h"

class CInsertVariableDlg : public CDllDialog {
public:
    CInsertVariableDlg(HWND parent, const CStringList& names);
    // The chosen name, after IDOK.
    const CString& GetName() const { return m_name; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;

private:
    const CStringList& m_names;
    CString m_name;
};

// "Dodaj nową drukarkę fiskalną": the name of a new configuration, never empty.
class CAddNewUserNameDlg : public CDllDialog {
public:
    explicit CAddNewUserNameDlg(HWND parent);
    const CString& GetName() const { return m_name; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    CString m_name;
};
