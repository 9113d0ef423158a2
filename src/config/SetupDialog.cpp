#include "config/SetupDialog.h"

namespace {

// Without a user interface the dialog cannot open and every question gets Cancel or No.
class NoSetupUi : public ISetupUi {
public:
    std::unique_ptr<ISetupSheet> CreateSheet(const CString&, WindowHandle, CObserver*) override { return nullptr; }
    std::unique_ptr<IGeneralPage> CreateGeneralPage() override { return nullptr; }
    bool AskNewName(WindowHandle, CString&) override { return false; }
    void ShowMessage(WindowHandle, const CString&, const CString&) override {}
    bool AskYesNo(WindowHandle, const CString&, const CString&) override { return false; }
};

NoSetupUi g_noUi;
ISetupUi* g_ui = &g_noUi;

}  // namespace

ISetupUi& TheSetupUi() { return *g_ui; }

void SetSetupUi(ISetupUi* ui) { g_ui = ui ? ui : &g_noUi; }
