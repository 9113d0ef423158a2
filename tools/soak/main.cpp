// fiscal-soak: many receipts in one long-lived process, as a till prints all day. It gets
// the printer object from the module's class-object entry and prints only through the
// public interfaces, on a simulator of each family, placing a fault now and then. The
// module is linked in rather than loaded so that the process clock may run fast: a lost
// answer then costs its time-out on that clock, not seconds of the soak. It reports
// receipts a second, failures by kind, and the process's memory and open handles after
// the first round and at the end.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "SoakRun.h"

int main(int argc, char** argv)
{
    SoakOptions options;
    std::string error;
    if (!ParseSoakArguments(argc, argv, &options, &error)) {
        std::fprintf(stderr, "fiscal-soak: %s\nusage: fiscal-soak RECEIPTS [--seed N] [--fault-every N]\n",
                     error.c_str());
        return 2;
    }
    SoakReport report;
    if (!RunSoak(options, &report, &error)) {
        std::fprintf(stderr, "fiscal-soak: %s\n", error.c_str());
        return 1;
    }
    PrintSoakReport(report, stdout);
    // A handle lost per receipt runs a till out of them: a failure. Untrue results are
    // told, not failed on: on a loaded machine the fast clock turns a slow answer into a
    // lost one (the fault matrix holds the truth of each case on its own).
    return report.fdsEnd <= report.fdsStart ? 0 : 1;
}
