/*
 * Unit tests of the printer base behaviour through FakePrinter: the VAT rate list and letter
 * lookup, opening the port through a replaceable port creator, saving setup, proposing a shortened
 * item name through the user-interaction hook, and the last-error model. The port tests install
 * CreateRecordingPort with SetPortCreator; its calls land in the static PortLog, which SetUp
 * clears, and TearDown removes the creator again. The short-name tests install a scripted
 * interaction with SetUserInteraction and clear it at their end. Error numbers go through
 * SetLastPrinterError, which returns the result code that the calls report.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FakePrinter.h"
#include "core/UserInteraction.h"

namespace {

class VatTableTest : public ::testing::Test {};

// Rate 22 has both letters A and D, and only A is listed; rate -1 is listed last as ZW. Each line
// is the letter, a tab and the rate.
TEST(VatRates, ListTakesAlphabeticallyFirstLetterPerRateThenExempt)
{
    FakePrinter printer;
    printer.SetVatLetter(22, "A");
    printer.SetVatLetter(7, "B");
    printer.SetVatLetter(0, "C");
    printer.SetVatLetter(22, "D");
    printer.SetVatLetter(-1, "Z");
    CStringList* list = nullptr;
    ASSERT_EQ(0, printer.GetVatRates(&list));
    ASSERT_NE(nullptr, list);
    EXPECT_EQ((CStringList{"A\t22%", "B\t7%", "C\t0%", "Z\tZW"}), *list);

    // Read afresh at every call, into the same list: rates reprogrammed meanwhile show.
    printer.SetVatLetter(8, "B");
    CStringList* again = nullptr;
    ASSERT_EQ(0, printer.GetVatRates(&again));
    EXPECT_EQ(list, again);
    EXPECT_EQ((CStringList{"A\t22%", "B\t8%", "C\t0%", "Z\tZW"}), *again);
    EXPECT_EQ(2, printer.readVatCalls);
}

TEST(VatRates, FailedReadIsRetriedNextTime)
{
    FakePrinter printer;
    // The failing read returns kResultFailure and leaves list null; the next call reads again
    // rather than keeping the failure.
    printer.readVatResult = SetLastPrinterError(57649);
    CStringList* list = nullptr;
    EXPECT_EQ(kResultFailure, printer.GetVatRates(&list));
    EXPECT_EQ(nullptr, list);
    printer.readVatResult = kResultOk;
    printer.SetVatLetter(23, "A");
    ASSERT_EQ(0, printer.GetVatRates(&list));
    EXPECT_EQ((CStringList{"A\t23%"}), *list);
    EXPECT_EQ(2, printer.readVatCalls);
}

TEST(VatRates, LookupComparesSixteenBitRatesAndReportsMissingLetter)
{
    FakePrinter printer;
    printer.SetVatLetter(-1, "G");
    // -1 and 0xFFFF compare equal in 16 bits, so both letters belong to one rate, and F is the one
    // returned.
    printer.SetVatLetter(0xFFFF, "F");  // the same 16-bit value as -1
    char letter = 0;
    ASSERT_EQ(0, printer.LookupVatLetter(-1, &letter));
    EXPECT_EQ('F', letter);
    // A rate with no letter fails and sets the last error.
    EXPECT_EQ(kResultFailure, printer.LookupVatLetter(8, &letter));
    EXPECT_EQ(57654, GetLastPrinterError());
}

TEST(VatRates, BaseReadIsNotImplemented)
{
    // Passes ReadVatRates through to the interface's own version, so GetVatRates reports
    // kResultNotImplemented along with its error number.
    class BasePrinter : public FakePrinter {
    public:
        ResultCode ReadVatRates() override { return IAbstractPrinter::ReadVatRates(); }
    } printer;
    CStringList* list = nullptr;
    EXPECT_EQ(kResultNotImplemented, printer.GetVatRates(&list));
    EXPECT_EQ(57003, GetLastPrinterError());
}

// Port creation is replaced by one that records what was opened.
struct PortLog {
    // Static so that the free function CreateRecordingPort can record into them; SetUp clears them
    // for each test.
    static std::vector<CString> opened;
    static std::vector<CString> closed;
    static bool failNext;
};
std::vector<CString> PortLog::opened;
std::vector<CString> PortLog::closed;
bool PortLog::failNext = false;

class RecordingPort : public IAbstractPort {
public:
    explicit RecordingPort(CString name) : m_name(std::move(name)) {}
    // Closing is recorded at destruction, so closed lists the ports the printer deleted.
    ~RecordingPort() override { PortLog::closed.push_back(m_name); }
    // Writes report success and reads return nothing; only opening and closing matter in these
    // tests.
    YesNo Write(const void*, uint16_t) override { return 1; }
    YesNo WriteByte(char) override { return 1; }
    YesNo WriteString(const char*) override { return 1; }
    YesNo Read(void*, uint16_t* count, int32_t) override { *count = 0; return 0; }
    YesNo ReadByte(char*, int32_t) override { return 0; }
    uint16_t GetInQueue() override { return 0; }
    void GetName(CString& name) override { name = m_name; }

private:
    CString m_name;
};

IAbstractPort* CreateRecordingPort(const char* name, const char* settings, int32_t* ok)
{
    // Records the name and settings joined, and hands out a port even when it reports failure
    // through ok, so a test can see that the printer deletes that port.
    PortLog::opened.push_back(CString(name) + settings);
    *ok = PortLog::failNext ? 0 : 1;
    return new RecordingPort(name);
}

class PortParams : public IPrinterParams {
public:
    explicit PortParams(CString* port) : m_port(port) {}
    // Reads through the pointer, so assigning portName changes the port that the next OpenPort
    // uses.
    CString GetPort() override { return *m_port; }
    void AddPages(CPropertySheet*) override {}
    void RemovePages(CPropertySheet*) override {}
    // saveResult lets a test make Save fail.
    ResultCode Save(IPersistentParams*) override { return saveResult; }
    bool GetMarginVatRate(char*) override { return false; }
    ResultCode saveResult = kResultOk;

private:
    CString* m_port;
};

class OpenPortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PortLog::opened.clear();
        PortLog::closed.clear();
        PortLog::failNext = false;
        // Every OpenPort in the fixture goes through CreateRecordingPort until TearDown clears the
        // creator with nullptr.
        SetPortCreator(CreateRecordingPort);
        params = new PortParams(&portName);
        printer.SetParams(params);
    }
    void TearDown() override { SetPortCreator(nullptr); }

    CString portName = "COM1";
    PortParams* params = nullptr;
    FakePrinter printer;
};

TEST_F(OpenPortTest, SameNameInOtherCaseReusesThePort)
{
    ASSERT_EQ(0, printer.OpenPort());
    portName = "com1";
    ASSERT_EQ(0, printer.OpenPort());
    // Only one port was created, with the settings string appended to its name; the second
    // OpenPort, given the name in lower case, kept that port.
    EXPECT_EQ((std::vector<CString>{"COM1:9600,n,8,1,x"}), PortLog::opened);
    EXPECT_TRUE(PortLog::closed.empty());
}

TEST_F(OpenPortTest, NewNameClosesOldPortFirstAndFailureLeavesNoPort)
{
    ASSERT_EQ(0, printer.OpenPort());
    portName = "COM3";
    PortLog::failNext = true;
    EXPECT_EQ(kResultFailure, printer.OpenPort());
    EXPECT_EQ(57004, GetLastPrinterError());
    EXPECT_EQ(nullptr, printer.GetPort());
    // Old port closed before the new one was tried; the failed one deleted too.
    EXPECT_EQ((std::vector<CString>{"COM1", "COM3"}), PortLog::closed);

    PortLog::failNext = false;
    ASSERT_EQ(0, printer.OpenPort());
    // COM1, the failed COM3 and the new COM3: the failure left nothing behind to reuse.
    EXPECT_EQ(3u, PortLog::opened.size());
}

TEST_F(OpenPortTest, SaveSetupSendsSettingsOnlyAfterASuccessfulSave)
{
    // A null persistent store is passed, and PortParams::Save ignores it.
    EXPECT_EQ(0, printer.SaveSetup(nullptr));
    EXPECT_EQ(1, printer.sendSettingsCalls);
    params->saveResult = SetLastPrinterError(57649);
    EXPECT_EQ(kResultFailure, printer.SaveSetup(nullptr));
    // A failing Save returns kResultFailure, and the settings are not sent a second time.
    EXPECT_EQ(1, printer.sendSettingsCalls);
}

class ScriptedShortName : public CDecliningInteraction {
public:
    bool answer = true;
    CString shownOld, shownNew;
    // Keeps the two names it was shown and returns the scripted answer.
    bool ConfirmShortName(WindowHandle, const CString& oldName, const CString& newName) override
    {
        shownOld = oldName;
        shownNew = newName;
        return answer;
    }
};

TEST(ConfirmShortName, ProposesPrefixWithXorCheckAndObeysTheAnswer)
{
    ScriptedShortName dialog;
    SetUserInteraction(&dialog);
    FakePrinter printer(PercentOnlyModel());  // 18 characters
    const CString original = "Chleb razowy na zakwasie";
    // The expected suffix is the XOR of every byte of the name, written as two lowercase hex
    // digits.
    unsigned char check = 0;
    for (unsigned char c : original)
        check ^= c;
    char hex[3];
    snprintf(hex, sizeof hex, "%02x", check);

    CString name = original;
    int32_t accepted = -1;
    ASSERT_EQ(0, printer.ConfirmShortName(name, &accepted));
    EXPECT_EQ(1, accepted);
    // The model allows 18 characters: the first 16 of the name plus the two check digits.
    EXPECT_EQ(original.substr(0, 16) + hex, name);
    EXPECT_EQ(18u, name.size());
    EXPECT_EQ(original, dialog.shownOld);

    dialog.answer = false;
    name = original;
    // When the proposal is declined, accepted is 0 and the name is left as given; the call itself
    // still succeeds.
    ASSERT_EQ(0, printer.ConfirmShortName(name, &accepted));
    EXPECT_EQ(0, accepted);
    EXPECT_EQ(original, name);
    SetUserInteraction(nullptr);
}

TEST(ConfirmShortName, SingleHexDigitGetsLeadingZero)
{
    ScriptedShortName dialog;
    SetUserInteraction(&dialog);
    FakePrinter printer(PercentOnlyModel());
    // The b and c bytes cancel in pairs, leaving 0x01, which is written as 01. A name shorter than
    // 16 characters is kept whole before the suffix.
    CString name = "\x01" "bc" "bc";  // XOR = 0x01
    int32_t accepted = 0;
    ASSERT_EQ(0, printer.ConfirmShortName(name, &accepted));
    EXPECT_EQ(CString("\x01" "bcbc01"), name);
    SetUserInteraction(nullptr);
}

TEST(ErrorModel, ResultCodesAndStickyLastError)
{
    // Error 0 maps to result 0, and the text lookup then returns 0 with empty text.
    EXPECT_EQ(0, SetLastPrinterError(0));
    CString text = "x";
    EXPECT_EQ(0, GetLastPrinterErrorText(text));
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(kResultNotImplemented, SetLastPrinterError(57003));
    EXPECT_EQ(static_cast<int32_t>(0x80004001u), kResultNotImplemented);
    // Each error number maps to a fixed result code; these two are pinned by value.
    EXPECT_EQ(static_cast<int32_t>(0xFFFF000Du), SetLastPrinterError(57649));
    FakePrinter printer;
    ASSERT_EQ(0, printer.AddItem("a", "", 1, 1, 22, 0));
    // The successful AddItem after the error was set leaves it in place; the text lookup then
    // returns 1 with that error's text.
    EXPECT_EQ(57649, GetLastPrinterError()) << "success leaves the last error alone";
    EXPECT_EQ(1, GetLastPrinterErrorText(text));
    EXPECT_EQ(CString("Brak komunikacji z drukark\xB9"), text);
}

}  // namespace
