/*
 * Property pages that edit a receipt's header or footer lines stored in a ParamRecord. Each page
 * shows at most six edit lines, the model's count clamped by PageLines, and feature bits from
 * ModelCaps decide which extra buttons appear. OnInitDialog loads the lines through the virtual
 * LoadLine and OnApply writes them back through StoreLine. The Elzab footer overrides only those
 * two and adds a type list for each line. "Wyślij" posts private messages to the sheet, and "Wstaw
 * zmienną..." puts a variable name into the edit that last had the focus.
 */
#include "ui/LinePages_win32.h"

#include "config/PrinterSetup.h"
#include "ui/ComboList_win32.h"
#include "ui/DialogFont_win32.h"
#include "ui/DialogIds.h"
#include "ui/InsertVariableDlg_win32.h"
#include "ui/MessageBox_win32.h"
#include "ui/SheetText.h"
#include "ui/UiTexts.h"

namespace {

constexpr int kPageLines = 6;
const int kLineIds[kPageLines] = {IDC_LINE1, IDC_LINE2, IDC_LINE3, IDC_LINE4, IDC_LINE5, IDC_LINE6};

//                                      insert variables          "Wyślij" 2036      "Wyślij" 2037       document number
const CAddLines::Switches kHeader = {kFeatureHeaderVariables, 0, kFeatureHeaderSend, 0};
const CAddLines::Switches kFooter = {kFeatureFooterVariables, kFeatureFooterSend, 0, kFeatureDocumentNumber};


// Clamps the model's line count into 0..6: -3 gives 0 and 9 gives 6.
int32_t PageLines(int32_t count) { return count < 0 ? 0 : (count > kPageLines ? kPageLines : count); }

// The Elzab footer: a type list before each line's text.
class CAddLinesFP600 : public CAddLines {
public:
    CAddLinesFP600(ParamRecord& record, const ModelCaps& caps)
        : CAddLines(IDD_ELZAB_FOOTER_PAGE, "stopka", record, caps, record.FooterLine, kPageLines, kFooter)
    {
    }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void LoadLine(int32_t i) override;
    void StoreLine(int32_t i) override;

private:
    HWND TypeList(int32_t i) const { return GetDlgItem(IDC_LINE_TYPE1 + i); }
    int ChosenType(int32_t i) const;
};

bool CAddLinesFP600::OnInitDialog()
{
    // The type lists are filled before the base OnInitDialog runs, because its LoadLine calls
    // select an item in these lists by index.
    for (int32_t i = 0; i < kPageLines; ++i) {
        for (int type = 0; type < kElzabLineTypeCount; ++type)
            AddComboItem(TypeList(i), ElzabLineTypeName(type));
    }
    return CAddLines::OnInitDialog();
}

int CAddLinesFP600::ChosenType(int32_t i) const
{
    const LRESULT index = SendMessageW(TypeList(i), CB_GETCURSEL, 0, 0);
    // With no selection, the line counts as type 0.
    return index == CB_ERR ? 0 : static_cast<int>(index);
}

void CAddLinesFP600::LoadLine(int32_t i)
{
    const int type = ElzabLineType(m_lines[i]);
    SendMessageW(TypeList(i), CB_SETCURSEL, static_cast<WPARAM>(type), 0);
    // A stored line begins with its type character, which the list already shows, so the edit gets
    // the rest of the line. An empty line shows empty.
    SetDlgItemText(LineId(i), m_lines[i].empty() ? CString() : m_lines[i].substr(1));
    // The text of a type-0 line is disabled. The same rule is applied again when the type changes.
    EnableItem(LineId(i), type != 0);
}

void CAddLinesFP600::StoreLine(int32_t i) { m_lines[i] = ElzabStoredLine(ChosenType(i), GetDlgItemText(LineId(i))); }

bool CAddLinesFP600::OnCommand(int id, int code)
{
    // Handles only a selection change in one of the six type lists; the control's offset from
    // IDC_LINE_TYPE1 is the line index.
    if (id >= IDC_LINE_TYPE1 && id < IDC_LINE_TYPE1 + kPageLines && code == CBN_SELCHANGE) {
        const int32_t i = id - IDC_LINE_TYPE1;
        EnableItem(LineId(i), ChosenType(i) != 0);
        MarkModified();
        return true;
    }
    return CAddLines::OnCommand(id, code);
}

}  // namespace

CAddLines::CAddLines(int templateId, const char* helpName, ParamRecord& record, const ModelCaps& caps,
                     CString* lines, int32_t lineCount, const Switches& switches)
    : CSheetPage(templateId, helpName),
      m_record(record),
      m_caps(caps),
      m_lines(lines),
      m_lineCount(PageLines(lineCount)),
      m_switches(switches)
{
}

// There is no range check, so i must be below kPageLines.
int CAddLines::LineId(int32_t i) const { return kLineIds[i]; }

bool CAddLines::IsLineId(int id) const
{
    // Only the shown lines count, so edits past m_lineCount are neither tracked nor marked as
    // modified.
    for (int32_t i = 0; i < m_lineCount; ++i)
        if (kLineIds[i] == id)
            return true;
    return false;
}

bool CAddLines::OnInitDialog()
{
    ApplyDialogFont(m_hWnd);
    // Lines past the model's count are hidden together with their type lists.
    for (int32_t i = m_lineCount; i < kPageLines; ++i) {
        ShowItem(kLineIds[i], false);
        ShowItem(IDC_LINE_TYPE1 + i, false);  // the Elzab page's type lists
    }
    ShowItem(IDC_INSERT_VARIABLE, Has(m_switches.insertVariables));
    // The button's visibility follows the feature bit, but it stays disabled when the setup has no
    // variable names.
    EnableItem(IDC_INSERT_VARIABLE, !ThePrinterSetup().GetVariableNames().empty());
    const bool sends = Has(m_switches.sendFooter) || Has(m_switches.sendHeader);
    ShowItem(IDC_SEND_LINES, sends);
    EnableItem(IDC_SEND_LINES, sends);
    ShowItem(IDC_DOCUMENT_NUMBER, Has(m_switches.documentNumber));
    for (int32_t i = 0; i < m_lineCount; ++i)
        LoadLine(i);
    // The checkbox is read and written only when the model has the document-number feature;
    // otherwise the record's value is left untouched.
    if (Has(m_switches.documentNumber))
        Check(IDC_DOCUMENT_NUMBER, m_record.PrintDocumentNumber != 0);
    return true;
}

void CAddLines::LoadLine(int32_t i) { SetDlgItemText(kLineIds[i], m_lines[i]); }

void CAddLines::StoreLine(int32_t i) { m_lines[i] = GetDlgItemText(kLineIds[i]); }

void CAddLines::OnApply()
{
    for (int32_t i = 0; i < m_lineCount; ++i)
        StoreLine(i);
    if (Has(m_switches.documentNumber))
        m_record.PrintDocumentNumber = IsChecked(IDC_DOCUMENT_NUMBER) ? 1 : 0;
}

bool CAddLines::OnCommand(int id, int code)
{
    // Remembers the line that last had the focus, because clicking the button takes the focus away
    // from it.
    if (IsLineId(id) && code == EN_SETFOCUS) {
        m_lastFocus = id;
    } else if ((IsLineId(id) && code == EN_CHANGE) || (id == IDC_DOCUMENT_NUMBER && code == BN_CLICKED)) {
        MarkModified();
    } else if (id == IDC_INSERT_VARIABLE && code == BN_CLICKED) {
        InsertVariable();
    } else if (id == IDC_SEND_LINES && code == BN_CLICKED) {
        if (Has(m_switches.sendFooter))
            PostToSheet(WM_SETUP_SEND_FOOTER);
        if (Has(m_switches.sendHeader))
            PostToSheet(WM_SETUP_SEND_HEADER);
    } else {
        // Other commands, IDOK and IDCANCEL included, are reported as not handled.
        return false;
    }
    return true;
}

void CAddLines::InsertVariable()
{
    // A value of 0 means no line has had the focus yet, so there is nowhere to insert.
    if (m_lastFocus == 0) {
        ModuleMessageBox(m_hWnd, kPickPlaceText, kSheetMessageCaption, MB_OK);
        return;
    }
    // The dialog is owned by the page's parent, which is the sheet window.
    CInsertVariableDlg dialog(GetParent(m_hWnd), ThePrinterSetup().GetVariableNames());
    if (dialog.DoModal() != IDOK)
        return;
    HWND edit = GetDlgItem(m_lastFocus);
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const CString text = InsertToken(GetDlgItemText(m_lastFocus), start, end, dialog.GetName());
    SetDlgItemText(m_lastFocus, text);
    // The caret goes to the selection start plus the name's length plus 4. With the selection at
    // 10 and a 5-character name, it lands at 19.
    const WPARAM caret = start + dialog.GetName().size() + 4;
    SendMessageW(edit, EM_SETSEL, caret, static_cast<LPARAM>(caret));
    SendMessageW(edit, EM_SCROLLCARET, 0, 0);
    SetFocus(edit);
    MarkModified();
}

std::unique_ptr<CPropertyPage> MakeHeaderPage(ParamRecord& record, const ModelCaps& caps)
{
    // The header page shows caps.HeaderLines lines and the footer page caps.FooterLines; both
    // counts go through PageLines.
    return std::make_unique<CAddLines>(IDD_HEADER_PAGE, "naglowek", record, caps, record.HeaderLine,
                                       caps.HeaderLines, kHeader);
}

std::unique_ptr<CPropertyPage> MakeFooterPage(ParamRecord& record, const ModelCaps& caps)
{
    return std::make_unique<CAddLines>(IDD_FOOTER_PAGE, "stopka", record, caps, record.FooterLine,
                                       caps.FooterLines, kFooter);
}

std::unique_ptr<CPropertyPage> MakeElzabFooterPage(ParamRecord& record, const ModelCaps& caps)
{
    return std::make_unique<CAddLinesFP600>(record, caps);
}
