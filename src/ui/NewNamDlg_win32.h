#pragma once
// The name-shortening question: the printer takes shorter names than the host gave, and
// the user accepts the shortened one ("&Tak") or keeps the old ("&Nie").
#include "ui/DllDialog_win32.h"

class CNewNamDlg : public CDllDialog {
public:
    CNewNamDlg(const CString& newName, const CString& oldName, HWND parent);

protected:
    bool OnInitDialog() override;

private:
    CString m_newName;
    CString m_oldName;
};
