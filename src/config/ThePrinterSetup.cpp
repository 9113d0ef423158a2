/*
 * Keeps the process's single CPrinterSetup, built on first use over the INI store unless
 * ResetPrinterSetup installed one over another store.
 */
#include "config/IniPersistentParams.h"
#include "config/PrinterSetup.h"

namespace {

const char kIniFileName[] = "virodov.ini";

std::unique_ptr<CPrinterSetup>& Instance()
{
    static std::unique_ptr<CPrinterSetup> setup;
    return setup;
}

}  // namespace

CPrinterSetup& ThePrinterSetup()
{
    std::unique_ptr<CPrinterSetup>& setup = Instance();
    if (!setup)
        setup = std::make_unique<CPrinterSetup>(std::make_unique<CIniPersistentParams>(kIniFileName));
    return *setup;
}

void ResetPrinterSetup(std::unique_ptr<IPersistentParams> store)
{
    std::unique_ptr<CPrinterSetup>& setup = Instance();
    // The old setup is destroyed before the new one is built; a null store leaves none, so the
    // next ThePrinterSetup call builds the INI-backed one.
    setup.reset();
    if (store)
        setup = std::make_unique<CPrinterSetup>(std::move(store));
}
