// fiscal-config over a real INI file: what an installer's script sets is what the module
// reads, and every refusal leaves the file exactly as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConfigTool.h"
#include "config/PrinterEntries.h"
#include "drivers/ModelList.h"
#include "printer/PrinterRegistry.h"
#include "unit/IniStoreTest.h"

namespace {

using Args = std::vector<std::string>;

// Runs the tool's commands against the INI store from IniStoreTest, with the models registered so
// that commands can resolve model names and their keys.
class ConfigToolTest : public IniStoreTest {
protected:
    // One store for the file, as the tool has: the profile functions cache what they read.
    void SetUp() override
    {
        // The base SetUp runs before Store() is taken.
        IniStoreTest::SetUp();
        RegisterModelList();
        m_store = &Store();
    }

    // Status 0 is success, 1 is a refusal and 2 is a usage error, as the tests below expect.
    ConfigOutcome Run(const Args& args) { return RunConfigCommand(args, *m_store, ThePrinterRegistry()); }

    // Runs and expects success.
    std::string Ok(const Args& args)
    {
        const ConfigOutcome outcome = Run(args);
        // args[0] names the command in failure output, so Ok needs at least one argument.
        EXPECT_EQ(0, outcome.status) << args[0] << ": " << outcome.error;
        return outcome.out;
    }

    void SetUpTill()
    {
        // Two configurations are made. The first gets a port and becomes current; the second keeps
        // its model's defaults. Later tests depend on this state.
        Ok({"add", "Kasa 1", "Posnet"});
        Ok({"add", "Zaplecze", "Elemis GIGA"});
        Ok({"set", "Kasa 1", "Port", "COM5"});
        Ok({"select", "Kasa 1"});
    }

    CIniPersistentParams* m_store = nullptr;
};

TEST_F(ConfigToolTest, AnInstallerScriptSetsUpWhatTheModuleReads)
{
    SetUpTill();
    // The lower-case name still finds "Kasa 1", because configuration names match without regard
    // to case.
    Ok({"set", "kasa 1", "Linia naglowka nr 1", "Sklep „Żabka” ##sklep##"});
    Ok({"set", "Kasa 1", "Stawka VAT marża", "D"});

    PrinterEntry current;
    // A fresh CPrinterEntries over the same store reads back what the module would see.
    ASSERT_TRUE(CPrinterEntries(*m_store).ReadCurrent(current));
    EXPECT_EQ("Kasa 1", current.name);
    EXPECT_EQ("Posnet", current.model);
    const std::string file = ReadBytes();
    // Windows-1250 in the file: Ż is 0xAF, the quotes 0x84 and 0x94, ż 0xBF.
    EXPECT_NE(std::string::npos, file.find("Linia naglowka nr 1=Sklep \x84\xAF" "abka\x94 ##sklep##")) << file;
    EXPECT_NE(std::string::npos, file.find("Stawka VAT mar\xBF" "a=D")) << file;

    // Each list line is name, tab, model, with a tab and "*" added on the current configuration.
    EXPECT_EQ("Kasa 1\tPosnet\t*\nZaplecze\tElemis GIGA\n", Ok({"list"}));
    // Key names also match without regard to case.
    EXPECT_EQ("COM5\n", Ok({"get", "Kasa 1", "port"}));
    EXPECT_EQ("Sklep „Żabka” ##sklep##\n", Ok({"get", "Kasa 1", "Linia naglowka nr 1"}));
}

// Each model has its own keys; an unset key reads as the module's default.
TEST_F(ConfigToolTest, KeysAndDefaultsAreTheModels)
{
    SetUpTill();
    Ok({"add", "Biuro", "Orhmet DF-2"});
    // status 1 means the model has no such key. For status 0, out is the value, or the model's
    // default when unset: the configuration never given a port reads COM2, and a header line that
    // exists but is unset reads as an empty line.
    struct Case {
        const char* name;
        const char* key;
        int status;
        const char* out;
    } cases[] = {
        {"Zaplecze", "Kod dostepu kasjera", 0, "7305\n"},
        {"Kasa 1", "Kod dostepu kasjera", 1, ""},
        {"Kasa 1", "Odczyt transmisji blokowo timeout", 0, "5000\n"},
        {"Zaplecze", "Odczyt transmisji blokowo", 1, ""},
        {"Biuro", "Linia naglowka nr 3", 0, "\n"},
        {"Biuro", "Linia naglowka nr 4", 1, ""},
        {"Biuro", "Linia stopki nr 1", 1, ""},
        {"Kasa 1", "Port", 0, "COM5\n"},
        {"Biuro", "Port", 0, "COM2\n"},
    };
    for (const Case& c : cases) {
        const ConfigOutcome outcome = Run({"get", c.name, c.key});
        EXPECT_EQ(c.status, outcome.status) << c.name << " / " << c.key;
        EXPECT_EQ(c.out, outcome.out) << c.name << " / " << c.key;
    }
}

// The access code signs the cashier on: a listing never shows it.
TEST_F(ConfigToolTest, ShowListsTheKeysAndHidesTheAccessCode)
{
    SetUpTill();
    Ok({"set", "Zaplecze", "Kod dostepu kasjera", "9911"});
    const std::string shown = Ok({"show", "Zaplecze"});
    // Position 0 means the name and model line comes first.
    EXPECT_EQ(0u, shown.find("Zaplecze\tElemis GIGA\n")) << shown;
    EXPECT_NE(std::string::npos, shown.find("Port=COM2\n")) << shown;
    EXPECT_NE(std::string::npos, shown.find("Kod dostepu kasjera=<**>\n")) << shown;
    // The code appears nowhere in the listing, yet "get" still returns it.
    EXPECT_EQ(std::string::npos, shown.find("9911")) << shown;
    EXPECT_EQ("9911\n", Ok({"get", "Zaplecze", "Kod dostepu kasjera"}));
}

TEST_F(ConfigToolTest, RefusalsSayWhyAndLeaveTheFileAlone)
{
    SetUpTill();
    // Model names are case-sensitive ("posnet" is refused) while configuration names are not
    // ("KASA 1" clashes with "Kasa 1"). Ports must be COM1 to COM255 with no leading zero, so
    // COM0, COM256 and COM05 are all refused.
    struct Case {
        Args args;
        const char* says;
    } cases[] = {
        {{"add", "Kasa 2", "Posnet 9000"}, "Nieznany model drukarki fiskalnej: Posnet 9000"},
        {{"add", "Kasa 2", "posnet"}, "Nieznany model"},
        {{"add", "Kasa,2", "Posnet"}, "nie może zawierać przecinka"},
        {{"add", "KASA 1", "Posnet"}, "o tej nazwie już istnieje"},
        {{"add", "", "Posnet"}, "nie może być pusta"},
        {{"add", "Kasa ☃", "Posnet"}, "spoza polskiej strony kodowej"},
        {{"set", "Kasa 1", "Kod dostepu kasjera", "1"}, "Model Posnet nie ma klucza Kod dostepu kasjera"},
        {{"set", "Kasa 1", "Obcinanie", "1"}, "nie ma klucza Obcinanie"},
        {{"set", "Kasa 1", "Otwieranie szuflady", "2"}, "Zła wartość klucza Otwieranie szuflady: 2 (dozwolone: 0 lub 1)"},
        {{"set", "Kasa 1", "Port", "COM0"}, "Zła wartość klucza Port"},
        {{"set", "Kasa 1", "Port", "COM256"}, "Zła wartość klucza Port"},
        {{"set", "Kasa 1", "Port", "LPT1"}, "Zła wartość klucza Port"},
        {{"set", "Kasa 1", "Port", "COM05"}, "Zła wartość klucza Port"},
        {{"set", "Kasa 1", "Odczyt transmisji blokowo", "3"}, "dozwolone: 0, 1 lub 2"},
        {{"set", "Kasa 1", "Odczyt transmisji blokowo timeout", "2000000001"}, "od 0 do 2000000000"},
        {{"set", "Kasa 1", "Odczyt transmisji blokowo timeout", "-1"}, "od 0 do 2000000000"},
        {{"set", "Kasa 1", "Stawka VAT marża", "H"}, "od A do G"},
        // A line break would end the value and write a key of its own.
        {{"set", "Kasa 1", "Linia naglowka nr 1", "Sklep\nPort=COM9"}, "bez znaków sterujących"},
        {{"set", "Kasa 9", "Port", "COM1"}, "Nie ma drukarki fiskalnej o nazwie Kasa 9."},
        {{"select", "Kasa 9"}, "Nie ma drukarki fiskalnej o nazwie Kasa 9."},
        {{"remove", "Kasa 9"}, "Nie ma drukarki fiskalnej o nazwie Kasa 9."},
        {{"show", "Kasa 9"}, "Nie ma drukarki fiskalnej"},
        {{"get", "Kasa 1", "Kolor"}, "nie ma klucza Kolor"},
        {{"keys", "Posnet 9000"}, "Nieznany model"},
    };
    // One snapshot serves all cases, so a refusal that wrote anything fails that case and every
    // later one.
    const std::string before = ReadBytes();
    for (const Case& c : cases) {
        const ConfigOutcome outcome = Run(c.args);
        EXPECT_EQ(1, outcome.status) << c.args[0] << " " << c.args[1];
        EXPECT_NE(std::string::npos, outcome.error.find(c.says)) << outcome.error;
        // A refusal's text goes only to error; out stays empty.
        EXPECT_EQ("", outcome.out) << c.args[0];
        EXPECT_EQ(before, ReadBytes()) << c.args[0] << " " << c.args[1];
    }
}

TEST_F(ConfigToolTest, WrongCommandLinesAreUsageErrors)
{
    // The cases are no arguments, an unknown command, too few arguments twice, and an extra
    // argument.
    const Args cases[] = {{}, {"lista"}, {"add", "Kasa 1"}, {"set", "Kasa 1", "Port"}, {"list", "x"}};
    for (const Args& args : cases) {
        const ConfigOutcome outcome = Run(args);
        EXPECT_EQ(2, outcome.status) << (args.empty() ? "(none)" : args[0]);
        EXPECT_FALSE(outcome.error.empty());
    }
    // Usage errors are rejected before anything creates the INI file.
    EXPECT_FALSE(Exists());
}

// As the setup sheet: removing the current configuration leaves none current, and a
// freed slot is taken by the next one added.
TEST_F(ConfigToolTest, RemovingTheCurrentOneLeavesNoneCurrent)
{
    SetUpTill();
    // Case differs from the name given at "add", so the match ignores case here too.
    Ok({"remove", "KASA 1"});
    PrinterEntry current;
    EXPECT_FALSE(CPrinterEntries(*m_store).ReadCurrent(current));
    EXPECT_EQ("Zaplecze\tElemis GIGA\n", Ok({"list"}));
    Ok({"add", "Kasa 3", "Elzab"});
    PrinterEntry added;
    ASSERT_TRUE(CPrinterEntries(*m_store).FindByName("Kasa 3", added));
    // "Kasa 1" held entry 1 and "Zaplecze" entry 2, so the freed entry 1 is where the new one
    // goes.
    EXPECT_EQ(1, added.number);
}

TEST_F(ConfigToolTest, TheListHoldsAHundred)
{
    // Entries are written straight into the list section, not through the tool, to fill every
    // slot. The expected message assumes kMaxPrinterEntries is 100.
    for (int i = 1; i <= kMaxPrinterEntries; ++i)
        m_store->WriteCString(kPrinterListSection, EntryKey(i), "K" + std::to_string(i) + ",Posnet");
    const std::string before = ReadBytes();
    const ConfigOutcome outcome = Run({"add", "K101", "Posnet"});
    EXPECT_EQ(1, outcome.status);
    EXPECT_NE(std::string::npos, outcome.error.find("lista zawiera już 100 drukarek")) << outcome.error;
    EXPECT_EQ(before, ReadBytes());
}

TEST_F(ConfigToolTest, ModelsAreTheModulesList)
{
    // The expected text is the registry's names in registry order, one per line, which the tool
    // must print exactly.
    CStringList names;
    ThePrinterRegistry().GetModelNames(names);
    std::string expected;
    for (const CString& name : names)
        expected += name + "\n";
    const std::string listed = Ok({"models"});
    EXPECT_EQ(expected, listed);
    EXPECT_NE(std::string::npos, listed.find("Orhmet DF-3\n"));
}

}  // namespace
