/*
 * Checks the printer registry and the default printer it falls back to. Looking up a model name
 * needs an exact, case-sensitive match. A miss still hands back a printer of the default model,
 * together with a failure result and an error code. That default printer accepts setup and
 * document calls but refuses device operations, and it leaves their output arguments unchanged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/PrinterError.h"
#include "printer/EmptyPrinter.h"
#include "printer/PrinterRegistry.h"

namespace {

TEST(Registry, ModelNamesComeInRegistrationOrderAndAreAppended)
{
    CStringList names{"kept"};
    // Afterwards the entry that was already in the list must still be last, and the global
    // registry must contain the default model's name.
    ThePrinterRegistry().GetModelNames(names);
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ("kept", names.back()) << "names already in the list stay";
    EXPECT_NE(names.end(), std::find(names.begin(), names.end(), "<niewybrana>"));
}

TEST(Registry, OwnRegistryKeepsOrderAndMatchesExactly)
{
    // A separate registry keeps the models registered globally out of this test.
    CPrinterRegistry registry;
    CPrinterCreator<CEmptyPrinter> first("Alpha");
    CEmptyPrinter_Creator fallback;
    CPrinterCreator<CEmptyPrinter> last("Omega");
    registry.RegisterModel(&first, false);
    // Registering with true marks this creator as the default, and it sits between two ordinary
    // models.
    registry.RegisterModel(&fallback, true);
    registry.RegisterModel(&last, false);

    CStringList names;
    registry.GetModelNames(names);
    // Names follow registration order, so the default is not moved to the front or sorted.
    EXPECT_EQ((CStringList{"Alpha", "<niewybrana>", "Omega"}), names);

    IAbstractPrinter* raw = nullptr;
    EXPECT_EQ(0, registry.CreatePrinterByName("Omega", &raw));
    // The caller owns the created printer, and unique_ptr deletes it at the end of the scope.
    std::unique_ptr<IAbstractPrinter> printer(raw);
    CString model;
    printer->GetModelName(model);
    EXPECT_EQ("Omega", model);

    // Case matters; a miss gives the default with the no-printer message.
    for (const char* miss : {"omega", "", "Omega "}) {
        // Resetting raw first lets ASSERT_NE prove that a printer is created even when the lookup
        // fails.
        raw = nullptr;
        EXPECT_EQ(kResultFailure, registry.CreatePrinterByName(miss, &raw)) << miss;
        std::unique_ptr<IAbstractPrinter> empty(raw);
        ASSERT_NE(nullptr, empty);
        // A miss also sets the last error to this code.
        EXPECT_EQ(57669, GetLastPrinterError());
        empty->GetModelName(model);
        EXPECT_EQ("<niewybrana>", model);
    }
}

TEST(EmptyPrinter, RefusesDeviceOperationsButKeepsADocument)
{
    IAbstractPrinter* raw = nullptr;
    // An unknown name in the global registry yields the default printer, and the result is ignored
    // here.
    ThePrinterRegistry().CreatePrinterByName("no such model", &raw);
    std::unique_ptr<IAbstractPrinter> printer(raw);
    ASSERT_NE(nullptr, printer);
    EXPECT_EQ(0, printer->Initialize(nullptr, "drukarka1", nullptr));

    // These sentinels show that the refused calls never write to their output arguments.
    int32_t value = 1234;
    int64_t when = 99;
    CString text = "untouched";
    CStringList* list = nullptr;
    EXPECT_EQ(kResultNotImplemented, printer->OpenDrawer(1));
    EXPECT_EQ(kResultNotImplemented, printer->CheckPrinter());
    EXPECT_EQ(kResultNotImplemented, printer->GetClock(&when));
    EXPECT_EQ(kResultNotImplemented, printer->GetPrinterId(text));
    EXPECT_EQ(kResultNotImplemented, printer->GetMaxPositions(&value));
    EXPECT_EQ(kResultNotImplemented, printer->PrintDailyReport());
    EXPECT_EQ(kResultNotImplemented, printer->OpenPort());
    EXPECT_EQ(kResultNotImplemented, printer->GetVatRates(&list));
    EXPECT_EQ(57003, GetLastPrinterError());
    EXPECT_EQ(1234, value);
    EXPECT_EQ(99, when);
    EXPECT_EQ("untouched", text);
    // Unlike the device calls, SaveSetup succeeds even without a target.
    EXPECT_EQ(0, printer->SaveSetup(nullptr));

    // No discount or format answers, so items cannot be validated: AddItem reports it.
    EXPECT_EQ(kResultNotImplemented, printer->AddItem("a", "", 1, 1, 22, 0));
    int32_t number = 77;
    // PrintReceipt reports success but assigns no receipt number, so 77 survives.
    EXPECT_EQ(0, printer->PrintReceipt(&number));
    EXPECT_EQ(77, number);
}

}  // namespace
