// The public object over a configuration list in memory, with a Posnet on a port that
// answers nothing: calls the host makes while one of the object's methods still runs, and
// the host's window.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "FakeSetupUi.h"
#include "FakeStore.h"
#include "ScriptedPort.h"
#include "com/FiscalPrinter.h"
#include "core/BusyScope.h"
#include "core/VariableMap.h"
#include "drivers/posnet/PosnetCodec.h"
#include "platform/ModuleStrings.h"
#include "port/IAbstractPort.h"

namespace {

const char kList[] = "drukarka fiskalna";
const char kCurrent[] = "aktualna drukarka";
// Where pointers have 64 bits, a handle with its upper half set: it must arrive whole.
const WindowHandle kHostWindow =
    reinterpret_cast<WindowHandle>(static_cast<uintptr_t>(sizeof(void*) > 4 ? 0x7FF100004057ull : 0x4057u));

// While a read waits, the host's window messages are dispatched: its timer runs then.
std::function<void()>& HostTimer()
{
    static std::function<void()> timer;
    return timer;
}

class PumpingPort : public ScriptedPort {
public:
    using ScriptedPort::ScriptedPort;
    YesNo Read(void* buffer, uint16_t* count, int32_t timeoutMs) override
    {
        if (std::function<void()> timer = std::exchange(HostTimer(), nullptr))
            timer();
        return ScriptedPort::Read(buffer, count, timeoutMs);
    }
};

IAbstractPort* CreatePumpingPort(const char* name, const char*, int32_t* ok)
{
    *ok = 1;
    return new PumpingPort(PortScript::Current(), name);
}

// The owners the progress windows were made for.
class OwnerLog : public IBusyWindowHost {
public:
    std::vector<WindowHandle> owners;
    WindowHandle MainWindow() override { return nullptr; }
    std::unique_ptr<IBusyWindow> CreateBusyWindow(WindowHandle owner) override
    {
        owners.push_back(owner);
        return nullptr;
    }
    void EnableWindow(WindowHandle, bool) override {}
};

class FiscalPrinterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto store = std::make_unique<FakeStore>();
        store->Set(kList, kCurrent, "1");
        store->Set(kList, "drukarka1", "Kasa,Posnet");
        store->Set(kList, "drukarka2", "Sklep,Posnet");
        ResetPrinterSetup(std::move(store));
        PortScript::Current() = &script;
        SetPortCreator(CreatePumpingPort);
        SetSetupUi(&ui);
        SetBusyWindowHost(&busy);
        ResetLastPrinterError();
        TheVariableMap().ClearVariables();
        printer = CFiscalPrinter::Shared();
        ASSERT_NE(nullptr, printer);
        printer->AddRef();
    }
    void TearDown() override
    {
        if (printer)
            printer->Release();
        HostTimer() = nullptr;
        SetPortCreator(nullptr);
        PortScript::Current() = nullptr;
        SetSetupUi(nullptr);
        SetBusyWindowHost(nullptr);
        ResetPrinterSetup();
        TheVariableMap().ClearVariables();
    }

    CString Selected() { return static_cast<FakeStore&>(ThePrinterSetup().GetStore()).Get(kList, kCurrent); }
    CString ErrorText()
    {
        char text[FISCAL_TEXT_SIZE] = {};
        printer->GetErrorText(text);
        return text;
    }

    // Every method that reaches the driver or the configuration list, called from inside
    // a running one: each is refused with "Prosze czekać ..." and changes nothing; the
    // variables and the error text stay at the host's service.
    void CallInAgain()
    {
        if (calledIn++ > 0)
            return;  // a second sheet, had one opened, would play its script again
        CFiscalPrinter& p = *printer;
        char text[FISCAL_TEXT_SIZE] = "untouched";
        FISCAL_LONG a = 77, b = 77;
        int64_t when = 77;
        IFiscalStringList* list = nullptr;
        const std::vector<std::pair<const char*, std::function<HRESULT()>>> refused = {
            {"CheckPrinter", [&] { return p.CheckPrinter(); }},
            {"GetClock", [&] { return p.GetClock(&when); }},
            {"GetPrinterId", [&] { return p.GetPrinterId(text); }},
            {"GetPrinterNumber", [&] { return p.GetPrinterNumber(text); }},
            {"GetVatRates", [&] { return p.GetVatRates(&list); }},
            {"OpenDrawer", [&] { return p.OpenDrawer(); }},
            {"DisplayText", [&] { return p.DisplayText("Dzie\xF1 dobry"); }},
            {"ClearDisplay", [&] { return p.ClearDisplay(); }},
            {"ShowSetup", [&] { return p.ShowSetup(&a); }},
            {"AddNames", [&] { return p.AddNames(nullptr); }},
            {"SetDiscountMode", [&] { return p.SetDiscountMode(1); }},
            {"SetSortOrder", [&] { return p.SetSortOrder(1); }},
            {"SelectPrinter", [&] { return p.SelectPrinter("Sklep"); }},
            {"GetSelectedPrinter", [&] { return p.GetSelectedPrinter(text); }},
            {"SetOptions", [&] { return p.SetOptions("stawka_VAT_marza=1"); }},
            {"PrintDailyReport", [&] { return p.PrintDailyReport(); }},
            {"PrintPeriodicReport", [&] { return p.PrintPeriodicReport(); }},
            {"AddItem", [&] { return p.AddItem("Mleko", "szt", 1, 3, 23, 0); }},
            {"ClearDocument", [&] { return p.ClearDocument(); }},
            {"PrintReceipt", [&] { return p.PrintReceipt(&a); }},
            {"GetDiscountSupport", [&] { return p.GetDiscountSupport(&a, &b); }},
            {"GetMaxNameLength", [&] { return p.GetMaxNameLength(&a); }},
            {"GetPriceFormat", [&] { return p.GetPriceFormat(&a, &b); }},
            {"GetQuantityFormat", [&] { return p.GetQuantityFormat(&a, &b); }},
            {"GetMaxPositions", [&] { return p.GetMaxPositions(&a); }},
            {"SetMainWindow", [&] { return p.SetMainWindow(0x1234); }},
        };
        const size_t sheets = log.With("modal").size();
        for (const auto& [name, call] : refused) {
            ResetLastPrinterError();
            EXPECT_EQ(kResultFailure, call()) << name;
            EXPECT_EQ(kMsgBusyWait, GetLastPrinterError()) << name;
        }
        EXPECT_STREQ("untouched", text);
        EXPECT_EQ(77, a);
        EXPECT_EQ(77, b);
        EXPECT_EQ(77, when);
        EXPECT_EQ(nullptr, list);
        EXPECT_EQ("1", Selected());
        EXPECT_EQ(sheets, log.With("modal").size()) << "no second sheet";

        EXPECT_EQ(0, p.SetVariable("kasjer", "Ala"));
        CString value;
        TheVariableMap().GetVariable("kasjer", value);
        EXPECT_EQ("Ala", value);
        EXPECT_EQ(0, p.ClearVariables());
        EXPECT_EQ(ModuleString(kMsgBusyWait), ErrorText());
    }

    PortScript script;  // nothing is ever answered
    SetupLog log;
    FakeSetupUi ui{log};
    OwnerLog busy;
    CFiscalPrinter* printer = nullptr;
    int calledIn = 0;
};

TEST_F(FiscalPrinterTest, CallsFromTheHostWhileTheReceiptWaitsForThePrinterAreRefused)
{
    ASSERT_EQ(0, printer->AddItem("Chleb", "szt", 1, 2.5, 23, 0)) << ErrorText();
    ASSERT_EQ(0, printer->AddItem("Bu\xB3ka", "szt", 2, 0.5, 23, 0));
    HostTimer() = [this] { CallInAgain(); };
    FISCAL_LONG number = 0;
    EXPECT_EQ(kResultFailure, printer->PrintReceipt(&number));
    EXPECT_EQ(1, calledIn) << "the printer was waited for";

    // The positions are still there, and the driver is the same one.
    HostTimer() = nullptr;
    const CString noAnswer = ErrorText();
    EXPECT_EQ(kResultFailure, printer->PrintReceipt(&number));
    EXPECT_EQ(noAnswer, ErrorText());
    EXPECT_NE("Brak pozycji na paragonie.", ErrorText());

    // The object takes calls again once the method has returned.
    EXPECT_EQ(0, printer->SelectPrinter("Sklep"));
    EXPECT_EQ("2", Selected());
    EXPECT_EQ(0, printer->ClearDocument());
}

TEST_F(FiscalPrinterTest, LastReleaseDuringAWaitWaitsForTheMethodToEnd)
{
    ASSERT_EQ(0, printer->AddItem("Chleb", "szt", 1, 2.5, 23, 0)) << ErrorText();
    CFiscalPrinter* held = std::exchange(printer, nullptr);
    // The host's reference, the running method's, and this one.
    HostTimer() = [held] {
        EXPECT_EQ(3u, held->AddRef());
        held->Release();
        held->Release();  // the host lets go of its last reference
    };
    FISCAL_LONG number = 0;
    EXPECT_EQ(kResultFailure, held->PrintReceipt(&number));
    // The object went when the method ended: the next one is new.
    CFiscalPrinter* fresh = CFiscalPrinter::Shared();
    ASSERT_NE(nullptr, fresh);
    EXPECT_EQ(1u, fresh->AddRef());
    fresh->Release();
}

TEST_F(FiscalPrinterTest, CallsFromTheHostWhileTheSetupSheetIsOpenAreRefused)
{
    ui.script = [this](FakeSetupUi&) { CallInAgain(); };
    FISCAL_LONG changed = -1;
    EXPECT_EQ(0, printer->ShowSetup(&changed));
    EXPECT_EQ(1, calledIn);
    EXPECT_EQ(0, changed);
}

// The host's window reaches the setup sheet and, after it, the driver again, also when
// the driver was made before the host gave it.
TEST_F(FiscalPrinterTest, HostWindowOwnsTheSetupSheetAndTheDriverAfterIt)
{
    EXPECT_EQ(0, printer->AddNames(nullptr));  // makes the driver, without a window
    EXPECT_EQ(0, printer->SetMainWindow(reinterpret_cast<FISCAL_WINDOW>(kHostWindow)));
    ui.script = [](FakeSetupUi& user) { user.Send(kSetupOpenDrawer); };
    FISCAL_LONG changed = -1;
    EXPECT_EQ(0, printer->ShowSetup(&changed));
    EXPECT_EQ(kHostWindow, ui.parent);
    printer->CheckPrinter();
    EXPECT_EQ((std::vector<WindowHandle>{kSheetWindow, kHostWindow}), busy.owners);
}

// ESC '\' would end the display frame and ESC 'P1$d' open the drawer.
TEST_F(FiscalPrinterTest, DisplayTextReachesThePrinterWithoutItsControlBytes)
{
    printer->DisplayText("Witamy\x1B\\\x1BP1$d\x07\r\x7F");
    EXPECT_EQ(BuildPosnetFrame("2$d\x0CWitamy \\ P1$d   ", false), script.sent.at(1));
}

}  // namespace
