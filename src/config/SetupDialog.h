#pragma once
// What the configuration list needs of the setup dialog: the sheet it runs, its general
// page ("Ogólne") and the questions it puts to the user. The Windows user interface
// installs the real ones; without it there is no dialog and every question is declined.
#include <memory>

#include "core/Observer.h"
#include "core/SetupSheet.h"
#include "core/Types.h"

class ISetupSheet : public CPropertySheet {
public:
    // The sheet's window, owner of message boxes and of the driver's dialogs; valid while
    // the sheet runs (it may be null before).
    virtual WindowHandle GetWindow() = 0;
    virtual void EnableWindow(bool enable) = 0;
    // Shows the sheet and returns when the user closes it. Meanwhile the sheet notifies
    // its observer with the setup codes. False when the sheet could not be shown (a
    // process without a display).
    virtual bool DoModal() = 0;
};

// The general page: the configuration names and the model of the chosen one.
class IGeneralPage : public CPropertyPage {
public:
    // Selects the current name in the list (the empty entry when there is none); false
    // when the list has no such name.
    virtual bool SelectCurrentName() = 0;
    virtual void SetCurrentName(const CString& name) = 0;
    // The configuration name now chosen; empty for none.
    virtual CString GetCurrentName() = 0;
    // The configuration names, in entry order.
    virtual void SetNameList(const CStringList& names) = 0;
    virtual void AddName(const CString& name) = 0;
    virtual void RemoveName(const CString& name) = 0;
    // Selects the model name in the model list; false when the list has none like it.
    virtual bool SelectModel() = 0;
    virtual void SetModelName(const CString& model) = 0;
    // The model now chosen.
    virtual CString GetChosenModel() = 0;
    // Every model the registry knows, in its order.
    virtual void SetModelList(const CStringList& models) = 0;
    // Makes the sheet's Apply button available.
    virtual void SetModified() = 0;
};

class ISetupUi {
public:
    virtual ~ISetupUi() = default;
    // Null when there is no dialog to show.
    virtual std::unique_ptr<ISetupSheet> CreateSheet(const CString& caption, WindowHandle parent,
                                                     CObserver* observer) = 0;
    virtual std::unique_ptr<IGeneralPage> CreateGeneralPage() = 0;
    // The new-configuration-name dialog: true and the entered name on OK.
    virtual bool AskNewName(WindowHandle owner, CString& name) = 0;
    // A message box with only an OK button.
    virtual void ShowMessage(WindowHandle owner, const CString& text, const CString& caption) = 0;
    // A message box with Yes and No: true for Yes.
    virtual bool AskYesNo(WindowHandle owner, const CString& text, const CString& caption) = 0;
};

ISetupUi& TheSetupUi();
void SetSetupUi(ISetupUi* ui);  // not owned; null restores the one without a dialog
