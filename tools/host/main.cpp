// fiscal-host: a till on the command line. It reaches the module only through its
// class-object export, as a point-of-sale program does.
#include <cstdio>
#include <string>

#include "CommandLine.h"
#include "Commands.h"
#include "FiscalVersion.h"
#include "Platform.h"

int main(int argc, char** argv)
{
    PrepareStandardStreams();
    HostOptions options;
    std::string error;
    if (!ParseCommandLine(Utf8Arguments(argc, argv), &options, &error)) {
        std::fprintf(stderr, "fiscal-host: %s\n(fiscal-host --help lists the commands)\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::puts("fiscal-host " FISCAL_VERSION_TEXT);
        return 0;
    }

    const std::string path = options.module.empty() ? DefaultModulePath() : options.module;
    ModuleEntries module;
    if (!LoadModule(path, &module, &error)) {
        std::fprintf(stderr, "fiscal-host: %s\n", error.c_str());
        return 1;
    }
    int status = 0;
    {
        ComPtr<IClassFactory> factory;
        const HRESULT result = module.getClassObject(CLSID_FiscalPrinter, IID_IClassFactory, factory.PutVoid());
        PrinterObject printer;
        if (result != 0 || !factory || !printer.Create(factory.get())) {
            std::fprintf(stderr, "fiscal-host: %s gives no printer object (0x%08X)\n", path.c_str(),
                         static_cast<unsigned>(result));
            return 1;
        }
        status = FindCommand(options.command)->run(printer, options);
    }
    // Every reference is given back, as a till must before it unloads the module.
    if (module.canUnloadNow() != 0)
        std::fputs("fiscal-host: warning: the module is still in use after the host let go of it\n", stderr);
    return status;
}
