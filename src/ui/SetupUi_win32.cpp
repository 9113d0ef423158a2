/*
 * Connects the portable setup code to its Windows windows: the sheet, the general page and the
 * driver pages. Questions are shown as module message boxes whose result gives the user's choice.
 */
#include "ui/SetupUi_win32.h"

#include "config/PrinterSetup.h"
#include "ui/AvailPrnPage_win32.h"
#include "ui/InsertVariableDlg_win32.h"
#include "ui/LinePages_win32.h"
#include "ui/MessageBox_win32.h"
#include "ui/PrnProp_win32.h"
#include "ui/SetupPages_win32.h"

namespace {
// Turns the portable handle back into an HWND.
HWND Window(WindowHandle handle) { return static_cast<HWND>(handle); }
}  // namespace

std::unique_ptr<ISetupSheet> Win32SetupUi::CreateSheet(const CString& caption, WindowHandle parent,
                                                       CObserver* observer)
{
    return std::make_unique<CPrnProp>(caption, Window(parent), observer);
}

std::unique_ptr<IGeneralPage> Win32SetupUi::CreateGeneralPage() { return std::make_unique<CAvailPrnPage>(); }

bool Win32SetupUi::AskNewName(WindowHandle owner, CString& name)
{
    CAddNewUserNameDlg dialog(Window(owner));
    // On Cancel, name keeps whatever the caller put in.
    if (dialog.DoModal() != IDOK)
        return false;
    name = dialog.GetName();
    return true;
}

void Win32SetupUi::ShowMessage(WindowHandle owner, const CString& text, const CString& caption)
{
    ModuleMessageBox(Window(owner), text, caption, MB_OK);
}

bool Win32SetupUi::AskYesNo(WindowHandle owner, const CString& text, const CString& caption)
{
    // Any answer but Yes counts as No.
    return ModuleMessageBox(Window(owner), text, caption, MB_YESNO) == IDYES;
}

std::unique_ptr<CPropertyPage> Win32PageFactory::CreateFunctionsPage(const ModelCaps& caps)
{
    // The Functions page is the reports button page; the Functions2 page is the drawer and clock
    // page.
    return MakeReportsPage(caps);
}

std::unique_ptr<CPropertyPage> Win32PageFactory::CreateFunctions2Page(const ModelCaps& caps)
{
    return MakeFunctionsPage(caps);
}

std::unique_ptr<CValuePage> Win32PageFactory::CreateCashDeskPage(ParamRecord& record, const ModelCaps& caps)
{
    // The margin option is read once, when the page is built, so a later change does not reach a
    // page that already exists.
    return std::make_unique<CCashDesk>(record, caps, ThePrinterSetup().GetMarginVatOption() != 0);
}

std::unique_ptr<CPropertyPage> Win32PageFactory::CreateHeaderPage(ParamRecord& record, const ModelCaps& caps)
{
    return MakeHeaderPage(record, caps);
}

std::unique_ptr<CPropertyPage> Win32PageFactory::CreateFooterPage(ParamRecord& record, const ModelCaps& caps)
{
    return MakeFooterPage(record, caps);
}

std::unique_ptr<CPropertyPage> Win32PageFactory::CreateElzabFooterPage(ParamRecord& record, const ModelCaps& caps)
{
    return MakeElzabFooterPage(record, caps);
}

std::unique_ptr<CValuePage> Win32PageFactory::CreatePortPage(ParamRecord& record, const ModelCaps& caps)
{
    // The port page is a CValuePage, so its selected port travels through SetValue and GetValue.
    return std::make_unique<CPortPage>(record, caps);
}
