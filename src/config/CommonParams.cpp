/*
 * Keeps a model's common settings in a ParamRecord, in a store section named after the
 * configuration key, a colon, the model name and a suffix. Load reads the section, Save writes it
 * back, and AddPages puts property pages for it on the setup sheet. Options tied to a model
 * feature are read, written and listed by Keys only when the model has that feature, all driven by
 * one table. While the port and cash-desk pages exist they are the live source of the port and
 * margin rate: GetPort and Save copy their values into the record. RemovePages drops those
 * pointers before it destroys the pages.
 */
#include "config/CommonParams.h"

#include <algorithm>

#include "config/IPersistentParams.h"
#include "core/HostText.h"
#include "core/MessageIds.h"
#include "core/Texts.h"
#include "core/PrinterError.h"
#include "core/VariableMap.h"

namespace {

// Read when the store has no port, and listed as the port key's default by Keys.
const char kDefaultPort[] = "COM2";
// Default read timeout in milliseconds; GetBlockReadTimeout caps the stored value at
// kMaxBlockReadTimeoutMs.
constexpr int32_t kDefaultBlockReadTimeout = 5000;
// PortNames offers COM1 to COM255.
constexpr int32_t kPortCount = 255;
// The trailing empty choice leaves the margin rate unset, and GetMarginVatRate then answers false.
const char* const kMarginRateChoices[] = {"A", "B", "C", "D", "E", "F", "G", ""};

// The options that only models with their feature keep, in the order they are loaded
// and saved. Each is either a number or a text field of the record.
struct GatedOption {
    const char* key;
    uint32_t gate;
    // Each entry sets exactly one of number and text. Load, Save and Keys use number when it is
    // not null, otherwise text.
    int32_t ParamRecord::*number;
    CString ParamRecord::*text;
};

// Load, Save and Keys each walk this table first and in this order, so the store and the key list
// follow it.
const GatedOption kGatedOptions[] = {
    {kCutKey, kFeatureCut, &ParamRecord::CutAfterReceipt, nullptr},
    {kDrawerKey, kFeatureDrawer, &ParamRecord::OpenDrawerAfterReceipt, nullptr},
    {kTillNumberKey, kFeatureTillNumber, nullptr, &ParamRecord::TillNumber},
    {kCashierSymbolKey, kFeatureCashierSymbol, nullptr, &ParamRecord::CashierSymbol},
    {kOnLineModeKey, kFeatureOnLineMode, &ParamRecord::OnLineMode, nullptr},
    {kReturnablePackagingKey, kFeatureReturnablePackaging, &ParamRecord::ReturnablePackaging, nullptr},
    {kDocumentNumberKey, kFeatureDocumentNumber, &ParamRecord::PrintDocumentNumber, nullptr},
};

CString LineKey(const char* prefix, int32_t line) { return prefix + std::to_string(line); }

// A count below 0 reads as 0 and one above kMaxExtraLines as kMaxExtraLines. Loading, saving and
// key listing therefore handle at most kMaxExtraLines lines.
int32_t ClampLineCount(int32_t count) { return std::min(std::max(count, 0), kMaxExtraLines); }

void ReadLines(IPersistentParams& store, const CString& section, const char* prefix, CString* lines, int32_t count)
{
    // A line missing from the store reads as empty.
    for (int32_t i = 0; i < count; ++i)
        store.ReadCString(section, LineKey(prefix, i + 1), lines[i], "");
}

void WriteLines(IPersistentParams& store, const CString& section, const char* prefix, const CString* lines,
                int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        store.WriteCString(section, LineKey(prefix, i + 1), lines[i]);
}

bool GetLine(const CString* lines, int32_t line, CString& text)
{
    // The range is 1 to kMaxExtraLines, not the model's own count. Outside that range text keeps
    // its old value and false is returned, which both callers below ignore.
    if (line < 1 || line > kMaxExtraLines)
        return false;
    text = lines[line - 1];
    // Substitution runs first, so CleanHostText also sees the values the variables brought in.
    TheVariableMap().SubstituteVariables(text);
    text = CleanHostText(text);
    return true;
}

// ASCII only: the answer must not depend on the host's locale.
bool IsLetterOrDigit(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

CStringList PortNames()
{
    CStringList names;
    for (int32_t n = 1; n <= kPortCount; ++n)
        names.push_back("COM" + std::to_string(n));
    return names;
}

}  // namespace

// For example, key "K1" and model "M" give the section "K1:M" followed by kSectionSuffix.
CCommonParams::CCommonParams(IPersistentParams* store, const CString& configurationKey, const CString& modelName,
                             const ModelCaps* caps)
    : m_section(configurationKey + ":" + modelName + kSectionSuffix), m_caps(caps)
{
    // Without a store nothing is loaded.
    if (store)
        Load(*store);
}

CCommonParams::~CCommonParams() = default;

// These clamped counts drive the line loops, whereas GetHeaderLineCount and GetFooterLineCount
// answer the model's unclamped numbers.
int32_t CCommonParams::HeaderCount() const { return ClampLineCount(m_caps->HeaderLines); }
int32_t CCommonParams::FooterCount() const { return ClampLineCount(m_caps->FooterLines); }

void CCommonParams::Load(IPersistentParams& store)
{
    for (const GatedOption& option : kGatedOptions) {
        // A model without the feature neither reads nor stores that option.
        if (!Has(option.gate))
            continue;
        if (option.number)
            store.ReadInt(m_section, option.key, &(m_record.*option.number), 0);
        else
            store.ReadCString(m_section, option.key, m_record.*option.text, "");
    }
    store.ReadCString(m_section, kPortKey, m_record.PortName, kDefaultPort);
    ReadLines(store, m_section, kHeaderLineKey, m_record.HeaderLine, HeaderCount());
    ReadLines(store, m_section, kFooterLineKey, m_record.FooterLine, FooterCount());
    // The two block-read values are read only for models with that feature.
    if (Has(kFeatureBlockRead)) {
        store.ReadInt(m_section, kBlockReadKey, &m_record.BlockRead, 0);
        store.ReadInt(m_section, kBlockReadTimeoutKey, &m_record.BlockReadTimeout, kDefaultBlockReadTimeout);
    }
    store.ReadCString(m_section, kMarginVatRateKey, m_record.MarginVatRate, "");
    // m_wireTrace is read here and listed by Keys, but Save writes no value for it.
    store.ReadCString(m_section, kWireTraceKey, m_wireTrace, "");
}

ResultCode CCommonParams::Save(IPersistentParams* store)
{
    // With no store, saving writes nothing and succeeds.
    if (!store)
        return kResultOk;
    // TakeWriteFailure is called once before the writes, with its answer ignored, and once after;
    // only the second answer decides the result.
    store->TakeWriteFailure();
    for (const GatedOption& option : kGatedOptions) {
        if (!Has(option.gate))
            continue;
        if (option.number)
            store->WriteInt(m_section, option.key, m_record.*option.number);
        else
            store->WriteCString(m_section, option.key, m_record.*option.text);
    }
    WriteLines(*store, m_section, kHeaderLineKey, m_record.HeaderLine, HeaderCount());
    WriteLines(*store, m_section, kFooterLineKey, m_record.FooterLine, FooterCount());
    // GetPort first copies the port page's value into the record when that page exists.
    store->WriteCString(m_section, kPortKey, GetPort());
    if (Has(kFeatureBlockRead)) {
        store->WriteInt(m_section, kBlockReadKey, m_record.BlockRead);
        store->WriteInt(m_section, kBlockReadTimeoutKey, m_record.BlockReadTimeout);
    }
    // The margin rate likewise comes from the cash-desk page while the page exists.
    if (m_cashDeskPage)
        m_record.MarginVatRate = m_cashDeskPage->GetValue();
    store->WriteCString(m_section, kMarginVatRateKey, m_record.MarginVatRate);
    // After a failed write, the last error becomes kMsgConfigNotSaved and its code is returned.
    return store->TakeWriteFailure() ? SetLastPrinterError(kMsgConfigNotSaved) : kResultOk;
}

void CCommonParams::AddPages(CPropertySheet* sheet)
{
    // Each slot owns its page. A slot may be null, when the model has no header or footer lines or
    // the factory gave no page, and AddPage and RemovePage then skip it.
    m_pages[kFunctionsPage] = CreateFunctionsPage();
    m_pages[kFunctions2Page] = CreateFunctions2Page();
    std::unique_ptr<CValuePage> cashDesk = CreateCashDeskPage();
    // The raw pointer is taken before the move, so the value page can still be reached once
    // m_pages owns it.
    m_cashDeskPage = cashDesk.get();
    m_pages[kCashDeskPage] = std::move(cashDesk);
    m_pages[kHeaderPage] = CreateHeaderPage();
    m_pages[kFooterPage] = CreateFooterPage();
    std::unique_ptr<CValuePage> port = CreatePortPage();
    m_portPage = port.get();
    m_pages[kPortPage] = std::move(port);

    // The pages open on the record's loaded values; the port list is COM1 to COM255.
    if (m_portPage) {
        m_portPage->SetValue(m_record.PortName);
        m_portPage->SetList(PortNames());
    }
    if (m_cashDeskPage) {
        m_cashDeskPage->SetValue(m_record.MarginVatRate);
        m_cashDeskPage->SetList(CStringList(std::begin(kMarginRateChoices), std::end(kMarginRateChoices)));
    }
    for (std::unique_ptr<CPropertyPage>& page : m_pages)
        AddPage(sheet, page.get());
}

void CCommonParams::RemovePages(CPropertySheet* sheet)
{
    // Cleared first, so GetPort and Save fall back to the record once the pages are gone.
    m_cashDeskPage = nullptr;
    m_portPage = nullptr;
    // Pages come off the sheet in the reverse of their adding order. Each slot is then reset,
    // which destroys its page.
    for (int32_t slot = kPageCount - 1; slot >= 0; --slot)
        RemovePage(sheet, m_pages[slot]);
}

void CCommonParams::AddPage(CPropertySheet* sheet, CPropertyPage* page)
{
    if (sheet && page)
        sheet->AddPage(page);
}

void CCommonParams::RemovePage(CPropertySheet* sheet, std::unique_ptr<CPropertyPage>& page)
{
    if (!page)
        return;
    if (sheet)
        sheet->RemovePage(page.get());
    page.reset();
}

std::unique_ptr<CPropertyPage> CCommonParams::CreateFunctionsPage()
{
    return ThePageFactory().CreateFunctionsPage(*m_caps);
}

std::unique_ptr<CPropertyPage> CCommonParams::CreateFunctions2Page()
{
    return ThePageFactory().CreateFunctions2Page(*m_caps);
}

std::unique_ptr<CValuePage> CCommonParams::CreateCashDeskPage()
{
    return ThePageFactory().CreateCashDeskPage(m_record, *m_caps);
}

std::unique_ptr<CPropertyPage> CCommonParams::CreateHeaderPage()
{
    // A model without header lines gets no header page, and its slot stays null.
    if (m_caps->HeaderLines == 0)
        return nullptr;
    return ThePageFactory().CreateHeaderPage(m_record, *m_caps);
}

std::unique_ptr<CPropertyPage> CCommonParams::CreateFooterPage()
{
    // Likewise, a model without footer lines gets no footer page.
    if (m_caps->FooterLines == 0)
        return nullptr;
    return ThePageFactory().CreateFooterPage(m_record, *m_caps);
}

std::unique_ptr<CValuePage> CCommonParams::CreatePortPage()
{
    return ThePageFactory().CreatePortPage(m_record, *m_caps);
}

void CCommonParams::GetHeaderLine(CString& text, int32_t line) { GetLine(m_record.HeaderLine, line, text); }
void CCommonParams::GetFooterLine(CString& text, int32_t line) { GetLine(m_record.FooterLine, line, text); }
int32_t CCommonParams::GetHeaderLineCount() { return m_caps->HeaderLines; }
int32_t CCommonParams::GetFooterLineCount() { return m_caps->FooterLines; }
CString CCommonParams::GetTillNumber() { return m_record.TillNumber; }
CString CCommonParams::GetCashierSymbol() { return m_record.CashierSymbol; }
int32_t CCommonParams::GetCutAfterReceipt() { return m_record.CutAfterReceipt; }
int32_t CCommonParams::GetOpenDrawerAfterReceipt() { return m_record.OpenDrawerAfterReceipt; }
int32_t CCommonParams::GetOnLineMode() { return m_record.OnLineMode; }
int32_t CCommonParams::GetReturnablePackaging() { return m_record.ReturnablePackaging; }
int32_t CCommonParams::GetPrintDocumentNumber() { return m_record.PrintDocumentNumber; }
int32_t CCommonParams::GetBlockRead() { return m_record.BlockRead; }
// A stored timeout above kMaxBlockReadTimeoutMs is answered as that maximum, while the record
// keeps the stored value.
int32_t CCommonParams::GetBlockReadTimeout() { return std::min(m_record.BlockReadTimeout, kMaxBlockReadTimeoutMs); }

CString CCommonParams::GetPort()
{
    if (m_portPage)
        m_record.PortName = m_portPage->GetValue();
    return m_record.PortName;
}

bool CCommonParams::GetMarginVatRate(char* letter)
{
    // Only the first character counts, and only if it is an ASCII letter or digit. "B" gives 'B';
    // "" or "-" gives false and leaves letter untouched.
    if (m_record.MarginVatRate.empty() || !IsLetterOrDigit(m_record.MarginVatRate[0]))
        return false;
    *letter = m_record.MarginVatRate[0];
    return true;
}

// Lists every key that Save writes, in Save's order, with its kind and default, and then the
// wire-trace key last.
std::vector<ParamKey> CCommonParams::Keys() const
{
    std::vector<ParamKey> keys;
    for (const GatedOption& option : kGatedOptions)
        if (Has(option.gate))
            keys.push_back({option.key, option.number ? ParamKind::kFlag : ParamKind::kText, option.number ? "0" : ""});
    for (int32_t i = 0; i < HeaderCount(); ++i)
        keys.push_back({LineKey(kHeaderLineKey, i + 1), ParamKind::kText, ""});
    for (int32_t i = 0; i < FooterCount(); ++i)
        keys.push_back({LineKey(kFooterLineKey, i + 1), ParamKind::kText, ""});
    keys.push_back({kPortKey, ParamKind::kPort, kDefaultPort});
    if (Has(kFeatureBlockRead)) {
        keys.push_back({kBlockReadKey, ParamKind::kBlockRead, "0"});
        keys.push_back({kBlockReadTimeoutKey, ParamKind::kMilliseconds, std::to_string(kDefaultBlockReadTimeout)});
    }
    keys.push_back({kMarginVatRateKey, ParamKind::kMarginRate, ""});
    keys.push_back({kWireTraceKey, ParamKind::kText, ""});
    return keys;
}
