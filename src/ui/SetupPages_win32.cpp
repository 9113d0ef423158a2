/*
 * Builds the driver's pages of the setup sheet. CButtonPage works from a fixed table of buttons,
 * each with a capability bit and a private message, and a click only posts that message to the
 * sheet. The cash-desk and port pages copy their ParamRecord into the controls when the dialog
 * opens, mark the page modified on user edits, and write the controls back in OnApply. The combo's
 * text is held apart in m_value and goes through SetValue and GetValue rather than the record.
 */
#include "ui/SetupPages_win32.h"

#include <string>
#include <vector>

#include "ui/ComboList_win32.h"
#include "ui/DialogFont_win32.h"
#include "ui/DialogIds.h"
#include "ui/SheetText.h"

namespace {

//   button                  shown/enabled with          posts
const CButtonPage::Button kReportButtons[] = {
    {IDC_DAILY_REPORT, 0, WM_SETUP_DAILY},
    {IDC_GOODS_BASE_REPORT, kFeatureGoodsBaseReport, WM_SETUP_GOODS_BASE},
    {IDC_SUMMARY_REPORT, kFeatureSummaryReport, WM_SETUP_SUMMARY},
    {IDC_DETAILED_REPORT, kFeatureDetailedReport, WM_SETUP_DETAILED},
};

const CButtonPage::Button kFunctionButtons[] = {
    {IDC_OPEN_DRAWER, kFeatureDrawer, WM_SETUP_DRAWER},
    {IDC_ADJUST_CLOCK, kFeatureClock, WM_SETUP_CLOCK},
};

constexpr int kMillisecondsPerSecond = 1000;
constexpr int32_t kBlockReadOn = 2;

POINT ItemPlace(HWND dialog, int id)
{
    RECT rect;
    GetWindowRect(GetDlgItem(dialog, id), &rect);
    POINT place{rect.left, rect.top};
    ScreenToClient(dialog, &place);
    return place;
}

}  // namespace

CButtonPage::CButtonPage(int templateId, const char* helpName, const ModelCaps& caps, const Button* buttons,
                         int count, bool hideMissing)
    : CSheetPage(templateId, helpName), m_caps(caps), m_buttons(buttons), m_count(count), m_hideMissing(hideMissing)
{
}

// Hidden buttons leave no gap: the shown ones take the first places, in their order.
bool CButtonPage::OnInitDialog()
{
    ApplyDialogFont(m_hWnd);
    // All places are read before any button moves, so a moved button never changes a place that is
    // read later.
    std::vector<POINT> places;
    for (int i = 0; i < m_count; ++i)
        places.push_back(ItemPlace(m_hWnd, m_buttons[i].id));
    size_t next = 0;
    for (int i = 0; i < m_count; ++i) {
        const bool offered = m_buttons[i].feature == 0 || (m_caps.Features & m_buttons[i].feature) != 0;
        // Without hiding, every button keeps its own place and a missing one is only disabled.
        if (!m_hideMissing) {
            EnableItem(m_buttons[i].id, offered);
            continue;
        }
        ShowItem(m_buttons[i].id, offered);
        // Offered buttons take the saved places in order. With the goods-base and summary reports
        // missing, the daily report stays at place 0 and the detailed report moves to place 1.
        if (offered) {
            const POINT place = places[next++];
            SetWindowPos(GetDlgItem(m_buttons[i].id), nullptr, place.x, place.y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    return true;
}

bool CButtonPage::OnCommand(int id, int code)
{
    for (int i = 0; i < m_count; ++i) {
        // Only a click on a listed button posts; any other command returns false.
        if (m_buttons[i].id == id && code == BN_CLICKED) {
            PostToSheet(m_buttons[i].message);
            return true;
        }
    }
    return false;
}

std::unique_ptr<CPropertyPage> MakeReportsPage(const ModelCaps& caps)
{
    // The reports page hides missing buttons and packs the rest; the functions page below only
    // disables them.
    return std::make_unique<CButtonPage>(IDD_REPORTS_PAGE, "raporty", caps, kReportButtons,
                                         static_cast<int>(std::size(kReportButtons)), true);
}

std::unique_ptr<CPropertyPage> MakeFunctionsPage(const ModelCaps& caps)
{
    return std::make_unique<CButtonPage>(IDD_FUNCTIONS_PAGE, "funkcje", caps, kFunctionButtons,
                                         static_cast<int>(std::size(kFunctionButtons)), false);
}

CComboValuePage::CComboValuePage(int templateId, const char* helpName, int comboId, ParamRecord& record,
                                 const ModelCaps& caps)
    : CSheetPage(templateId, helpName), m_record(record), m_caps(caps), m_comboId(comboId)
{
}

void CComboValuePage::SetList(const CStringList& values) { m_list = values; }

void CComboValuePage::FillList()
{
    for (const CString& value : m_list)
        AddComboItem(GetDlgItem(m_comboId), value);
}

void CComboValuePage::SelectValue()
{
    HWND combo = GetDlgItem(m_comboId);
    // A negative index means the stored text is not in the list, and the added item is then taken
    // to be the last one.
    int index = FindComboItem(combo, m_value, false);
    if (index < 0) {
        AddComboItem(combo, m_value);
        index = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0)) - 1;
    }
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

bool CComboValuePage::OnComboCommand(int id, int code)
{
    // Only selection changes of this page's own combo are taken. Anything else returns false so
    // the page's OnCommand goes on with its own checks.
    if (id != m_comboId || code != CBN_SELCHANGE)
        return false;
    // The selection goes to m_value, which GetValue returns; the record is not touched.
    m_value = ComboSelection(GetDlgItem(m_comboId));
    MarkModified();
    return true;
}

CCashDesk::CCashDesk(ParamRecord& record, const ModelCaps& caps, bool marginOption)
    : CComboValuePage(IDD_CASH_DESK_PAGE, "ustawienia", IDC_MARGIN_LIST, record, caps), m_marginOption(marginOption)
{
}

bool CCashDesk::OnInitDialog()
{
    ApplyDialogFont(m_hWnd);
    EnableItem(IDC_CUT, Has(kFeatureCut));
    EnableItem(IDC_DRAWER_AFTER, Has(kFeatureDrawer));
    // The after-receipt group is usable when the model can do either of its two actions.
    EnableItem(IDC_AFTER_RECEIPT_GROUP, Has(kFeatureCut) || Has(kFeatureDrawer));
    ShowItem(IDC_TILL_NUMBER, Has(kFeatureTillNumber));
    ShowItem(IDC_TILL_NUMBER_LABEL, Has(kFeatureTillNumber));
    ShowItem(IDC_CASHIER, Has(kFeatureCashierSymbol));
    ShowItem(IDC_CASHIER_LABEL, Has(kFeatureCashierSymbol));
    EnableItem(IDC_ON_LINE, Has(kFeatureOnLineMode));
    EnableItem(IDC_OFF_LINE, Has(kFeatureOnLineMode));
    ShowItem(IDC_PACKAGING, Has(kFeatureReturnablePackaging));
    ShowItem(IDC_MARGIN_LIST, m_marginOption);
    ShowItem(IDC_MARGIN_LABEL, m_marginOption);
    // The list is filled and the stored value selected only when the margin combo is shown.
    if (m_marginOption) {
        FillList();
        SelectValue();
    }
    Check(IDC_CUT, m_record.CutAfterReceipt != 0);
    Check(IDC_DRAWER_AFTER, m_record.OpenDrawerAfterReceipt != 0);
    SetDlgItemText(IDC_TILL_NUMBER, m_record.TillNumber);
    SetDlgItemText(IDC_CASHIER, m_record.CashierSymbol);
    // m_onLine remembers the mode shown, so a later radio click can tell whether it changed
    // anything.
    m_onLine = m_record.OnLineMode != 0;
    Check(m_onLine ? IDC_ON_LINE : IDC_OFF_LINE, true);
    Check(IDC_PACKAGING, m_record.ReturnablePackaging != 0);
    return true;
}

bool CCashDesk::OnCommand(int id, int code)
{
    if (OnComboCommand(id, code))
        return true;
    if ((id == IDC_ON_LINE || id == IDC_OFF_LINE) && code == BN_CLICKED) {
        // Clicking the radio that is already on does not enable Apply. With m_onLine true, a click
        // on IDC_ON_LINE marks nothing.
        if (m_onLine != (id == IDC_ON_LINE))
            MarkModified();
        m_onLine = id == IDC_ON_LINE;
        return true;
    }
    const bool box = (id == IDC_CUT || id == IDC_DRAWER_AFTER || id == IDC_PACKAGING) && code == BN_CLICKED;
    const bool text = (id == IDC_TILL_NUMBER || id == IDC_CASHIER) && code == EN_CHANGE;
    if (box || text)
        MarkModified();
    return box || text;
}

void CCashDesk::OnApply()
{
    // Flags are written as 1 or 0; the combo's value is not part of this write.
    m_record.CutAfterReceipt = IsChecked(IDC_CUT) ? 1 : 0;
    m_record.OpenDrawerAfterReceipt = IsChecked(IDC_DRAWER_AFTER) ? 1 : 0;
    m_record.TillNumber = GetDlgItemText(IDC_TILL_NUMBER);
    m_record.CashierSymbol = GetDlgItemText(IDC_CASHIER);
    m_record.OnLineMode = IsChecked(IDC_ON_LINE) ? 1 : 0;
    m_record.ReturnablePackaging = IsChecked(IDC_PACKAGING) ? 1 : 0;
}

CPortPage::CPortPage(ParamRecord& record, const ModelCaps& caps)
    : CComboValuePage(IDD_PORT_PAGE, "port", IDC_PORT_LIST, record, caps)
{
}

bool CPortPage::OnInitDialog()
{
    ApplyDialogFont(m_hWnd);
    FillList();
    SelectValue();
    const bool blockRead = Has(kFeatureBlockRead);
    for (int id : {IDC_BLOCK_READ, IDC_BLOCK_TIMEOUT, IDC_BLOCK_GROUP, IDC_BLOCK_TIMEOUT_LABEL, IDC_SECONDS_LABEL})
        ShowItem(id, blockRead);
    // Only the value kBlockReadOn shows as checked. Any other stored value shows unchecked and is
    // written back as 0.
    Check(IDC_BLOCK_READ, m_record.BlockRead == kBlockReadOn);
    // The record holds milliseconds and the field shows whole seconds, so a stored 2500 shows as
    // "2".
    SetDlgItemText(IDC_BLOCK_TIMEOUT, std::to_string(m_record.BlockReadTimeout / kMillisecondsPerSecond));
    // The timeout field is usable only while block reading is checked, here and after each click
    // below.
    EnableItem(IDC_BLOCK_TIMEOUT, IsChecked(IDC_BLOCK_READ));
    return true;
}

bool CPortPage::OnCommand(int id, int code)
{
    if (OnComboCommand(id, code))
        return true;
    if (id == IDC_BLOCK_READ && code == BN_CLICKED) {
        EnableItem(IDC_BLOCK_TIMEOUT, IsChecked(IDC_BLOCK_READ));
        MarkModified();
        return true;
    }
    if (id == IDC_BLOCK_TIMEOUT && code == EN_CHANGE) {
        MarkModified();
        return true;
    }
    return false;
}

void CPortPage::OnApply()
{
    m_record.BlockRead = IsChecked(IDC_BLOCK_READ) ? kBlockReadOn : 0;
    // LeadingNumber caps the seconds so this product fits in int32_t. A field of "2" becomes 2000,
    // and "abc" becomes 0.
    m_record.BlockReadTimeout = LeadingNumber(GetDlgItemText(IDC_BLOCK_TIMEOUT)) * kMillisecondsPerSecond;
}
