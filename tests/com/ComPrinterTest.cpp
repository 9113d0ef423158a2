// The printer object's methods against a configuration: none, or a Posnet whose port does
// not exist (enough for everything that does not reach the printer).
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "CHost.h"
#include "ComHost.h"
#include "NameList.h"
#include "TestIni.h"

namespace {

// The interfaces of one object, each asked for through the factory.
struct Printer {
    // Each member comes from its own CreatePrinter call and its own factory. Because every request
    // gives the one object, all members are interfaces of the same printer.
    ComRef<IPrinterInfo> info = CreatePrinter<IPrinterInfo>(IID_IPrinterInfo);
    ComRef<IDrawer> drawer = CreatePrinter<IDrawer>(IID_IDrawer);
    ComRef<IDisplay> display = CreatePrinter<IDisplay>(IID_IDisplay);
    ComRef<ISetup> setup = CreatePrinter<ISetup>(IID_ISetup);
    ComRef<IReport> report = CreatePrinter<IReport>(IID_IReport);
    ComRef<IFiscalDoc> document = CreatePrinter<IFiscalDoc>(IID_IFiscalDoc);
    ComRef<IPrinterLimits> limits = CreatePrinter<IPrinterLimits>(IID_IPrinterLimits);

    // The error is read through info, which keeps this object alive, so the text belongs to this
    // printer and not to a new object.
    std::string Error() { return ErrorText(info.get()); }
};

using ComPrinterTest = ComTest;

TEST_F(ComPrinterTest, ErrorTextFromTheStart)
{
    ComRef<IError> error = CreatePrinter<IError>(IID_IError);
    char text[FISCAL_TEXT_SIZE];
    // The x fill shows that the text written carries its own terminator.
    std::memset(text, 'x', sizeof text);
    // The answer is 1 because a new object starts with the init-failure text already recorded.
    EXPECT_EQ(1, error->GetErrorText(text));
    EXPECT_STREQ(kTextInitFailed, text);
}

// Every method that needs the printer says so when none is configured, touches none of its
// out arguments, and tries again next time.
TEST_F(ComPrinterTest, NoPrinterConfigured)
{
    // An empty ini leaves no printer configured.
    ScopedIni noPrinter("");
    Printer printer;
    // The out arguments start at recognisable values, so the end of the test can show that none of
    // them was written.
    char text[FISCAL_TEXT_SIZE] = "untouched";
    FISCAL_LONG a = 77, b = 77;
    int64_t when = 77;
    IFiscalStringList* list = nullptr;
    // Each call is paired with its method name, so a failed expectation names the method.
    const std::vector<std::pair<const char*, std::function<HRESULT()>>> calls = {
        {"CheckPrinter", [&] { return printer.info->CheckPrinter(); }},
        {"GetClock", [&] { return printer.info->GetClock(&when); }},
        {"GetPrinterId", [&] { return printer.info->GetPrinterId(text); }},
        {"GetPrinterNumber", [&] { return printer.info->GetPrinterNumber(text); }},
        {"GetVatRates", [&] { return printer.info->GetVatRates(&list); }},
        {"OpenDrawer", [&] { return printer.drawer->OpenDrawer(); }},
        {"DisplayText", [&] { return printer.display->DisplayText("Dzie\xF1 dobry"); }},
        {"ClearDisplay", [&] { return printer.display->ClearDisplay(); }},
        {"SetDiscountMode", [&] { return printer.setup->SetDiscountMode(1); }},
        {"SetSortOrder", [&] { return printer.setup->SetSortOrder(1); }},
        {"PrintDailyReport", [&] { return printer.report->PrintDailyReport(); }},
        {"PrintPeriodicReport", [&] { return printer.report->PrintPeriodicReport(); }},
        {"AddItem", [&] { return printer.document->AddItem("Chleb", "szt", 1, 2.5, 23, 0); }},
        {"ClearDocument", [&] { return printer.document->ClearDocument(); }},
        {"PrintReceipt", [&] { return printer.document->PrintReceipt(&a); }},
        {"GetDiscountSupport", [&] { return printer.limits->GetDiscountSupport(&a, &b); }},
        {"GetMaxNameLength", [&] { return printer.limits->GetMaxNameLength(&a); }},
        {"GetPriceFormat", [&] { return printer.limits->GetPriceFormat(&a, &b); }},
        {"GetQuantityFormat", [&] { return printer.limits->GetQuantityFormat(&a, &b); }},
        {"GetMaxPositions", [&] { return printer.limits->GetMaxPositions(&a); }},
    };
    for (const auto& call : calls) {
        EXPECT_EQ(FISCAL_E_FAILURE, call.second()) << call.first;
        // The text is read after each call, so every method must record the no-printer text
        // itself.
        EXPECT_EQ(kTextNoPrinter, printer.Error()) << call.first;
    }
    EXPECT_STREQ("untouched", text);
    EXPECT_EQ(77, a);
    EXPECT_EQ(77, b);
    EXPECT_EQ(77, when);
    // A failed GetVatRates must not hand out a list.
    EXPECT_EQ(nullptr, list);
}

TEST_F(ComPrinterTest, LimitsComeFromTheModel)
{
    // A missing port is enough here, because the limits come from the model and no call reaches
    // the port.
    ScopedIni posnet(PosnetConfiguration(kMissingPort));
    Printer printer;
    struct Case {
        const char* what;
        std::function<HRESULT(FISCAL_LONG*, FISCAL_LONG*)> call;
        FISCAL_LONG first, second;
    };
    const Case cases[] = {
        {"discount", [&](FISCAL_LONG* a, FISCAL_LONG* b) { return printer.limits->GetDiscountSupport(a, b); }, 0, 0},
        {"name", [&](FISCAL_LONG* a, FISCAL_LONG*) { return printer.limits->GetMaxNameLength(a); }, 40, -1},
        {"price", [&](FISCAL_LONG* a, FISCAL_LONG* b) { return printer.limits->GetPriceFormat(a, b); }, 8, 2},
        {"quantity", [&](FISCAL_LONG* a, FISCAL_LONG* b) { return printer.limits->GetQuantityFormat(a, b); }, 6, 4},
        {"positions", [&](FISCAL_LONG* a, FISCAL_LONG*) { return printer.limits->GetMaxPositions(a); }, 255, -1},
    };
    for (const Case& c : cases) {
        // Both outputs start at -1, so for a method with one out argument the expected second
        // value of -1 means it stayed unwritten.
        FISCAL_LONG first = -1, second = -1;
        EXPECT_EQ(0, c.call(&first, &second)) << c.what;
        EXPECT_EQ(c.first, first) << c.what;
        EXPECT_EQ(c.second, second) << c.what;
    }
}

// Results and texts of the driver come back unchanged; a text method fills the buffer
// whatever the driver answered.
TEST_F(ComPrinterTest, DriverResultsReachTheHost)
{
    ScopedIni posnet(PosnetConfiguration(kMissingPort));
    Printer printer;
    // Discount mode 2 and sort order 4 are refused as bad arguments, while sort order 3 is
    // accepted.
    EXPECT_EQ(FISCAL_E_FAILURE, printer.setup->SetDiscountMode(2));
    EXPECT_EQ(kTextBadArgument, printer.Error());
    EXPECT_EQ(FISCAL_E_FAILURE, printer.setup->SetSortOrder(4));
    EXPECT_EQ(kTextBadArgument, printer.Error());
    EXPECT_EQ(0, printer.setup->SetSortOrder(3));

    char text[FISCAL_TEXT_SIZE] = "untouched";
    // This model has no printer number, yet the buffer is still set to an empty string.
    EXPECT_EQ(FISCAL_E_NOTIMPL, printer.info->GetPrinterNumber(text));
    EXPECT_STREQ("", text);
    EXPECT_EQ(kTextNotImplemented, printer.Error());

    // Opening the drawer needs the port, so the error is the port-open failure.
    EXPECT_EQ(FISCAL_E_FAILURE, printer.drawer->OpenDrawer());
    EXPECT_EQ(kTextPortFailed, printer.Error());
}

TEST_F(ComPrinterTest, ReceiptRefusedWhenEmptyOrTooLong)
{
    ScopedIni posnet(PosnetConfiguration(kMissingPort));
    Printer printer;
    // The number starts at 5, so the test can show that refused prints leave it alone.
    FISCAL_LONG number = 5;
    EXPECT_EQ(FISCAL_E_FAILURE, printer.document->PrintReceipt(&number));
    EXPECT_EQ(kTextEmptyReceipt, printer.Error());

    // 255 items fill the receipt to the maximum that GetMaxPositions reports for this model.
    for (int i = 0; i < 255; ++i)
        ASSERT_EQ(0, printer.document->AddItem("Bu\xB3ka", "szt", 1, 0.5, 23, 0)) << printer.Error();
    // The maximum passes the object's checks and reaches the driver, which finds no port.
    EXPECT_EQ(FISCAL_E_FAILURE, printer.document->PrintReceipt(&number));
    EXPECT_EQ(kTextPortFailed, printer.Error());

    // AddItem accepts a 256th item; the limit is checked only when printing.
    ASSERT_EQ(0, printer.document->AddItem("Bu\xB3ka", "szt", 1, 0.5, 23, 0));
    EXPECT_EQ(FISCAL_E_FAILURE, printer.document->PrintReceipt(&number));
    EXPECT_EQ(kTextTooManyPositions, printer.Error());
    EXPECT_EQ(5, number);

    EXPECT_EQ(0, printer.document->ClearDocument());
    // After clearing, the empty-receipt check is reached even with a null number pointer.
    EXPECT_EQ(FISCAL_E_FAILURE, printer.document->PrintReceipt(nullptr));
    EXPECT_EQ(kTextEmptyReceipt, printer.Error());
}

// Announcing names does not make a failed driver creation count as done.
TEST_F(ComPrinterTest, AddNamesLeavesTheRetryAlone)
{
    ScopedIni ini("");
    Printer printer;
    NameList names({"kasjer", "numer_dokumentu"});
    EXPECT_EQ(0, printer.setup->AddNames(&names));
    // A null list is also answered with success.
    EXPECT_EQ(0, printer.setup->AddNames(nullptr));
    // Both calls must leave no reference to the list behind.
    EXPECT_EQ(0, names.References());

    // A printer configuration written after the names must still get its driver created by the
    // next method.
    ini.Write(PosnetConfiguration(kMissingPort));
    FISCAL_LONG count = 0;
    EXPECT_EQ(0, printer.limits->GetMaxPositions(&count));
    EXPECT_EQ(255, count);
}

// No dialog could be shown, so nothing was chosen: the failed creation is retried, and
// the configuration selected afterwards gets its driver.
TEST_F(ComPrinterTest, SetupWithoutDialogLeavesTheRetryAlone)
{
    // Raw ini text with one printer entry named Kasa and a parameters section that points at the
    // missing port.
    ScopedIni ini("[drukarka fiskalna]\r\n"
                  "drukarka1=Kasa,Posnet\r\n"
                  "[drukarka1:Posnet Parametry]\r\n"
                  "Port=" + std::string(kMissingPort) + "\r\n");
    Printer printer;
    FISCAL_LONG changed = 5;
    // Without a dialog the setup answers 0 and reports no change.
    EXPECT_EQ(0, printer.setup->ShowSetup(&changed));
    EXPECT_EQ(0, changed);
    // Selecting the configured entry by name lets the following calls create its driver.
    EXPECT_EQ(0, printer.setup->SelectPrinter("Kasa"));
    EXPECT_EQ(0, printer.document->AddItem("Chleb", "szt", 1, 2.5, 23, 0)) << printer.Error();
    FISCAL_LONG count = 0;
    EXPECT_EQ(0, printer.limits->GetMaxPositions(&count));
    EXPECT_EQ(255, count);
}

TEST_F(ComPrinterTest, SelectedPrinterIsCutToTheBuffer)
{
    // A 300-character name, used to check the cut to FISCAL_TEXT_SIZE - 1 characters plus a
    // terminator.
    const std::string longName(300, 'N');
    ScopedIni ini("[drukarka fiskalna]\r\n"
                  "aktualna drukarka=1\r\n"
                  "drukarka1=Sklep,Posnet\r\n"
                  "drukarka2=" + longName + ",Posnet\r\n");
    Printer printer;
    // Eight bytes past FISCAL_TEXT_SIZE show that nothing is written beyond the buffer.
    char text[FISCAL_TEXT_SIZE + 8];
    // Selection ignores case, and the name comes back spelled as in the ini.
    EXPECT_EQ(0, printer.setup->SelectPrinter("SKLEP"));
    EXPECT_EQ(0, printer.setup->GetSelectedPrinter(text));
    EXPECT_STREQ("Sklep", text);

    EXPECT_EQ(0, printer.setup->SelectPrinter(longName.c_str()));
    std::memset(text, 'x', sizeof text);
    EXPECT_EQ(0, printer.setup->GetSelectedPrinter(text));
    EXPECT_EQ(longName.substr(0, FISCAL_TEXT_SIZE - 1), std::string(text));
    EXPECT_EQ(std::string(8, 'x'), std::string(text + FISCAL_TEXT_SIZE, 8));

    // An unknown name is still answered with 0, but it leaves no selection, so the text read back
    // is empty.
    EXPECT_EQ(0, printer.setup->SelectPrinter("nieznana"));
    EXPECT_EQ(0, printer.setup->GetSelectedPrinter(text));
    EXPECT_STREQ("", text);
}

// The C form of the tables reaches the same methods.
TEST_F(ComPrinterTest, HostWrittenInC)
{
    ScopedIni posnet(PosnetConfiguration(kMissingPort));
    // The object is passed as IUnknown, and CHostRun asks for the other interfaces itself.
    ComRef<IUnknown> object = CreatePrinter<IUnknown>(IID_IUnknown);
    CHostReport report;
    // 0 means all three interfaces were found.
    ASSERT_EQ(0, CHostRun(object.get(), &report));
    EXPECT_EQ(0, report.addItem);
    EXPECT_EQ(0, report.maxPositionsResult);
    EXPECT_EQ(255, report.maxPositions);
    EXPECT_EQ(0, report.clearDocument);
    // ClearDocument emptied the receipt before printing, so printing fails with the empty-receipt
    // text that the C host then reads.
    EXPECT_EQ(FISCAL_E_FAILURE, report.printReceipt);
    EXPECT_EQ(1, report.errorResult);
    EXPECT_STREQ(kTextEmptyReceipt, report.errorText);
}

}  // namespace
