/*
 * Holds what every driver shares: the model name, a map from VAT letters to rates and the rate
 * list built from it, setup pages and saving through m_params, and the port with optional wire
 * tracing. Drivers override the hooks that answer kMsgNotImplemented here. GetVatRates calls
 * ReadVatRates first and then reads the map that SetVatLetter fills. HideFromWireTrace acts on the
 * port that OpenPortWith made.
 */
#include "printer/IAbstractPrinter.h"

#include <cstdio>

#include "core/MessageIds.h"
#include "core/PrinterError.h"
#include "core/SetupSheet.h"
#include "core/TextUtil.h"
#include "core/Texts.h"
#include "core/UserInteraction.h"
#include "port/TracingPort.h"

IAbstractPrinter::IAbstractPrinter(const char* modelName) : m_modelName(modelName) {}

IAbstractPrinter::~IAbstractPrinter() = default;

ResultCode IAbstractPrinter::GetModelName(CString& name)
{
    name = m_modelName ? m_modelName : "";
    return kResultOk;
}

ResultCode IAbstractPrinter::GetVatRates(CStringList** list)
{
    // Read afresh each time: the printer's rates may have been reprogrammed meanwhile.
    m_vatRateList.clear();
    // On failure the list stays empty and the stale flag keeps its value. The returned pointer is
    // to a member that the next call clears.
    const ResultCode result = BuildVatRateList();
    if (result != kResultOk)
        return result;
    m_vatListStale = 0;
    *list = &m_vatRateList;
    return kResultOk;
}

ResultCode IAbstractPrinter::AddSetupPages(CPropertySheet* sheet)
{
    if (m_params)
        m_params->AddPages(sheet);
    return kResultOk;
}

ResultCode IAbstractPrinter::RemoveSetupPages(CPropertySheet* sheet)
{
    if (sheet)
        sheet->ActivateFirstPage();
    if (m_params)
        m_params->RemovePages(sheet);
    return kResultOk;
}

ResultCode IAbstractPrinter::SaveSetup(IPersistentParams* store)
{
    if (!m_params)
        return kResultOk;
    ResultCode result = m_params->Save(store);
    // The settings go to the printer only after they were stored, and that send's result is not
    // returned.
    if (result == kResultOk)
        SendSettingsToPrinter();
    return result;
}

void IAbstractPrinter::SetParentWindow(WindowHandle window) { m_parentWindow = window; }

ResultCode IAbstractPrinter::ServiceFunction() { return SetLastPrinterError(kMsgNotImplemented); }
ResultCode IAbstractPrinter::SendSettingsToPrinter() { return SetLastPrinterError(kMsgNotImplemented); }
ResultCode IAbstractPrinter::SendFooterLines() { return SetLastPrinterError(kMsgNotImplemented); }
ResultCode IAbstractPrinter::SendHeaderLines() { return SetLastPrinterError(kMsgNotImplemented); }
ResultCode IAbstractPrinter::ReadVatRates() { return SetLastPrinterError(kMsgNotImplemented); }

ResultCode IAbstractPrinter::ConfirmShortName(CString& name, YesNo* accepted)
{
    int32_t maxLength = 0;
    ResultCode result = GetMaxNameLength(&maxLength);
    if (result != kResultOk)
        return result;
    unsigned char check = 0;
    for (unsigned char c : name)
        check ^= c;
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", check);
    // Example: name AB with a limit of 3 keeps A and adds the XOR of 0x41 and 0x42, giving A03. A
    // limit of 2 or less keeps only the two hex digits.
    size_t keep = maxLength > 2 ? static_cast<size_t>(maxLength - 2) : 0;
    CString candidate = name.substr(0, keep) + hex;
    if (TheUserInteraction().ConfirmShortName(m_parentWindow, name, candidate)) {
        name = candidate;
        *accepted = kYes;
    } else {
        *accepted = kNo;
    }
    return kResultOk;
}

ResultCode IAbstractPrinter::BuildVatRateList()
{
    ResultCode result = ReadVatRates();
    if (result != kResultOk)
        return result;
    char letter = 0;
    char line[32];
    // Lists the highest rate first, each under its first letter, with the exempt entry last, e.g.
    // A\t23% before B\t8%. Rates outside 0 to 99, other than exempt, are not listed.
    for (int32_t rate = 99; rate >= 0; --rate) {
        if (LookupVatLetter(rate, &letter) == kResultOk) {
            std::snprintf(line, sizeof line, "%c\t%d%%", letter, static_cast<int>(rate));
            m_vatRateList.push_back(line);
        }
    }
    if (LookupVatLetter(kRateExempt, &letter) == kResultOk) {
        std::snprintf(line, sizeof line, "%c\tZW", letter);
        m_vatRateList.push_back(line);
    }
    return kResultOk;
}

ResultCode IAbstractPrinter::AskWhetherPrinted(const char* question, int32_t lostError)
{
    if (!TheUserInteraction().AskYesNo(m_parentWindow, question, kSetupCaption))
        return SetLastPrinterError(lostError);
    return kResultOk;
}

ResultCode IAbstractPrinter::OpenPortWith(const char* settings, const char* frameEnd)
{
    CString wanted = m_params ? m_params->GetPort() : CString();
    if (m_port) {
        CString current;
        m_port->GetName(current);
        // The name match ignores case, so the port stays open when the setting differs only in
        // letter case.
        if (EqualsIgnoreCase(current, wanted))
            return kResultOk;
        // The old port is closed before the new open, since a port cannot be opened twice.
        m_port.reset();
    }
    YesNo ok = kNo;
    m_port.reset(ThePortCreator()(wanted.c_str(), settings, &ok));
    if (ok && m_port) {
        // An empty trace path leaves the port untraced. A new tracing port starts with no secrets,
        // so they must be hidden again after each reopen.
        m_port.reset(TracePort(m_port.release(), m_params ? m_params->GetWireTrace() : CString(), frameEnd));
        return kResultOk;
    }
    // A port built with ok at 0 is deleted here.
    m_port.reset();
    return SetLastPrinterError(kMsgPortOpenFailed);
}

void IAbstractPrinter::HideFromWireTrace(const CString& secret)
{
    // Does nothing on an untraced port.
    if (auto* traced = dynamic_cast<CTracingPort*>(m_port.get()))
        traced->Hide(secret);
}

ResultCode IAbstractPrinter::CheckMarginLetter()
{
    char letter = 0;
    // Only positions at the margin rate need a configured margin letter; a list with none of them
    // passes.
    for (const auto& position : m_positions)
        if (position->Rate == kRateMargin && !(m_params && m_params->GetMarginVatRate(&letter)))
            return SetLastPrinterError(kMsgBadVatRate);
    return kResultOk;
}

ResultCode IAbstractPrinter::ResolveRateLetter(const CFiscalDocPosition& position, char* letter)
{
    if (position.Rate != kRateMargin)
        return LookupVatLetter(position.Rate, letter);
    char margin = 0;
    if (!m_params || !m_params->GetMarginVatRate(&margin))
        return SetLastPrinterError(kMsgBadVatRate);
    const auto entry = m_vatLetters.find(CString(1, margin));
    // The margin letter must be one the printer holds at rate 0.
    if (entry == m_vatLetters.end() || entry->second != 0)
        return SetLastPrinterError(kMsgBadVatRate);
    *letter = margin;
    return kResultOk;
}

ResultCode IAbstractPrinter::LookupVatLetter(int32_t rate, char* letter)
{
    // Rates compare as 16-bit values; the map's order gives the alphabetically first letter.
    for (const auto& entry : m_vatLetters) {
        // Example: 65559 (65536 + 23) compares equal to 23 through the 16-bit cast. Empty keys are
        // skipped.
        if (static_cast<int16_t>(entry.second) == static_cast<int16_t>(rate) && !entry.first.empty()) {
            *letter = entry.first[0];
            return kResultOk;
        }
    }
    return SetLastPrinterError(kMsgBadVatRate);
}

// A repeated letter overwrites its rate, and one rate may have several letters.
void IAbstractPrinter::SetVatLetter(int32_t rate, const char* letter) { m_vatLetters[letter] = rate; }
