/*
 * Checks the printer model registry after the module has filled it. It checks that the model names
 * come back in a fixed order and that each name builds an object of exactly its own driver class,
 * which then reports that same name. It also checks that an unknown name fails with message 57669
 * and still hands back a CEmptyPrinter. Create gives the raw pointer from CreatePrinterByName to a
 * unique_ptr, so each test owns and frees what it builds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "core/PrinterError.h"
#include "drivers/ModelList.h"
#include "drivers/elemis/CElemisPrinter.h"
#include "drivers/elzab/CElzab.h"
#include "drivers/orhmet/COrhmet.h"
#include "drivers/orhmet/COrhmetDF3.h"
#include "drivers/posnet/CInnova.h"
#include "drivers/posnet/CPosnet2.h"
#include "drivers/posnet/CVega.h"
#include "drivers/posnet/CWiking.h"
#include "drivers/tpline/CTPLine.h"
#include "printer/EmptyPrinter.h"
#include "printer/PrinterRegistry.h"

namespace {

TEST(ModelList, NamesInTheirFixedOrder)
{
    // The module registers at every start; a second fill would chain the creators into a loop.
    RegisterModelList();
    CStringList names;
    // The expected list includes "<niewybrana>", which has no row in the creation cases below.
    ThePrinterRegistry().GetModelNames(names);
    EXPECT_EQ((CStringList{"Elemis GIGA", "Elzab", "<niewybrana>", "Innova Profit", "Orhmet DF-2",
                           "Orhmet DF-3", "Posnet (homologacja 2001)", "Posnet", "TP MINI",
                           "Optimus Wiking", "Optimus Vega"}),
              names);
}

// Writes the registry's result code through result and wraps whatever pointer was stored,
// including the fallback object on failure, so it is deleted when the test ends.
std::unique_ptr<IAbstractPrinter> Create(const char* name, int32_t* result)
{
    IAbstractPrinter* raw = nullptr;
    *result = ThePrinterRegistry().CreatePrinterByName(name, &raw);
    return std::unique_ptr<IAbstractPrinter>(raw);
}

template <class Driver>
bool IsExactly(const IAbstractPrinter* printer)
{
    // typeid on a dereferenced polymorphic object gives its dynamic type, so a subclass does not
    // count as its base: CPosnet2 must not pass as CPosnet. The null check comes first because
    // typeid of a dereferenced null pointer throws.
    return printer && typeid(*printer) == typeid(Driver);
}

TEST(ModelList, EachNameCreatesItsOwnDriver)
{
    struct Case {
        const char* name;
        bool (*isRightDriver)(const IAbstractPrinter*);
    } const cases[] = {
        {"Elemis GIGA", IsExactly<CElemisPrinter>},
        {"Elzab", IsExactly<CElzab>},
        {"Innova Profit", IsExactly<CInnova>},
        {"Orhmet DF-2", IsExactly<COrhmet>},
        {"Orhmet DF-3", IsExactly<COrhmetDF3>},
        {"Posnet (homologacja 2001)", IsExactly<CPosnet2>},
        {"Posnet", IsExactly<CPosnet>},
        {"TP MINI", IsExactly<CTPLine>},
        {"Optimus Wiking", IsExactly<CWiking>},
        {"Optimus Vega", IsExactly<CVega>},
    };
    for (const Case& c : cases) {
        int32_t result = -1;
        const auto printer = Create(c.name, &result);
        EXPECT_EQ(kResultOk, result) << c.name;
        // The driver check comes before GetModelName because the next line dereferences printer
        // without testing it.
        EXPECT_TRUE(c.isRightDriver(printer.get())) << c.name;
        CString model;
        printer->GetModelName(model);
        EXPECT_EQ(c.name, model);
    }

    // Names compare with case: a lower-case Posnet is no model.
    ResetLastPrinterError();
    // Starts at 0, not kResultFailure, so the check below proves the registry wrote the failure
    // itself.
    int32_t result = 0;
    const auto printer = Create("posnet", &result);
    EXPECT_EQ(kResultFailure, result);
    EXPECT_EQ(57669, GetLastPrinterError());
    // A failed lookup still yields an object, the empty printer, rather than null.
    EXPECT_TRUE(IsExactly<CEmptyPrinter>(printer.get()));
}

}  // namespace
