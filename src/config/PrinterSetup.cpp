/*
 * Holds the store and the model registry, creates drivers into a caller's slot and runs the modal
 * setup sheet. ShowSetupDialog sets m_printerSlot for the sheet's lifetime, and that pointer also
 * marks a sheet as open. PrepareDialog, RunSheet and CloseDialog run in that order. m_origin
 * records the configuration and model each driver made here belongs to, so a later dialog can tell
 * whether to replace it. The current configuration is read from the store again each time.
 */
#include "config/PrinterSetup.h"

#include "config/PrinterEntries.h"
#include "core/MessageIds.h"
#include "core/PrinterError.h"
#include "core/TextUtil.h"
#include "core/Texts.h"
#include "platform/ModuleStrings.h"

CPrinterSetup::CPrinterSetup(std::unique_ptr<IPersistentParams> store, const CPrinterRegistry& registry)
    : m_store(std::move(store)), m_registry(registry)
{
}

CPrinterSetup::~CPrinterSetup() = default;

int32_t CPrinterSetup::CreateDriver(PrinterSlot& printer, const CString& key, const CString& model)
{
    // The old driver is destroyed before the registry makes the new one, so the two never exist at
    // once.
    printer.reset();
    IAbstractPrinter* created = nullptr;
    const ResultCode result = m_registry.CreatePrinterByName(model, &created);
    printer.reset(created);
    // Recorded even when creation fails, with a null driver.
    m_origin = {created, key, model};
    return result;
}

ResultCode CPrinterSetup::CreateCurrentPrinter(PrinterSlot& printer, WindowHandle parent)
{
    m_parentWindow = parent;
    PrinterEntry entry;
    const bool found = CPrinterEntries(*m_store).ReadCurrent(entry);
    const ResultCode result = CreateDriver(printer, found ? entry.key : CString(), found ? entry.model : CString());
    if (result != kResultOk)
        return result;
    // A success result that produced no driver becomes an initialisation error.
    if (!printer)
        return SetLastPrinterError(kMsgPrinterInitFailed);
    // The driver gets the store and the entry's key, which is empty when no configuration is
    // current.
    return printer->Initialize(m_store.get(), entry.key, parent);
}

// The host may have selected another configuration since the driver was made, or the
// user may have left the last dialog with another one chosen; the dialog must not show
// one configuration's name over another's driver, or OK would write the driver's model
// into the wrong entry. A driver this object did not make is left as it is.
bool CPrinterSetup::DriverBelongsTo(const CString& key, const CString& model) const
{
    const IAbstractPrinter* driver = Driver();
    if (!driver)
        return false;
    // A driver this object did not make counts as matching, so it is kept.
    if (driver != m_origin.driver)
        return true;
    return m_origin.key == key && m_origin.model == model;
}

ResultCode CPrinterSetup::ShowSetupDialog(PrinterSlot& printer, int32_t* changed, bool* shown)
{
    if (shown)
        *shown = false;
    // A second sheet would replace the open one's driver and tear its pages down under it.
    if (m_printerSlot) {
        if (changed)
            *changed = 0;
        return SetLastPrinterError(kMsgBusyWait);
    }
    m_lastInitResult = kResultOk;
    m_printerSlot = &printer;
    m_changed = 0;
    m_sheet = TheSetupUi().CreateSheet(ModuleString(kMsgSetupCaption), m_parentWindow, GetObserver());
    m_generalPage = TheSetupUi().CreateGeneralPage();
    // When the user interface gives no sheet or no page, nothing runs and shown stays false.
    // CloseDialog below still clears both.
    if (m_sheet && m_generalPage) {
        PrepareDialog();
        const bool ran = RunSheet();
        if (shown)
            *shown = ran;
    }
    if (changed)
        *changed = m_changed;
    CloseDialog();
    // This was reset to kResultOk when this dialog started, so it reports only initialisations
    // made for this dialog.
    return m_lastInitResult;
}

void CPrinterSetup::PrepareDialog()
{
    m_currentKey.clear();
    PrinterEntry current;
    if (CPrinterEntries(*m_store).ReadCurrent(current))
        m_currentKey = current.key;
    else
        current = PrinterEntry();
    if (!DriverBelongsTo(m_currentKey, current.model)) {
        CreateDriver(*m_printerSlot, m_currentKey, current.model);
        InitializeDriver();
    }
    FillGeneralPage(current.name);
    // The general page goes in first, ahead of the driver's own pages.
    m_sheet->AddPage(m_generalPage.get());
    if (Driver())
        Driver()->AddSetupPages(m_sheet.get());
}

// While the sheet runs it owns message boxes and the driver's dialogs.
bool CPrinterSetup::RunSheet()
{
    const WindowHandle owner = m_parentWindow;
    // While DoModal runs, the sheet's window owns message boxes and the driver's dialogs. The
    // host's window is restored afterwards in the same order.
    m_parentWindow = m_sheet->GetWindow();
    if (Driver())
        Driver()->SetParentWindow(m_parentWindow);
    const bool ran = m_sheet->DoModal();
    m_parentWindow = owner;
    if (Driver()) {
        Driver()->SetParentWindow(owner);
        // The driver's pages are removed before CloseDialog destroys the sheet.
        Driver()->RemoveSetupPages(m_sheet.get());
    }
    return ran;
}

void CPrinterSetup::FillGeneralPage(const CString& currentName)
{
    CStringList names;
    for (const PrinterEntry& entry : CPrinterEntries(*m_store).Scan())
        names.push_back(entry.name);
    CStringList models;
    m_registry.GetModelNames(models);
    CString driverModel;
    if (Driver())
        Driver()->GetModelName(driverModel);
    m_generalPage->SetNameList(names);
    m_generalPage->SetCurrentName(currentName);
    m_generalPage->SetModelList(models);
    m_generalPage->SetModelName(driverModel);
}

void CPrinterSetup::CloseDialog()
{
    // The sheet was given the general page as a raw pointer, so the sheet goes first. Clearing
    // m_printerSlot afterwards marks the dialog as closed.
    m_sheet.reset();
    m_generalPage.reset();
    m_printerSlot = nullptr;
}

ResultCode CPrinterSetup::AddNames(const CStringList& names)
{
    // Each name goes to the front, so {"a","b"} ends up as "b", "a", ahead of any earlier names.
    for (const CString& name : names)
        m_variableNames.push_front(name);
    return kResultOk;
}

ResultCode CPrinterSetup::SelectPrinterByName(const char* name)
{
    int32_t number = 0;
    if (name && *name) {
        for (const PrinterEntry& entry : CPrinterEntries(*m_store).Scan())
            if (SameName(entry.name, name))
                number = entry.number;
    }
    // Discards any failure left by earlier writes, so the check below covers only this write.
    m_store->TakeWriteFailure();
    m_store->WriteInt(kPrinterListSection, kCurrentPrinterKey, number);
    return m_store->TakeWriteFailure() ? SetLastPrinterError(kMsgConfigNotSaved) : kResultOk;
}

ResultCode CPrinterSetup::GetCurrentPrinterName(CString& name)
{
    PrinterEntry entry;
    name = CPrinterEntries(*m_store).ReadCurrent(entry) ? entry.name : CString();
    return kResultOk;
}

ResultCode CPrinterSetup::SetOptions(const char* options)
{
    if (!options)
        return kResultOk;
    const CString text(options);
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(';', start);
        // With no further ';', end is npos and substr takes the rest of the text. Each segment is
        // compared whole: "x;Y" tests "x" and then "Y", and an empty text tests one empty segment.
        if (EqualsIgnoreCase(text.substr(start, end - start), kMarginVatOptionText)) {
            // Nothing in this object clears the option once it is set.
            m_marginVatOption = 1;
            break;
        }
        if (end == CString::npos)
            break;
        start = end + 1;
    }
    return kResultOk;
}
