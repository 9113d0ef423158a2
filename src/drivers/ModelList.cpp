// The one place that fixes which printer models exist and in what order the setup sheet
// lists them. The order is the one hosts and stored configurations have always seen; new
// models go at the end so that nobody's list shifts.
#include "core/EmptyPrinter.h"
#include "core/PrinterRegistry.h"
#include "drivers/posnet/CPosnet.h"

namespace {

CPrinterRegistry& BuildRegistry()
{
    static CPrinterRegistry registry;
    static CEmptyPrinter_Creator emptyPrinter;
    static CPosnet_Creator posnet;

    struct Row {
        CPrinterCollectionItem* creator;
        bool isDefault;
    };
    const Row rows[] = {
        {&emptyPrinter, true},
        {&posnet, false},
    };
    for (const Row& row : rows)
        registry.RegisterModel(row.creator, row.isDefault);
    return registry;
}

}  // namespace

CPrinterRegistry& ThePrinterRegistry()
{
    static CPrinterRegistry& registry = BuildRegistry();
    return registry;
}
