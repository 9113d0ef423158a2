// Receipts on the Posnet simulator: what reaches the paper. Runs under with-sim, which
// gives the port in FISCAL_TEST_COM and the paper roll's file in FISCAL_TEST_ROLL.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ComHost.h"
#include "TestIni.h"

namespace {

// Prints receipts through the module's COM interfaces against a printer simulator, then checks the
// text that reaches the simulated paper roll. SetUp skips each test unless both environment
// variables are set, then writes an INI whose current configuration uses the simulator's port and
// whose first header line holds a variable placeholder. The first test sets that variable through
// one created object and prints through another, then reads the roll file line by line. The second
// keeps a VAT-rate list after releasing the object that made it, and expects the module to refuse
// unloading while the list is alive.
const char* Environment(const char* name)
{
    const char* value = std::getenv(name);
    // An unset variable and an empty one both give nullptr, so SetUp's skip also covers a variable
    // set to "".
    return value && *value ? value : nullptr;
}

std::vector<std::string> RollLines()
{
    // Binary mode keeps every byte, and getline strips only the '\n', so HasLine compares each
    // line exactly as the roll holds it.
    std::ifstream in(Environment("FISCAL_TEST_ROLL"), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class ComSimTest : public ComTest {
protected:
    void SetUp() override
    {
        if (!Environment("FISCAL_TEST_COM") || !Environment("FISCAL_TEST_ROLL"))
            GTEST_SKIP() << "needs the simulator: run under tests/com/with-sim";
        // The optional is filled only after the skip check. The ScopedIni puts the earlier INI
        // back when the fixture is destroyed, and the ##kasjer## placeholder is what the "Kasjer
        // ..." check below looks for.
        ini.emplace(PosnetConfiguration(Environment("FISCAL_TEST_COM"), "Linia naglowka nr 1=Kasjer ##kasjer##\r\n"));
    }

    std::optional<ScopedIni> ini;
};

// Variables set through one instance request are seen by the receipt of another.
TEST_F(ComSimTest, ReceiptGetsCleanNamesAndSharedVariables)
{
    ComRef<IFiscalVariables> variables = CreatePrinter<IFiscalVariables>(IID_IFiscalVariables);
    ComRef<IFiscalDoc> document = CreatePrinter<IFiscalDoc>(IID_IFiscalDoc);
    ASSERT_EQ(0, variables->SetVariable("kasjer", "Ewa"));

    // Each pair is the name sent and the line expected on the roll. A run of control characters
    // becomes one space, is dropped at the start, and is dropped after a space; a real space after
    // the run stays, which gives the two spaces in the last pair.
    const std::pair<const char*, const char*> names[] = {
        {"Chleb\t\tRazowy", "Chleb Razowy"},
        {"\nMleko", "Mleko"},
        {"Ser \nGouda", "Ser Gouda"},
        {"Kawa\r\n ziarnista", "Kawa  ziarnista"},
    };
    ASSERT_EQ(0, document->ClearDocument());
    for (const auto& name : names)
        ASSERT_EQ(0, document->AddItem(name.first, "szt", 1, 2.5, 23, 0)) << ErrorText(document.get());
    FISCAL_LONG number = 0;
    // number receives the printed receipt's number, so a value above zero shows it was filled in.
    ASSERT_EQ(0, document->PrintReceipt(&number)) << ErrorText(document.get());
    EXPECT_GT(number, 0);

    const std::vector<std::string> roll = RollLines();
    std::ostringstream paper;
    for (const std::string& line : roll)
        paper << line << '\n';
    for (const auto& name : names)
        EXPECT_TRUE(HasLine(roll, name.second)) << name.second << " not on\n" << paper.str();
    EXPECT_NE(std::string::npos, paper.str().find("Kasjer Ewa")) << paper.str();
    // The variables are shared between instances, so the value set here is cleared before any
    // later test can see it.
    ASSERT_EQ(0, variables->ClearVariables());
}

// The list is the host's: it outlives the printer object and keeps the module loaded.
TEST_F(ComSimTest, VatRatesListBelongsToTheHost)
{
    ComRef<IPrinterInfo> info = CreatePrinter<IPrinterInfo>(IID_IPrinterInfo);
    ASSERT_EQ(0, info->CheckPrinter()) << ErrorText(info.get());
    ComRef<IFiscalStringList> rates;
    ASSERT_EQ(0, info->GetVatRates(rates.Put())) << ErrorText(info.get());
    ASSERT_TRUE(rates);
    // This releases the only printer reference. FISCAL_E_FAIL from CanUnloadNow then shows that
    // the list alone still holds the module.
    info.Reset();
    EXPECT_EQ(FISCAL_E_FAIL, CanUnloadNow());

    FISCAL_LONG count = 0;
    ASSERT_EQ(0, rates->GetCount(&count));
    std::vector<std::string> lines;
    for (FISCAL_LONG i = 0; i < count; ++i) {
        const char* text = nullptr;
        ASSERT_EQ(0, rates->GetItem(i, &text));
        lines.push_back(text);
    }
    EXPECT_EQ((std::vector<std::string>{"A\t23%", "B\t8%", "C\t5%", "D\t0%", "Z\tZW"}), lines);
    // text is preset so the next check shows GetItem writes nullptr for an out-of-range index
    // (count is one past the last item).
    const char* text = "untouched";
    EXPECT_EQ(FISCAL_E_INVALIDARG, rates->GetItem(count, &text));
    EXPECT_EQ(nullptr, text);
}

}  // namespace
