// Processor time the Elemis GIGA driver spends on a whole receipt, as a share of the time
// the receipt takes, against the simulated printer on a pseudo-terminal answering at the
// pace of its 9600-baud line. Only the thread that runs the driver is counted: the
// simulator is the printer, not the till.
#include <time.h>

#include <cstdio>

#include "config/IPersistentParams.h"
#include "core/PrinterError.h"
#include "drivers/elemis/CElemisPrinter.h"
#include "sim/PtyHost.h"
#include "sim/elemis/ElemisSimulator.h"

namespace {

// Five receipts are timed as one run, and the reported time per receipt is the run's wall time
// divided by this count.
constexpr int kReceipts = 5;
constexpr int32_t kLineBaud = 9600;

// Reads the given clock and returns it in seconds as a double; for example, tv_sec 3 and tv_nsec
// 250000000 give 3.25.
double Seconds(clockid_t clock)
{
    timespec now {};
    ::clock_gettime(clock, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

// The configuration: only the port is not a default.
class PortOnly : public IPersistentParams {
public:
    explicit PortOnly(std::string port) : m_port(std::move(port)) {}
    void WriteQuad(const CString&, const CString&, int32_t, int32_t, int32_t, int32_t) override {}
    void WritePair(const CString&, const CString&, int32_t, int32_t) override {}
    void WriteCString(const CString&, const CString&, const CString&) override {}
    void WriteText(const CString&, const CString&, const char*) override {}
    void WriteChar(const CString&, const CString&, signed char) override {}
    void WriteLong(const CString&, const CString&, int32_t) override {}
    void WriteInt(const CString&, const CString&, int32_t) override {}
    void ReadQuad(const CString&, const CString&, int32_t* a, int32_t* b, int32_t* c, int32_t* d, int32_t defA,
                  int32_t defB, int32_t defC, int32_t defD) override
    {
        *a = defA, *b = defB, *c = defC, *d = defD;
    }
    void ReadPair(const CString&, const CString&, int32_t* a, int32_t* b, int32_t defA, int32_t defB) override
    {
        *a = defA, *b = defB;
    }
    void ReadCString(const CString&, const CString& key, CString& value, const char* def) override
    {
        // The key is matched whatever the section, so any section's "Port" gets the
        // pseudo-terminal's path.
        value = key == "Port" ? m_port : def;
    }
    // Copies at most 1023 characters of def plus a terminator, so out must hold 1024 bytes.
    void ReadText(const CString&, const CString&, char* out, const char* def) override { std::snprintf(out, 1024, "%s", def); }
    void ReadChar(const CString&, const CString&, signed char* value, signed char def) override { *value = def; }
    void ReadLong(const CString&, const CString&, int32_t* value, int32_t def) override { *value = def; }
    void ReadInt(const CString&, const CString&, int32_t* value, int32_t def) override { *value = def; }
    void PutLong(const CString&, const CString&, int32_t) override {}
    void PutString(const CString&, const CString&, const CString&) override {}
    void GetLong(const CString&, const CString&, int32_t* value, int32_t def) override { *value = def; }
    void GetString(const CString&, const CString&, CString& value, const char* def) override { value = def; }

private:
    std::string m_port;
};

// Prints one fixed four-item receipt and returns true only when PrintReceipt reports kResultOk;
// the receipt number it writes is ignored.
bool PrintOne(CElemisPrinter& printer)
{
    // Clears the document first, so that items from the previous receipt are not printed again.
    printer.ClearDocument();
    printer.AddItem("Chleb \xBFytni", "szt", 1, 4.50, 8, 0);
    printer.AddItem("Mas\xB3o ekstra", "szt", 2, 7.99, 23, 0);
    printer.AddItem("Pomidory", "kg", 0.755, 12.90, 5, 0);
    printer.AddItem("Gazeta", "szt", 1, 3.80, -1, 0);
    int32_t number = 0;
    return printer.PrintReceipt(&number) == kResultOk;
}

}  // namespace

int main()
{
    ElemisSimOptions options;
    options.lineBaud = kLineBaud;
    ElemisSimulator simulator(options);
    PtyHost host(simulator);
    std::string error;
    if (!host.Start(std::string(), &error)) {
        std::fprintf(stderr, "elemis_receipt_sim: %s\n", error.c_str());
        return 1;
    }
    // The store is made after Start, because the slave path is only known once the host is
    // running.
    PortOnly store(host.SlavePath());
    CElemisPrinter printer("Elemis GIGA");
    printer.Initialize(&store, "drukarka1", nullptr);
    // Timing starts after Initialize, so opening the port is not counted, and the thread clock
    // counts only this thread.
    const double cpuStart = Seconds(CLOCK_THREAD_CPUTIME_ID), wallStart = Seconds(CLOCK_MONOTONIC);
    for (int i = 0; i < kReceipts; ++i) {
        if (!PrintOne(printer)) {
            std::fprintf(stderr, "elemis_receipt_sim: receipt %d failed (%d)\n", i + 1,
                         static_cast<int>(GetLastPrinterError()));
            return 1;
        }
    }
    // For example, 0.05 s of processor time over 2.5 s of wall time prints 2.00 %, and 2.5 s over
    // five receipts prints 500 ms.
    const double cpu = Seconds(CLOCK_THREAD_CPUTIME_ID) - cpuStart, wall = Seconds(CLOCK_MONOTONIC) - wallStart;
    // The host is stopped after both clocks are read, so its shutdown stays outside the
    // measurement.
    host.Stop();
    std::printf("elemis_receipt_cpu_share: %.2f %%\n", 100.0 * cpu / wall);
    std::printf("elemis_receipt_time: %.0f ms\n", 1000.0 * wall / kReceipts);
    return 0;
}
