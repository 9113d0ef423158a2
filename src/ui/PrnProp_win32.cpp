/*
 * Shows the setup property sheet built from the CSheetPage handles of its pages and passes the
 * sheet's events to observers as notification codes. DoModal records the object in g_opening
 * because the PropertySheet callback has no user pointer. At PSCB_INITIALIZED the callback stores
 * the window, replaces the button texts and subclasses the window. The subclass turns the private
 * WM_SETUP_* messages posted by pages into the codes in kSheetMessages, and reports kSetupApplied
 * after OK or Apply. Pages added or removed while the sheet is open also reach the live window.
 */
#include "ui/PrnProp_win32.h"

#include <commctrl.h>

#include <algorithm>

#include "config/PrinterSetup.h"
#include "platform/ModuleHandle_win32.h"
#include "ui/DialogIds.h"
#include "ui/DllDialog_win32.h"
#include "ui/SheetPage_win32.h"
#include "ui/UiTexts.h"
#include "ui/WideText_win32.h"

namespace {

// The sheet's Apply button; the common controls give it this id.
constexpr int kApplyButton = 0x3021;

// Private message to notification; the two "Wyślij" messages apply first.
struct SheetMessage {
    UINT message;
    int32_t code;
    bool applyFirst;
};

const SheetMessage kSheetMessages[] = {
    {WM_SETUP_MODEL, kSetupModelChosen, false},
    {WM_SETUP_GOODS_BASE, kSetupGoodsBaseReport, false},
    {WM_SETUP_SUMMARY, kSetupSummaryReport, false},
    {WM_SETUP_DETAILED, kSetupDetailedReport, false},
    {WM_SETUP_CLOCK, kSetupAdjustClock, false},
    {WM_SETUP_DRAWER, kSetupOpenDrawer, false},
    {WM_SETUP_DAILY, kSetupDailyReport, false},
    {WM_SETUP_SERVICE, kSetupServiceFunction, false},
    {WM_SETUP_NAME, kSetupNameChosen, false},
    {WM_SETUP_ADD, kSetupAdd, false},
    {WM_SETUP_REMOVE, kSetupRemove, false},
    {WM_SETUP_SEND_FOOTER, kSetupSendFooter, true},
    {WM_SETUP_SEND_HEADER, kSetupSendHeader, true},
};

// The head of an extended dialog template (signature 0xFFFF), as the sheet may build it.
struct DialogTemplateExHead {
    WORD version;
    WORD signature;
    DWORD helpId;
    DWORD exStyle;
    DWORD style;
};

// The callback of PropertySheet carries no pointer of ours: the sheet being opened.
CPrnProp* g_opening = nullptr;

// Pages that are not CSheetPage objects give nullptr and are ignored by AddPage.
CSheetPage* Win32Page(CPropertyPage* page) { return dynamic_cast<CSheetPage*>(page); }

}  // namespace

CPrnProp::CPrnProp(const CString& caption, HWND parent, CObserver* observer)
    : m_caption(WideFromCp1250(caption)), m_parent(parent)
{
    if (observer)
        m_observers.Attach(observer);
}

CPrnProp::~CPrnProp() = default;

void CPrnProp::EnableWindow(bool enable)
{
    if (m_hWnd)
        ::EnableWindow(m_hWnd, enable);
}

bool CPrnProp::DoModal()
{
    std::vector<HPROPSHEETPAGE> handles;
    for (CSheetPage* page : m_pages)
        handles.push_back(page->CreateHandle());
    PROPSHEETHEADERW header{};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_USECALLBACK | PSH_HASHELP;
    header.hwndParent = m_parent;
    header.hInstance = ThisModuleHandle();
    header.pszCaption = m_caption.c_str();
    header.nPages = static_cast<UINT>(handles.size());
    header.phpage = handles.data();
    header.pfnCallback = SheetCallback;
    // g_opening must be set before PropertySheetW, because the callback runs inside that call. It
    // is cleared afterwards so no later callback can reach this object.
    g_opening = this;
    m_shown = false;
    const INT_PTR result = PropertySheetW(&header);
    g_opening = nullptr;
    // Clearing m_hWnd makes EnableWindow, ActivateFirstPage, AddPage and RemovePage work on the
    // page list alone until the next DoModal.
    m_hWnd = nullptr;
    // Without a display the sheet may end at once, its window never made.
    return result >= 0 && m_shown;
}

void CPrnProp::ActivateFirstPage()
{
    if (m_hWnd)
        PropSheet_SetCurSel(m_hWnd, nullptr, 0);
}

void CPrnProp::AddPage(CPropertyPage* page)
{
    CSheetPage* sheetPage = Win32Page(page);
    if (!sheetPage)
        return;
    m_pages.push_back(sheetPage);
    // While the sheet is open, the new page also goes to the window. Before DoModal it is only
    // listed and gets its handle when the sheet is built.
    if (m_hWnd)
        PropSheet_AddPage(m_hWnd, sheetPage->CreateHandle());
}

void CPrnProp::RemovePage(CPropertyPage* page)
{
    CSheetPage* sheetPage = Win32Page(page);
    auto found = std::find(m_pages.begin(), m_pages.end(), sheetPage);
    if (found == m_pages.end())
        return;
    m_pages.erase(found);
    if (m_hWnd)
        PropSheet_RemovePage(m_hWnd, 0, sheetPage->GetHandle());
}

int CALLBACK CPrnProp::SheetCallback(HWND window, UINT message, LPARAM lParam)
{
    if (message == PSCB_PRECREATE) {
        // No "?" button in the caption: help is the "&Pomoc" button and F1.
        auto* extended = reinterpret_cast<DialogTemplateExHead*>(lParam);
        // An extended template holds 0xFFFF in its second word; otherwise the data is a plain
        // DLGTEMPLATE, whose style is its first field.
        if (extended->signature == 0xFFFF)
            extended->style &= ~DS_CONTEXTHELP;
        else
            reinterpret_cast<DLGTEMPLATE*>(lParam)->style &= ~DS_CONTEXTHELP;
    }
    if (message == PSCB_INITIALIZED && g_opening)
        g_opening->OnInitialized(window);
    return 0;
}

void CPrnProp::OnInitialized(HWND window)
{
    m_hWnd = window;
    m_shown = true;
    SetDlgItemTextW(window, IDCANCEL, WideFromCp1250(kCancelText).c_str());
    SetDlgItemTextW(window, kApplyButton, WideFromCp1250(kApplyText).c_str());
    SetDlgItemTextW(window, IDHELP, WideFromCp1250(kHelpText).c_str());
    // Subclass id 1, with this object as reference data. The same id removes the subclass at
    // WM_NCDESTROY.
    SetWindowSubclass(window, SubclassProc, 1, reinterpret_cast<DWORD_PTR>(this));
    CenterOverOwner(window);
}

LRESULT CALLBACK CPrnProp::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                        DWORD_PTR self)
{
    CPrnProp* sheet = reinterpret_cast<CPrnProp*>(self);
    // A message in the private range that no table entry matches falls through to the default
    // procedure.
    if (message >= WM_SETUP_FIRST && message <= WM_SETUP_LAST && sheet->OnPrivateMessage(message))
        return 0;
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(window, SubclassProc, 1);
    // Only a click (BN_CLICKED) on OK or Apply counts; other notifications from those ids do not.
    const bool applies = message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED &&
                         (LOWORD(wParam) == IDOK || LOWORD(wParam) == kApplyButton);
    const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
    // The pages have written their values: the configuration list saves them.
    if (applies)
        sheet->m_observers.NotifyAll(kSetupApplied);
    return result;
}

bool CPrnProp::OnPrivateMessage(UINT message)
{
    for (const SheetMessage& entry : kSheetMessages) {
        if (entry.message != message)
            continue;
        // For the two "Wyślij" messages the pages apply first, so observers see the values just
        // typed, and kSetupApplied arrives before the send code.
        if (entry.applyFirst)
            ApplyThenNotify();
        m_observers.NotifyAll(entry.code);
        return true;
    }
    return false;
}

void CPrnProp::ApplyThenNotify()
{
    // Asks the pages to write their values, as the Apply button would, before the observers are
    // told.
    PropSheet_Apply(m_hWnd);
    m_observers.NotifyAll(kSetupApplied);
}
