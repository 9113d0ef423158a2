/*
 * Runs the soak. RunSoak moves into a fresh temporary directory and installs a fast clock.
 * Soak::Run then starts the simulated printers, writes a configuration naming each "Kasa N" with
 * its terminal, installs a cashier and prints in rounds. In each round every printer gets a batch
 * on a document made after selecting it, and each receipt may first get a random fault. Every
 * receipt's result is checked against the simulator's counter.
 */
#include "SoakRun.h"

#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <random>
#include <vector>

#include "ComPtr.h"
#include "SoakPrinters.h"
#include "core/Clock.h"
#include "core/Cp1250Utf8.h"
#include "core/UserInteraction.h"
#include "fiscalprinter.h"
#include "tests/sim/FastClock.h"

// The module's class-object entry, called directly because the module is linked into this program.
extern "C" HRESULT FISCAL_EXPORT_CALL DLLGETCLASSOBJECT(REFCLSID clsid, REFIID iid, void** object);

namespace {

using ReplyFault = LineFaults::ReplyFault;

// Receipts a family prints in a row on one printer object, before it is let go.
constexpr int64_t kBatch = 10;
// A receipt's faults fall on one of its first replies.
constexpr int32_t kFaultReplies = 12;
// Time-outs of seconds pass in tens of milliseconds.
constexpr uint32_t kClockSpeed = 50;

// The cashier answers the driver's question (did it print?) from the paper: the counter.
class SoakCashier : public CDecliningInteraction {
public:
    const SoakPrinter* printer = nullptr;
    int64_t before = 0;
    bool AskYesNo(WindowHandle, const CString&, const CString&) override
    {
        // Answers yes only when the counter has moved since PrintOne recorded it before the
        // receipt, and no when no printer is set.
        return printer && printer->Counter() != before;
    }
};

struct Fault {
    const char* name;
    ReplyFault kind;
};
const Fault kFaults[] = {{"silence", ReplyFault::Lost},
                         {"garbage", ReplyFault::Garbage},
                         {"lost byte", ReplyFault::LastByte},
                         {"disconnect", ReplyFault::Disconnect}};

// Scans for the VmRSS line, skipping the rest of every other line; the value is in kB, and 0 means
// the line was not found.
int64_t ReadRssKb()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    int64_t value = 0;
    while (status >> key) {
        if (key == "VmRSS:" && status >> value)
            return value;
        status.ignore(4096, '\n');
    }
    return 0;
}

int64_t CountOpenFds()
{
    DIR* dir = opendir("/proc/self/fd");
    if (!dir)
        return -1;
    int64_t count = 0;
    while (readdir(dir))
        ++count;
    closedir(dir);
    // With only descriptors 0 to 2 open, the listing has six entries and 3 is returned.
    return count - 3;  // ".", ".." and the listing's own
}

// One configuration a family, "Kasa N" on its terminal; Windows-1250, CR LF.
bool WriteIni(const std::vector<std::unique_ptr<SoakPrinter>>& printers)
{
    // Binary mode writes each "\r\n" as is. The file lands in the working directory, the scratch
    // one RunSoak moved to, and printer i is named "Kasa i+1", the name SelectPrinter passes.
    std::ofstream ini("virodov.ini", std::ios::binary);
    ini << "[drukarka fiskalna]\r\naktualna drukarka=1\r\n";
    for (size_t i = 0; i < printers.size(); ++i)
        ini << "drukarka" << i + 1 << "=Kasa " << i + 1 << "," << printers[i]->Model() << "\r\n";
    for (size_t i = 0; i < printers.size(); ++i) {
        ini << "[drukarka" << i + 1 << ":" << printers[i]->Model() << " Parametry]\r\n"
            << "Port=" << printers[i]->Host().SlavePath() << "\r\nNumer kasy=1\r\nSymbol kasjera=AB\r\n"
            << "Opakowania zwrotne=" << (printers[i]->TakesPackaging() ? 1 : 0) << "\r\n";
    }
    return static_cast<bool>(ini);
}

ComPtr<IFiscalDoc> CreateDocument()
{
    ComPtr<IClassFactory> factory;
    ComPtr<IFiscalDoc> doc;
    if (DLLGETCLASSOBJECT(CLSID_FiscalPrinter, IID_IClassFactory, factory.PutVoid()) == 0 && factory)
        factory->CreateInstance(nullptr, IID_IFiscalDoc, doc.PutVoid());
    return doc;
}

// The printer in use changes with the next object made.
bool SelectPrinter(size_t index)
{
    // The document exists only to reach ISetup; the selection by name is what lasts, and index 0
    // selects "Kasa 1".
    ComPtr<IFiscalDoc> doc = CreateDocument();
    ComPtr<ISetup> setup;
    if (!doc || doc->QueryInterface(IID_ISetup, setup.PutVoid()) != 0)
        return false;
    return setup->SelectPrinter(("Kasa " + std::to_string(index + 1)).c_str()) == 0;
}

std::string ErrorText(IFiscalDoc& doc)
{
    ComPtr<IError> error;
    // Zeroed so that without an IError the message is empty; the text is converted from
    // Windows-1250.
    char text[FISCAL_TEXT_SIZE] = {0};
    if (doc.QueryInterface(IID_IError, error.PutVoid()) == 0)
        error->GetErrorText(text);
    return Utf8FromCp1250(text);
}

class Soak {
public:
    Soak(const SoakOptions& options, SoakReport* report) : m_options(options), m_report(*report), m_rng(options.seed)
    {
    }

    bool Run(std::string* error);

private:
    bool Round(int64_t* left, std::string* error);
    bool Batch(size_t index, int64_t count, std::string* error);
    void PrintOne(SoakPrinter& printer, IFiscalDoc& doc);
    const Fault* PickFault();

    SoakOptions m_options;
    SoakReport& m_report;
    // Seeded from the options, so one seed gives the same sequence of fault draws.
    std::mt19937 m_rng;
    std::vector<std::unique_ptr<SoakPrinter>> m_printers;
    SoakCashier m_cashier;
};

bool Soak::Run(std::string* error)
{
    m_printers = StartSoakPrinters(error);
    if (m_printers.empty() || !WriteIni(m_printers)) {
        *error = "no printers: " + *error;
        return false;
    }
    // The cashier is a member of this object, so it is installed only for the run and removed
    // before Run returns.
    SetUserInteraction(&m_cashier);
    int64_t left = m_options.receipts;
    const auto start = std::chrono::steady_clock::now();
    // The first round loads what stays loaded; growth is measured from its end.
    bool ok = Round(&left, error);
    m_report.rssStartKb = ReadRssKb();
    m_report.fdsStart = CountOpenFds();
    while (ok && left > 0)
        ok = Round(&left, error);
    // The duration spans every round, the first included.
    m_report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    m_report.rssEndKb = ReadRssKb();
    m_report.fdsEnd = CountOpenFds();
    SetUserInteraction(nullptr);
    return ok;
}

bool Soak::Round(int64_t* left, std::string* error)
{
    for (size_t i = 0; i < m_printers.size() && *left > 0; ++i) {
        // With 25 receipts on five printers, the first round gives 10, 10 and 5 to the first three
        // and leaves 0. No later round runs, so the start and end readings come a moment apart.
        const int64_t count = std::min(kBatch, *left);
        if (!Batch(i, count, error))
            return false;
        *left -= count;
    }
    return true;
}

bool Soak::Batch(size_t index, int64_t count, std::string* error)
{
    SoakPrinter& printer = *m_printers[index];
    // The selection applies to the next object made, so the document is created after it; it is
    // released when Batch returns.
    ComPtr<IFiscalDoc> doc = SelectPrinter(index) ? CreateDocument() : ComPtr<IFiscalDoc>();
    if (!doc) {
        *error = std::string("no printer object for ") + printer.Family();
        return false;
    }
    for (int64_t i = 0; i < count; ++i)
        PrintOne(printer, *doc.get());
    // The whole count is added, whether each receipt printed or failed.
    m_report.perFamily[printer.Family()] += count;
    return true;
}

const Fault* Soak::PickFault()
{
    // Zero or below means no faults. Otherwise one draw in faultEvery places a fault (1 in 20 by
    // default), and its kind is drawn evenly from kFaults.
    if (m_options.faultEvery <= 0 || std::uniform_int_distribution<int32_t>(1, m_options.faultEvery)(m_rng) != 1)
        return nullptr;
    return &kFaults[std::uniform_int_distribution<size_t>(0, std::size(kFaults) - 1)(m_rng)];
}

void Soak::PrintOne(SoakPrinter& printer, IFiscalDoc& doc)
{
    const Fault* fault = PickFault();
    if (fault) {
        printer.AtReply(std::uniform_int_distribution<int32_t>(1, kFaultReplies)(m_rng), fault->kind);
        ++m_report.faults[fault->name];
    }
    m_cashier.printer = &printer;
    // Recorded before the document is touched, so the cashier's answer and the check below both
    // compare with the count before this receipt.
    m_cashier.before = printer.Counter();
    doc.ClearDocument();
    doc.AddItem("Chleb", "szt", 1, 3.50, 8, 0);
    doc.AddItem("Mleko", "szt", 2, 2.80, 5, 0);
    if (printer.TakesPackaging())
        doc.AddItem("0012 Butelka", "szt", 1, 0.50, -2, 0);
    FISCAL_LONG number = 0;
    const HRESULT result = doc.PrintReceipt(&number);
    const bool printed = printer.Counter() != m_cashier.before;
    // Faults are cleared after each receipt, so one placed at a reply this receipt never reached
    // does not fall on the next.
    printer.Heal();
    ++m_report.receipts;
    const std::string kind = std::string(printer.Family()) + ", " + (fault ? fault->name : "no fault");
    // A result is untrue when success and the counter disagree; it is filed under family, fault
    // and which way it went.
    if ((result == 0) != printed) {
        ++m_report.untrue;
        ++m_report.untrueBy[kind + (printed ? ": failure, printed" : ": success, not printed")];
    }
    if (result != 0)
        ++m_report.failures[kind + ": " + ErrorText(doc)];
}

}  // namespace

bool ParseSoakArguments(int argc, char** argv, SoakOptions* options, std::string* error)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last, with no value, falls through to the unknown-argument error.
        const bool hasValue = i + 1 < argc;
        if (arg == "--seed" && hasValue)
            options->seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        else if (arg == "--fault-every" && hasValue)
            options->faultEvery = std::atoi(argv[++i]);
        else if (!arg.empty() && arg[0] != '-')
            options->receipts = std::atoll(arg.c_str());
        else {
            *error = "unknown argument " + arg;
            return false;
        }
    }
    if (options->receipts <= 0)
        *error = "the number of receipts must be above 0";
    return options->receipts > 0;
}

bool RunSoak(const SoakOptions& options, SoakReport* report, std::string* error)
{
    char scratch[] = "/tmp/fiscal-soak.XXXXXX";
    // The configuration is written to the working directory, so the run first moves into a newly
    // made, uniquely named directory.
    if (!mkdtemp(scratch) || chdir(scratch) != 0) {
        *error = "no scratch directory";
        return false;
    }
    FastClock clock(kClockSpeed, std::time(nullptr));
    SetClock(&clock);
    const bool ok = Soak(options, report).Run(error);
    SetClock(nullptr);
    std::remove("virodov.ini");
    rmdir(scratch);
    return ok;
}

void PrintSoakReport(const SoakReport& report, std::FILE* out)
{
    std::fprintf(out, "soak: %lld receipts in %.1f s: %.1f receipts/s\n", static_cast<long long>(report.receipts),
                 report.seconds, report.seconds > 0 ? report.receipts / report.seconds : 0.0);
    for (const auto& family : report.perFamily)
        std::fprintf(out, "soak: %s: %lld receipts\n", family.first.c_str(), static_cast<long long>(family.second));
    for (const auto& fault : report.faults)
        std::fprintf(out, "soak: fault %s: %lld\n", fault.first.c_str(), static_cast<long long>(fault.second));
    for (const auto& failure : report.failures)
        std::fprintf(out, "soak: failed: %s: %lld\n", failure.first.c_str(), static_cast<long long>(failure.second));
    std::fprintf(out, "soak: untrue results: %lld\n", static_cast<long long>(report.untrue));
    for (const auto& untrue : report.untrueBy)
        std::fprintf(out, "soak: untrue: %s: %lld\n", untrue.first.c_str(), static_cast<long long>(untrue.second));
    std::fprintf(out, "soak: rss %lld kB at the start, %lld kB at the end\n", static_cast<long long>(report.rssStartKb),
                 static_cast<long long>(report.rssEndKb));
    std::fprintf(out, "soak: open handles %lld at the start, %lld at the end\n", static_cast<long long>(report.fdsStart),
                 static_cast<long long>(report.fdsEnd));
    // Growth is end minus start, negative when the process shrank.
    std::fprintf(out, "soak_rss_growth_kb: %lld kB\n", static_cast<long long>(report.rssEndKb - report.rssStartKb));
    std::fprintf(out, "soak_handles_growth: %lld\n", static_cast<long long>(report.fdsEnd - report.fdsStart));
}
