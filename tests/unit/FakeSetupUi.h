/*
 * Fakes the setup dialog's user interface. FakeSetupUi creates a FakeSetupSheet and a
 * FakeGeneralPage, and both write their state into objects the UI owns: the page's
 * GeneralPageState and the shared SetupLog. DoModal on the sheet logs "modal", runs the test's
 * script with the UI, then logs "closed", so everything the script does falls between those two
 * entries. The script sends notification codes to the observer that the code under test passed to
 * CreateSheet. Answers to new-name and yes/no questions come from values the test set in advance.
 */
#pragma once
// The setup dialog without windows. The sheet "runs modally" by calling the test's
// script, which plays the user: it changes what the general page shows and sends the
// sheet's notification codes. Everything the user would see is kept in the UI object,
// which outlives the sheet and the page.
#include <deque>
#include <functional>

#include "FakeSetupPages.h"
#include "config/SetupDialog.h"
#include "core/TextUtil.h"

// A fixed, non-null handle that the sheet reports, so tests can pick it out from the owners of
// other windows.
const WindowHandle kSheetWindow = reinterpret_cast<WindowHandle>(0x5EE7);

struct GeneralPageState {
    CStringList names;
    CString currentName;
    CString modelName;
    CStringList models;
    // Counts SetModified calls instead of holding a flag, so a test can tell how many times the
    // page was marked.
    int modified = 0;
};

class FakeGeneralPage : public IGeneralPage, public PageTag {
public:
    FakeGeneralPage(GeneralPageState& state, SetupLog& log) : PageTag("general", log), m_state(state) {}
    bool SelectCurrentName() override
    {
        log.Add("select name " + m_state.currentName);
        return true;
    }
    void SetCurrentName(const CString& name) override { m_state.currentName = name; }
    CString GetCurrentName() override { return m_state.currentName; }
    void SetNameList(const CStringList& names) override { m_state.names = names; }
    void AddName(const CString& name) override { m_state.names.push_back(name); }
    // Removes every name that matches without letter case, and clears the current name even when
    // nothing matched. An empty name does neither.
    void RemoveName(const CString& name) override
    {
        if (name.empty())
            return;
        m_state.names.remove_if([&](const CString& n) { return EqualsIgnoreCase(n, name); });
        m_state.currentName.clear();
    }
    bool SelectModel() override
    {
        log.Add("select model " + m_state.modelName);
        return true;
    }
    void SetModelName(const CString& model) override { m_state.modelName = model; }
    CString GetChosenModel() override { return m_state.modelName; }
    void SetModelList(const CStringList& models) override { m_state.models = models; }
    void SetModified() override { ++m_state.modified; }

private:
    GeneralPageState& m_state;
};

class FakeSetupUi;

class FakeSetupSheet : public FakeSheetOf<ISetupSheet> {
public:
    FakeSetupSheet(FakeSetupUi& ui, SetupLog& log) : FakeSheetOf<ISetupSheet>(log), m_ui(ui) {}
    // Logs its own destruction, so tests can check whether the sheet went before or after its
    // pages.
    ~FakeSetupSheet() override { m_log.Add("destroy sheet"); }
    WindowHandle GetWindow() override { return kSheetWindow; }
    void EnableWindow(bool enable) override { m_log.Add(enable ? "enable sheet" : "disable sheet"); }
    bool DoModal() override;

private:
    FakeSetupUi& m_ui;
};

class FakeSetupUi : public ISetupUi {
public:
    struct Message {
        WindowHandle owner;
        CString text, caption;
        bool question;
    };

    explicit FakeSetupUi(SetupLog& log) : m_log(log) {}

    // Runs while the sheet is shown.
    std::function<void(FakeSetupUi&)> script;
    GeneralPageState page;
    std::deque<CString> newNames;  // answers of the new-name dialog; none left: Cancel
    bool answerYes = true;
    std::vector<Message> messages;
    CString caption;
    WindowHandle parent = nullptr;
    // CreateSheet sets this and Send dereferences it, so Send works only after a sheet was
    // created, as it has been by the time the script runs.
    CObserver* observer = nullptr;

    void Send(int32_t code) { observer->Notify(code); }
    // The user picks a configuration name on the general page.
    void ChooseName(const CString& name)
    {
        // The state changes before the notification, so an observer reading GetCurrentName already
        // sees the new name.
        page.currentName = name;
        Send(10);
    }
    void ChooseModel(const CString& model)
    {
        page.modelName = model;
        Send(0);
    }

    std::unique_ptr<ISetupSheet> CreateSheet(const CString& sheetCaption, WindowHandle sheetParent,
                                             CObserver* sheetObserver) override
    {
        caption = sheetCaption;
        parent = sheetParent;
        observer = sheetObserver;
        return std::make_unique<FakeSetupSheet>(*this, m_log);
    }
    std::unique_ptr<IGeneralPage> CreateGeneralPage() override
    {
        // The shared state is reset each time a page is created, so a second dialog starts with
        // empty lists. The page refers to this member, which outlives it.
        page = GeneralPageState();
        return std::make_unique<FakeGeneralPage>(page, m_log);
    }
    bool AskNewName(WindowHandle, CString& name) override
    {
        // An empty queue answers as Cancel and leaves name untouched.
        if (newNames.empty())
            return false;
        name = newNames.front();
        newNames.pop_front();
        return true;
    }
    void ShowMessage(WindowHandle owner, const CString& text, const CString& boxCaption) override
    {
        messages.push_back({owner, text, boxCaption, false});
    }
    bool AskYesNo(WindowHandle owner, const CString& text, const CString& boxCaption) override
    {
        messages.push_back({owner, text, boxCaption, true});
        // Every question gets the same answer. Questions and plain messages go into one list in
        // order, told apart by the question flag.
        return answerYes;
    }

private:
    SetupLog& m_log;
};

// Defined after FakeSetupUi because calling the script needs the complete type. It reports true
// whatever the script did.
inline bool FakeSetupSheet::DoModal()
{
    m_log.Add("modal");
    if (m_ui.script)
        m_ui.script(m_ui);
    m_log.Add("closed");
    return true;
}
