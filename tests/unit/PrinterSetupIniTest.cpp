// The configuration list over the real INI store: the keys it writes are the bytes the
// file holds, and the module's own list can be pointed at a file for a test.
#include "FakeModels.h"
#include "FakeSetupUi.h"
#include "IniStoreTest.h"
#include "config/PrinterSetup.h"
#include "core/PrinterError.h"

namespace {

const WindowHandle kHost = reinterpret_cast<WindowHandle>(0x4057);

bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class PrinterSetupIniTest : public IniStoreTest {
protected:
    // Installs the fake dialog before each test and removes it after, so none is left for the next
    // test. DriverLog is cleared on both sides.
    void SetUp() override
    {
        IniStoreTest::SetUp();
        SetSetupUi(&ui);
        DriverLog::Reset();
    }
    void TearDown() override
    {
        SetSetupUi(nullptr);
        DriverLog::Reset();
        IniStoreTest::TearDown();
    }

    SetupLog log;
    FakeSetupUi ui{log};
    TestModels models;
};

// "aktualna drukarka=2" makes Sklep current, so its section's margin letter B reaches the driver.
// Selecting "kasa 1" matches Kasa 1 regardless of case and writes 1 at once. Adding Kasa 2 in the
// dialog takes the empty drukarka3 and becomes current. Its new section gets an empty margin key,
// and the drukarka1 line keeps its exact bytes.
TEST_F(PrinterSetupIniTest, WorkedExampleFileIsReadAndExtended)
{
    WriteBytes("virodov.ini",
               "[drukarka fiskalna]\r\n"
               "aktualna drukarka=2\r\n"
               "drukarka1=Kasa 1,Elzab\r\n"
               "drukarka2=Sklep,Posnet\r\n"
               "drukarka3=\r\n"
               "[drukarka2:Posnet Parametry]\r\n"
               "Port=COM2\r\n"
               "Stawka VAT mar\xBF" "a=B\r\n");
    CPrinterSetup setup(std::make_unique<CIniPersistentParams>(PathOf("virodov.ini")), models.registry);
    PrinterSlot printer;
    ASSERT_EQ(0, setup.CreateCurrentPrinter(printer, kHost));
    char letter = 0;
    EXPECT_TRUE(ParamsOf(printer.get())->GetMarginVatRate(&letter));
    EXPECT_EQ('B', letter);
    CString name;
    setup.GetCurrentPrinterName(name);
    EXPECT_EQ("Sklep", name);

    setup.SelectPrinterByName("kasa 1");
    EXPECT_TRUE(Holds(ReadBytes(), "aktualna drukarka=1\r\n"));
    setup.SelectPrinterByName("Sklep");

    int32_t changed = 0;
    ui.script = [](FakeSetupUi& user) {
        user.newNames = {"Kasa 2"};
        user.Send(kSetupAdd);
        user.ChooseModel("Posnet");
        user.Send(kSetupApplied);
    };
    EXPECT_EQ(0, setup.ShowSetupDialog(printer, &changed));
    EXPECT_EQ(1, changed);
    const std::string file = ReadBytes();
    EXPECT_TRUE(Holds(file, "drukarka3=Kasa 2,Posnet\r\n")) << file;
    EXPECT_TRUE(Holds(file, "aktualna drukarka=3\r\n")) << file;
    EXPECT_TRUE(Holds(file, "[drukarka3:Posnet Parametry]\r\n")) << file;
    EXPECT_TRUE(Holds(file, "Stawka VAT mar\xBF" "a=\r\n")) << file;
    EXPECT_TRUE(Holds(file, "drukarka1=Kasa 1,Elzab\r\n")) << file;
}

// ThePrinterSetup gives the same object until the next reset. A second reset over the same file
// keeps what the file holds, entry 7 named A as current. It starts with no announced names and the
// margin option off.
TEST_F(PrinterSetupIniTest, ModuleListCanBeResetOntoAFile)
{
    WriteBytes("reset.ini", "[drukarka fiskalna]\r\ndrukarka7=A,Elzab\r\n");
    ResetPrinterSetup(std::make_unique<CIniPersistentParams>(PathOf("reset.ini")));
    CPrinterSetup& first = ThePrinterSetup();
    EXPECT_EQ(&first, &ThePrinterSetup());
    first.AddNames({"x"});
    first.SetOptions("stawka_VAT_marza=1");
    first.SelectPrinterByName("a");
    EXPECT_TRUE(Holds(ReadBytes("reset.ini"), "aktualna drukarka=7\r\n"));

    ResetPrinterSetup(std::make_unique<CIniPersistentParams>(PathOf("reset.ini")));
    CString name;
    ThePrinterSetup().GetCurrentPrinterName(name);
    EXPECT_EQ("A", name);
    EXPECT_TRUE(ThePrinterSetup().GetVariableNames().empty()) << "a fresh list";
    EXPECT_EQ(0, ThePrinterSetup().GetMarginVatOption());
    ResetPrinterSetup();
}

// A choice that cannot be stored is a failure the host can read, not a success.
TEST_F(PrinterSetupIniTest, SelectingAPrinterThatCannotBeStoredFails)
{
    // A directory under the file's name makes the write fail with 57005. The error text names
    // virodov.ini even though the path is folder.ini.
    std::filesystem::create_directory(m_dir / "folder.ini");
    CPrinterSetup setup(std::make_unique<CIniPersistentParams>(PathOf("folder.ini")), models.registry);
    ResetLastPrinterError();
    EXPECT_EQ(kResultFailure, setup.SelectPrinterByName("Kasa"));
    EXPECT_EQ(57005, GetLastPrinterError());
    CString text;
    GetLastPrinterErrorText(text);
    EXPECT_EQ("Nie uda\xB3o si\xEA zapisa\xE6 ustawie\xF1 w pliku virodov.ini", text);
}

}  // namespace
