/*
 * Holds the fiscal-host command table, its handlers and the PrinterObject methods they share. The
 * parser finds a CommandSpec through FindCommand, and its function runs with the one PrinterObject
 * of the run. A handler gets an interface with As, which ends the process when the object lacks
 * it, then calls a method and passes the HRESULT to Check. Check turns a failure into a message on
 * standard error and status 1, so a handler stops at its first failing call. Texts go to the
 * module in Windows-1250 and are converted to UTF-8 for standard output.
 */
#include "Commands.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "core/Cp1250Utf8.h"
#include "NameList.h"

namespace {

void PrintLine(const std::string& utf8)
{
    std::fputs(utf8.c_str(), stdout);
    std::fputc('\n', stdout);
}

std::string Number(FISCAL_LONG value) { return std::to_string(static_cast<int32_t>(value)); }

std::string YesNo(FISCAL_LONG value) { return value ? "yes" : "no"; }

// Formats GetClock's seconds in the host's local time zone as YYYY-MM-DD HH:MM:SS. A value the C
// library cannot convert yields a bracketed text with the raw number, not a failure.
std::string LocalTimeText(int64_t when)
{
    const std::time_t value = static_cast<std::time_t>(when);
    std::tm local {};
#ifdef _WIN32
    // localtime_s signals failure with a nonzero code and localtime_r with a null pointer; both
    // branches give the same text.
    if (localtime_s(&local, &value) != 0)
        return "(not a valid time: " + std::to_string(when) + ")";
#else
    if (!localtime_r(&value, &local))
        return "(not a valid time: " + std::to_string(when) + ")";
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// A printer text method: out buffer of FISCAL_TEXT_SIZE bytes.
template <class T>
int PrintText(PrinterObject& printer, REFIID iid, HRESULT (FISCAL_CALL T::*method)(char*), const char* what)
{
    // Zeroed so that a method writing nothing prints an empty line.
    char text[FISCAL_TEXT_SIZE] = {};
    // The ComPtr returned by As lives to the end of this full expression, so the interface is
    // released right after the call.
    if (const int status = printer.Check((printer.As<T>(iid).get()->*method)(text), what))
        return status;
    PrintLine(Utf8FromCp1250(text));
    return 0;
}

// A method without arguments whose success is told in a few words.
template <class T>
int Act(PrinterObject& printer, REFIID iid, HRESULT (FISCAL_CALL T::*method)(), const char* what, const char* done)
{
    if (const int status = printer.Check((printer.As<T>(iid).get()->*method)(), what))
        return status;
    PrintLine(done);
    return 0;
}

int Check(PrinterObject& p, const HostOptions&)
{
    return Act<IPrinterInfo>(p, IID_IPrinterInfo, &IPrinterInfo::CheckPrinter, "check", "printer ready");
}

int Clock(PrinterObject& p, const HostOptions&)
{
    int64_t when = 0;
    if (const int status = p.Check(p.As<IPrinterInfo>(IID_IPrinterInfo)->GetClock(&when), "clock"))
        return status;
    PrintLine(LocalTimeText(when));
    return 0;
}

int Id(PrinterObject& p, const HostOptions&)
{
    return PrintText<IPrinterInfo>(p, IID_IPrinterInfo, &IPrinterInfo::GetPrinterId, "id");
}

int PrinterNumber(PrinterObject& p, const HostOptions&)
{
    return PrintText<IPrinterInfo>(p, IID_IPrinterInfo, &IPrinterInfo::GetPrinterNumber, "number");
}

int VatRates(PrinterObject& p, const HostOptions&)
{
    // Put hands the module's new reference to rates, which releases it when the function returns.
    ComPtr<IFiscalStringList> rates;
    if (const int status = p.Check(p.As<IPrinterInfo>(IID_IPrinterInfo)->GetVatRates(rates.Put()), "vat"))
        return status;
    // count starts at 0, so a list that reports no count prints no lines.
    FISCAL_LONG count = 0;
    rates->GetCount(&count);
    for (FISCAL_LONG i = 0; i < count; ++i) {
        const char* text = nullptr;
        // An item whose GetItem fails or gives a null text is skipped without a message, and the
        // status stays 0.
        if (rates->GetItem(i, &text) == 0 && text)
            PrintLine(Utf8FromCp1250(text));
    }
    return 0;
}

int Drawer(PrinterObject& p, const HostOptions&)
{
    return Act<IDrawer>(p, IID_IDrawer, &IDrawer::OpenDrawer, "drawer", "drawer opened");
}

int Display(PrinterObject& p, const HostOptions& o)
{
    // The confirmation converts the Windows-1250 text back, so the line shown is what the module
    // received after the round trip.
    const std::string text = Cp1250FromUtf8(o.arguments[0]);
    if (const int status = p.Check(p.As<IDisplay>(IID_IDisplay)->DisplayText(text.c_str()), "display"))
        return status;
    PrintLine("on the display: " + Utf8FromCp1250(text));
    return 0;
}

int ClearDisplay(PrinterObject& p, const HostOptions&)
{
    return Act<IDisplay>(p, IID_IDisplay, &IDisplay::ClearDisplay, "clear-display", "display cleared");
}

// Not "printed": a report whose question the user cancelled succeeds with nothing printed.
constexpr char kReportDone[] = "done";

int DailyReport(PrinterObject& p, const HostOptions&)
{
    return Act<IReport>(p, IID_IReport, &IReport::PrintDailyReport, "daily-report", kReportDone);
}

int PeriodicReport(PrinterObject& p, const HostOptions&)
{
    return Act<IReport>(p, IID_IReport, &IReport::PrintPeriodicReport, "periodic-report", kReportDone);
}

int Limits(PrinterObject& p, const HostOptions&)
{
    ComPtr<IPrinterLimits> limits = p.As<IPrinterLimits>(IID_IPrinterLimits);
    FISCAL_LONG percent = 0, amount = 0, nameLength = 0, priceInt = 0, priceFrac = 0, quantityInt = 0,
                quantityFrac = 0, positions = 0;
    // Each later query runs only while status is still 0, so the first failure is the one reported
    // and the remaining queries are skipped.
    int status = p.Check(limits->GetDiscountSupport(&percent, &amount), "limits");
    status = status ? status : p.Check(limits->GetMaxNameLength(&nameLength), "limits");
    status = status ? status : p.Check(limits->GetPriceFormat(&priceInt, &priceFrac), "limits");
    status = status ? status : p.Check(limits->GetQuantityFormat(&quantityInt, &quantityFrac), "limits");
    status = status ? status : p.Check(limits->GetMaxPositions(&positions), "limits");
    if (status)
        return status;
    PrintLine("discount as a percentage: " + YesNo(percent));
    PrintLine("discount as an amount:    " + YesNo(amount));
    PrintLine("longest item name:        " + Number(nameLength));
    PrintLine("price digits:             " + Number(priceInt) + " before the point, " + Number(priceFrac) + " after");
    PrintLine("quantity digits:          " + Number(quantityInt) + " before the point, " + Number(quantityFrac) + " after");
    PrintLine("lines on a receipt:       " + Number(positions));
    return 0;
}

// The configuration's name, empty when none is current.
bool SelectedName(PrinterObject& p, std::string* name)
{
    char text[FISCAL_TEXT_SIZE] = {};
    // Check has already printed the failure, so callers only return 1.
    if (p.Check(p.As<ISetup>(IID_ISetup)->GetSelectedPrinter(text), "selected") != 0)
        return false;
    *name = Utf8FromCp1250(text);
    return true;
}

int Select(PrinterObject& p, const HostOptions& o)
{
    const std::string name = Cp1250FromUtf8(o.arguments[0]);
    std::string current;
    // The selection is read back rather than trusting SelectPrinter's result. The call can succeed
    // and still leave no configuration current; that shows as an empty name and is treated as a
    // failure.
    if (p.Check(p.As<ISetup>(IID_ISetup)->SelectPrinter(name.c_str()), "select") != 0 || !SelectedName(p, &current))
        return 1;
    if (current.empty()) {
        std::fprintf(stderr, "fiscal-host: select: no configuration is named \"%s\"; none is current now\n",
                     Utf8FromCp1250(name).c_str());
        return 1;
    }
    PrintLine("current printer: " + current);
    return 0;
}

int Selected(PrinterObject& p, const HostOptions&)
{
    std::string current;
    if (!SelectedName(p, &current))
        return 1;
    // No current configuration is not an error here: a note goes to standard error and the status
    // stays 0.
    if (current.empty())
        std::fputs("fiscal-host: no printer configuration is current\n", stderr);
    else
        PrintLine(current);
    return 0;
}

int Options(PrinterObject& p, const HostOptions& o)
{
    const std::string options = Cp1250FromUtf8(o.arguments[0]);
    if (const int status = p.Check(p.As<ISetup>(IID_ISetup)->SetOptions(options.c_str()), "options"))
        return status;
    PrintLine("options set for as long as the module stays loaded");
    return 0;
}

int Setup(PrinterObject& p, const HostOptions& o)
{
    ComPtr<ISetup> setup = p.As<ISetup>(IID_ISetup);
    // Names go to AddNames only when given, as a NameList on the stack that holds their
    // Windows-1250 copies for the length of the call.
    if (!o.arguments.empty()) {
        std::vector<std::string> names;
        for (const std::string& name : o.arguments)
            names.push_back(Cp1250FromUtf8(name));
        NameList list(names);
        if (const int status = p.Check(setup->AddNames(&list), "setup"))
            return status;
    }
    FISCAL_LONG changed = 0;
    if (const int status = p.Check(setup->ShowSetup(&changed), "setup"))
        return status;
    PrintLine(changed ? "settings saved" : "settings not changed");
    return 0;
}

int Error(PrinterObject& p, const HostOptions&)
{
    char text[FISCAL_TEXT_SIZE] = {};
    // No Check here, because a missing text is an answer and not a failure; a result of 1 means a
    // text is recorded, and anything else prints the fallback.
    if (p.As<IError>(IID_IError)->GetErrorText(text) == 1)
        PrintLine(Utf8FromCp1250(text));
    else
        PrintLine("no error recorded");
    return 0;
}

// The order here is the order of the usage text. arguments is the exact count CheckCommand
// requires, and argumentText follows the name both in the usage and in the count error.
const std::vector<CommandSpec> kCommands = {
    {"check", 0, "", "asks the printer for its state (CheckPrinter)", Check},
    {"clock", 0, "", "the printer's date and time (GetClock)", Clock},
    {"id", 0, "", "the printer's identification (GetPrinterId)", Id},
    {"number", 0, "", "the printer's number (GetPrinterNumber)", PrinterNumber},
    {"vat", 0, "", "the printer's VAT rates, one a line (GetVatRates)", VatRates},
    {"drawer", 0, "", "opens the cash drawer (OpenDrawer)", Drawer},
    {"display", 1, "TEXT", "shows TEXT on the customer display (DisplayText)", Display},
    {"clear-display", 0, "", "clears the customer display (ClearDisplay)", ClearDisplay},
    {"daily-report", 0, "", "prints the daily report (PrintDailyReport)", DailyReport},
    {"periodic-report", 0, "", "asks for a period, prints its report (PrintPeriodicReport)", PeriodicReport},
    {"limits", 0, "", "what the printer model accepts (IPrinterLimits)", Limits},
    {"select", 1, "NAME", "makes the configuration NAME current (SelectPrinter)", Select},
    {"selected", 0, "", "the current configuration's name (GetSelectedPrinter)", Selected},
    {"options", 1, "TEXT", "passes options such as stawka_VAT_marza=1 (SetOptions)", Options},
    {"setup", kAnyArguments, "[VARIABLE...]", "the settings sheet; variable names for its editor (ShowSetup)", Setup},
    {"error", 0, "", "the last failure's text (GetErrorText; a new object has its own)", Error},
    {"receipt", 1, "FILE", "prints the items of FILE as one receipt, shows its number", PrintReceiptFile},
};

}  // namespace

bool PrinterObject::Create(IClassFactory* factory)
{
    // IPrinterInfo is the first interface asked for, and As reaches the others from it. Success
    // needs both a zero HRESULT and a non-null pointer.
    return factory->CreateInstance(nullptr, IID_IPrinterInfo, m_object.PutVoid()) == 0 && m_object;
}

int PrinterObject::Check(HRESULT result, const std::string& what)
{
    if (result == 0)
        return 0;
    // The text is read from the same object that failed, which is why one object is kept for the
    // whole run. Without a recorded text, the raw HRESULT is printed as eight hex digits.
    ComPtr<IError> error = As<IError>(IID_IError);
    char text[FISCAL_TEXT_SIZE] = {};
    if (error && error->GetErrorText(text) == 1)
        std::fprintf(stderr, "fiscal-host: %s: %s\n", what.c_str(), Utf8FromCp1250(text).c_str());
    else
        std::fprintf(stderr, "fiscal-host: %s failed with 0x%08" PRIX32 "\n", what.c_str(), static_cast<uint32_t>(result));
    return 1;
}

const std::vector<CommandSpec>& AllCommands() { return kCommands; }

// A linear search by exact name. It returns a pointer into the static table, valid for the whole
// run, or null for an unknown or empty name.
const CommandSpec* FindCommand(const std::string& name)
{
    for (const CommandSpec& command : kCommands) {
        if (name == command.name)
            return &command;
    }
    return nullptr;
}
