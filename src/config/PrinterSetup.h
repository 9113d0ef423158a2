#pragma once
// The list of named printer configurations: creates the current configuration's driver,
// runs the setup dialog and carries out what its pages ask for.
#include <cstdint>
#include <memory>

#include "config/IPersistentParams.h"
#include "config/SetupDialog.h"
#include "core/Observer.h"
#include "core/Types.h"
#include "printer/IAbstractPrinter.h"
#include "printer/PrinterRegistry.h"

// Where the public object keeps its driver; the operations below may replace it.
using PrinterSlot = std::unique_ptr<IAbstractPrinter>;

// Notification codes of the setup sheet.
enum SetupCode : int32_t {
    kSetupModelChosen = 0,
    kSetupApplied = 1,
    kSetupGoodsBaseReport = 2,
    kSetupSummaryReport = 3,
    kSetupDetailedReport = 4,
    kSetupOpenDrawer = 5,
    kSetupAdjustClock = 7,
    kSetupDailyReport = 8,
    kSetupServiceFunction = 9,
    kSetupNameChosen = 10,
    kSetupAdd = 11,
    kSetupRemove = 12,
    kSetupSendFooter = 13,
    kSetupSendHeader = 14,
};

class CPrinterSetup : public CObserverClass {
public:
    explicit CPrinterSetup(std::unique_ptr<IPersistentParams> store,
                           const CPrinterRegistry& registry = ThePrinterRegistry());
    ~CPrinterSetup() override;

    void Notify(int32_t code) override;
    // Creates the current configuration's driver into printer (the empty printer with
    // 57669 when there is none) and initialises it.
    virtual ResultCode CreateCurrentPrinter(PrinterSlot& printer, WindowHandle parent);
    // Runs the setup dialog over the current configuration, first replacing a driver this
    // object made for another configuration or model. changed (may be null) becomes 1
    // when OK or Apply saved. Returns the result of the last driver initialisation made
    // for the dialog. shown (may be null) becomes false when no sheet ran: there is no
    // user interface, or a sheet is open already (refused with 57665, the open sheet's
    // slot and driver untouched); then nothing was made or chosen. It is false too when
    // the sheet could not be shown: nothing was chosen, a failed creation is retried.
    virtual ResultCode ShowSetupDialog(PrinterSlot& printer, int32_t* changed, bool* shown = nullptr);
    // The host's window: owner of the sheet, and of the drivers made and kept here outside
    // it. CreateCurrentPrinter sets it too.
    void SetParentWindow(WindowHandle parent) { m_parentWindow = parent; }
    // Puts each name at the front of the variable names.
    virtual ResultCode AddNames(const CStringList& names);
    // Makes the last configuration of that name current (none for an unknown or empty name).
    virtual ResultCode SelectPrinterByName(const char* name);
    // The current configuration's name; empty when none is current.
    virtual ResultCode GetCurrentPrinterName(CString& name);
    // ";"-separated options; "stawka_VAT_marza=1" switches the margin VAT option on for good.
    virtual ResultCode SetOptions(const char* options);

    // The names of the text variables the host announced, for the header and footer pages.
    const CStringList& GetVariableNames() const { return m_variableNames; }
    // 1 when the cash-desk page offers the margin VAT rate.
    int32_t GetMarginVatOption() const { return m_marginVatOption; }
    IPersistentParams& GetStore() { return *m_store; }

private:
    // The configuration and model a driver was created for by this object.
    struct DriverOrigin {
        const IAbstractPrinter* driver = nullptr;
        CString key;
        CString model;
    };

    int32_t CreateDriver(PrinterSlot& printer, const CString& key, const CString& model);
    void InitializeDriver();
    bool DriverBelongsTo(const CString& key, const CString& model) const;
    void ReplaceDriver(const CString& model);
    void PrepareDialog();
    bool RunSheet();
    void FillGeneralPage(const CString& currentName);
    void CloseDialog();
    void ShowErrorBox();
    void RunDriverOperation(int32_t code);
    void SaveFromDialog();
    void ChooseConfiguration();
    void AddConfiguration();
    void RemoveConfiguration();
    IAbstractPrinter* Driver() const { return m_printerSlot ? m_printerSlot->get() : nullptr; }

    CStringList m_variableNames;
    int32_t m_marginVatOption = 0;
    WindowHandle m_parentWindow = nullptr;
    std::unique_ptr<IPersistentParams> m_store;
    CString m_currentKey;
    std::unique_ptr<IGeneralPage> m_generalPage;
    std::unique_ptr<ISetupSheet> m_sheet;
    PrinterSlot* m_printerSlot = nullptr;
    int32_t m_lastInitResult = 0;
    int32_t m_changed = 0;
    const CPrinterRegistry& m_registry;
    DriverOrigin m_origin;
};

// The module's configuration list over "virodov.ini", made on first use.
CPrinterSetup& ThePrinterSetup();
// Test hook: drops the module's list; the next use makes a new one over store (the INI
// file when null).
void ResetPrinterSetup(std::unique_ptr<IPersistentParams> store = nullptr);
