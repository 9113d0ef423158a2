/*
 * Declares the Windows versions of two portable interfaces. Win32SetupUi makes the sheet and the
 * general page and asks its questions. Win32PageFactory builds each driver page from a model's
 * capabilities and, for most pages, from its parameter record.
 */
#pragma once
// The setup sheet's windows for the configuration list and the parameter sets.
#include "config/PageFactory.h"
#include "config/SetupDialog.h"

class Win32SetupUi : public ISetupUi {
public:
    // The returned sheet belongs to the caller, and observer gets the notifications the sheet
    // derives from its pages' private messages.
    std::unique_ptr<ISetupSheet> CreateSheet(const CString& caption, WindowHandle parent,
                                             CObserver* observer) override;
    std::unique_ptr<IGeneralPage> CreateGeneralPage() override;
    bool AskNewName(WindowHandle owner, CString& name) override;
    void ShowMessage(WindowHandle owner, const CString& text, const CString& caption) override;
    bool AskYesNo(WindowHandle owner, const CString& text, const CString& caption) override;
};

class Win32PageFactory : public IPageFactory {
public:
    std::unique_ptr<CPropertyPage> CreateFunctionsPage(const ModelCaps& caps) override;
    std::unique_ptr<CPropertyPage> CreateFunctions2Page(const ModelCaps& caps) override;
    // The cash-desk and port pages return CValuePage, so their combo text can be set, listed and
    // read.
    std::unique_ptr<CValuePage> CreateCashDeskPage(ParamRecord& record, const ModelCaps& caps) override;
    std::unique_ptr<CPropertyPage> CreateHeaderPage(ParamRecord& record, const ModelCaps& caps) override;
    std::unique_ptr<CPropertyPage> CreateFooterPage(ParamRecord& record, const ModelCaps& caps) override;
    std::unique_ptr<CPropertyPage> CreateElzabFooterPage(ParamRecord& record, const ModelCaps& caps) override;
    std::unique_ptr<CValuePage> CreatePortPage(ParamRecord& record, const ModelCaps& caps) override;
};
