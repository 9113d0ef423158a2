// What the configuration list does for the notifications of the open setup sheet.
#include "config/PrinterEntries.h"
#include "config/PrinterSetup.h"
#include "core/MessageIds.h"
#include "core/PrinterError.h"
#include "core/Texts.h"

namespace {

// The user cannot start a second action while the first one runs.
class SheetDisabled {
public:
    // While the object lives the sheet is disabled; the destructor re-enables it on every way out
    // of the scope, an exception included.
    explicit SheetDisabled(ISetupSheet& sheet) : m_sheet(sheet) { m_sheet.EnableWindow(false); }
    ~SheetDisabled() { m_sheet.EnableWindow(true); }
    SheetDisabled(const SheetDisabled&) = delete;
    SheetDisabled& operator=(const SheetDisabled&) = delete;

private:
    ISetupSheet& m_sheet;
};

// Pairs a setup notification code with the driver call it triggers; run returns the driver's
// result, which is compared with kResultOk.
struct DriverOperation {
    int32_t code;
    int32_t (*run)(IAbstractPrinter& driver);
};

const DriverOperation kDriverOperations[] = {
    {kSetupGoodsBaseReport, [](IAbstractPrinter& p) { return p.PrintGoodsBaseReport(); }},
    {kSetupSummaryReport, [](IAbstractPrinter& p) { return p.PrintPeriodicSummaryReport(); }},
    {kSetupDetailedReport, [](IAbstractPrinter& p) { return p.PrintPeriodicDetailedReport(); }},
    {kSetupOpenDrawer, [](IAbstractPrinter& p) { return p.OpenDrawer(1); }},
    {kSetupAdjustClock, [](IAbstractPrinter& p) { return p.AdjustClock(); }},
    {kSetupDailyReport, [](IAbstractPrinter& p) { return p.PrintDailyReport(); }},
    {kSetupServiceFunction, [](IAbstractPrinter& p) { return p.ServiceFunction(); }},
    {kSetupSendFooter, [](IAbstractPrinter& p) { return p.SendFooterLines(); }},
    {kSetupSendHeader, [](IAbstractPrinter& p) { return p.SendHeaderLines(); }},
};

// Builds the stored list value as name, comma, model, so "Shop" and "M1" give "Shop,M1".
CString EntryValue(const CString& name, const CString& model) { return name + "," + model; }

}  // namespace

void CPrinterSetup::Notify(int32_t code)
{
    if (!m_sheet || !m_generalPage)
        return;  // only the open dialog notifies
    // The sheet's window exists only while it runs: take it as the owner now.
    m_parentWindow = m_sheet->GetWindow();
    // With no driver the window is handed over later, when ReplaceDriver's InitializeDriver passes
    // m_parentWindow to the new driver.
    if (Driver())
        Driver()->SetParentWindow(m_parentWindow);
    // Declared after the owner is taken, so every branch below runs with the sheet disabled, and
    // the sheet is enabled again when Notify returns.
    SheetDisabled disabled(*m_sheet);
    switch (code) {
    case kSetupModelChosen:
        ReplaceDriver(m_generalPage->GetChosenModel());
        break;
    case kSetupApplied:
        SaveFromDialog();
        break;
    case kSetupNameChosen:
        ChooseConfiguration();
        break;
    case kSetupAdd:
        AddConfiguration();
        break;
    case kSetupRemove:
        RemoveConfiguration();
        break;
    default:
        RunDriverOperation(code);
        break;
    }
}

// Codes without an operation (6 among them) do nothing.
void CPrinterSetup::RunDriverOperation(int32_t code)
{
    for (const DriverOperation& operation : kDriverOperations) {
        // A missing driver skips the call silently; only a call that fails shows the error.
        if (operation.code == code && Driver() && operation.run(*Driver()) != kResultOk)
            ShowErrorBox();
    }
}

void CPrinterSetup::ShowErrorBox()
{
    CString text;
    GetLastPrinterErrorText(text);
    if (!text.empty())
        TheSetupUi().ShowMessage(m_parentWindow, text, kSetupCaption);
}

void CPrinterSetup::InitializeDriver()
{
    if (!Driver())
        return;
    // A failure is reported at once, but the driver stays in place.
    m_lastInitResult = Driver()->Initialize(m_store.get(), m_currentKey, m_parentWindow);
    if (m_lastInitResult != kResultOk)
        ShowErrorBox();
}

// The registry's answer is not examined: an unknown or empty model leaves the empty driver.
void CPrinterSetup::ReplaceDriver(const CString& model)
{
    // The old driver's pages are taken off the sheet before CreateDriver replaces the driver.
    if (Driver())
        Driver()->RemoveSetupPages(m_sheet.get());
    CreateDriver(*m_printerSlot, m_currentKey, model);
    InitializeDriver();
    CString driverModel;
    if (Driver()) {
        Driver()->AddSetupPages(m_sheet.get());
        Driver()->GetModelName(driverModel);
    }
    // With no driver the model name is set empty, and the page then selects that in its model
    // list.
    m_generalPage->SetModelName(driverModel);
    m_generalPage->SelectModel();
}

void CPrinterSetup::SaveFromDialog()
{
    // Marked changed before anything is saved, so even a failed save counts as a change.
    m_changed = 1;
    if (Driver() && Driver()->SaveSetup(m_store.get()) != kResultOk)
        ShowErrorBox();
    const CString name = m_generalPage->GetCurrentName();
    if (name.empty()) {
        // An empty name stores 0 as the current printer, the same value RemoveConfiguration writes
        // when the current entry goes.
        m_store->WriteInt(kPrinterListSection, kCurrentPrinterKey, 0);
        return;
    }
    PrinterEntry entry;
    // A name not in the stored list saves only the driver's setup.
    if (!CPrinterEntries(*m_store).FindByName(name, entry))
        return;
    m_store->WriteCString(kPrinterListSection, entry.key, EntryValue(name, m_generalPage->GetChosenModel()));
    m_store->WriteInt(kPrinterListSection, kCurrentPrinterKey, entry.number);
    // Checked only after both writes; a reported failure becomes kMsgConfigNotSaved and is shown.
    if (m_store->TakeWriteFailure()) {
        SetLastPrinterError(kMsgConfigNotSaved);
        ShowErrorBox();
    }
}

void CPrinterSetup::ChooseConfiguration()
{
    // Cleared first, so a name that is not found leaves no key, and the empty model builds the
    // empty driver.
    m_currentKey.clear();
    CString model;
    PrinterEntry entry;
    if (CPrinterEntries(*m_store).FindByName(m_generalPage->GetCurrentName(), entry)) {
        model = entry.model;
        m_currentKey = entry.key;
    }
    ReplaceDriver(model);
}

void CPrinterSetup::AddConfiguration()
{
    CString name;
    if (!TheSetupUi().AskNewName(m_parentWindow, name) || name.empty())
        return;
    // Refused before anything changes, so a refusal loses nothing.
    const CPrinterEntries entries(*m_store);
    PrinterEntry existing;
    int32_t slot = 0;
    const char* refusal = nullptr;
    if (name.find(',') != CString::npos)
        refusal = kNameWithCommaText;
    else if (entries.FindByName(name, existing))
        refusal = kNameExistsText;
    else if ((slot = entries.FirstFreeSlot()) == 0)
        refusal = kListFullText;
    if (refusal) {
        TheSetupUi().ShowMessage(m_parentWindow, refusal, kSetupCaption);
        return;
    }

    m_currentKey.clear();
    m_generalPage->AddName(name);
    m_generalPage->SetCurrentName(name);
    m_generalPage->SelectCurrentName();
    // The driver is replaced while the key is still empty; the new slot's key is set only
    // afterwards.
    ReplaceDriver(CString());
    m_currentKey = EntryKey(slot);
    CString model;
    if (Driver())
        Driver()->GetModelName(model);
    m_origin.key = m_currentKey;  // the new entry is the empty driver's now
    m_origin.model = model;
    // The entry is written at once, before Apply, with the empty driver's model name.
    m_store->WriteCString(kPrinterListSection, m_currentKey, EntryValue(name, model));
    m_generalPage->SetModified();
}

void CPrinterSetup::RemoveConfiguration()
{
    if (!TheSetupUi().AskYesNo(m_parentWindow, kConfirmRemoveText, kSetupCaption))
        return;
    const CString name = m_generalPage->GetCurrentName();
    // The name leaves the page and the driver is dropped before the stored entry is looked up; the
    // lookup still finds it by name.
    m_generalPage->RemoveName(name);
    m_currentKey.clear();
    ReplaceDriver(CString());
    PrinterEntry entry;
    if (CPrinterEntries(*m_store).FindByName(name, entry)) {
        // The entry is emptied rather than deleted, and the current printer is reset to 0 only
        // when it held this entry's number.
        m_store->WriteText(kPrinterListSection, entry.key, "");
        int32_t current = 0;
        m_store->ReadInt(kPrinterListSection, kCurrentPrinterKey, &current, 0);
        if (current == entry.number)
            m_store->WriteInt(kPrinterListSection, kCurrentPrinterKey, 0);
    }
    m_generalPage->SetModified();
}
