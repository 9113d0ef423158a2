// fiscal-config: the printer configurations of "virodov.ini" from a script, for installers.
// It uses the module's own configuration list, so its rules and file are the module's.
#include <cstdio>
#include <string>

#include "ConfigTexts.h"
#include "ConfigTool.h"
#include "FiscalVersion.h"
#include "Platform.h"
#include "config/PrinterSetup.h"
#include "drivers/ModelList.h"
#include "printer/PrinterRegistry.h"

int main(int argc, char** argv)
{
    PrepareStandardStreams();
    const std::vector<std::string> args = Utf8Arguments(argc, argv);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(kUsageText, stdout);
        return 0;
    }
    if (args.size() == 1 && args[0] == "--version") {
        std::puts("fiscal-config " FISCAL_VERSION_TEXT);
        return 0;
    }
    RegisterModelList();
    const ConfigOutcome outcome = RunConfigCommand(args, ThePrinterSetup().GetStore(), ThePrinterRegistry());
    std::fputs(outcome.out.c_str(), stdout);
    if (!outcome.error.empty())
        std::fprintf(stderr, "fiscal-config: %s\n", outcome.error.c_str());
    return outcome.status;
}
