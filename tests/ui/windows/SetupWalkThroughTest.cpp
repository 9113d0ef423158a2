// A new till's first set-up as its installer does it, across processes: fiscal-host.exe
// setup shows the sheet, "Kasa 2" is added for an Elzab on COM5 with its footer lines, OK;
// then fiscal-host.exe receipt prints on that printer. Needs the Elzab simulator on COM5
// and FISCAL_TEST_HOST, the host program (ctest ui_setup_elzab_wine).
#include <gtest/gtest.h>
#include <windows.h>

#include "SheetDriving.h"
#include "WindowTestSupport.h"
#include "ui/DialogIds.h"

namespace {

constexpr DWORD kHostWaitMs = 60000;

std::wstring WindowsPath(const std::string& path)
{
    std::wstring wide = L"Z:";
    for (char c : path)
        wide += c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(c));
    return wide;
}

std::string TempFile(const char* name)
{
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + name;
}

// Where the module keeps its configurations: the Windows directory.
std::string WindowsIni()
{
    char folder[MAX_PATH] = {};
    GetWindowsDirectoryA(folder, MAX_PATH);
    return std::string(folder) + "\\virodov.ini";
}

// Runs the host with arguments, its output into the file output (none when empty); the
// host's status, or -1 when it could not start or did not end in time.
class HostRun {
public:
    HostRun(const std::wstring& arguments, const std::string& output)
    {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        if (!output.empty())
            m_output = CreateFileA(output.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
        STARTUPINFOW start{};
        start.cb = sizeof start;
        if (m_output != INVALID_HANDLE_VALUE) {
            start.dwFlags = STARTF_USESTDHANDLES;
            start.hStdOutput = start.hStdError = m_output;
        }
        std::wstring line = L"\"" + WindowsPath(FromEnvironment("FISCAL_TEST_HOST")) + L"\" " + arguments;
        m_started = CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &m_process);
    }
    ~HostRun()
    {
        if (m_started && WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(m_process.hProcess, 1);
        if (m_started) {
            CloseHandle(m_process.hProcess);
            CloseHandle(m_process.hThread);
        }
        if (m_output != INVALID_HANDLE_VALUE)
            CloseHandle(m_output);
    }
    HostRun(const HostRun&) = delete;
    HostRun& operator=(const HostRun&) = delete;

    DWORD Thread() const { return m_started ? m_process.dwThreadId : 0; }
    int Status()
    {
        DWORD status = 0;
        if (!m_started || WaitForSingleObject(m_process.hProcess, kHostWaitMs) != WAIT_OBJECT_0 ||
            !GetExitCodeProcess(m_process.hProcess, &status))
            return -1;
        return static_cast<int>(status);
    }

private:
    HANDLE m_output = INVALID_HANDLE_VALUE;
    PROCESS_INFORMATION m_process{};
    BOOL m_started = FALSE;
};

// The installer's clicks and keys on the sheet of thread; what it saw goes to seen.
void SetUpKasa2(DWORD thread, std::vector<std::wstring>& seen)
{
    HWND sheet = WaitForDialog(thread, kSheetCaption, kHostWaitMs);
    if (!sheet)
        return seen.push_back(L"no sheet");
    HWND general = ShowPage(sheet, L"Og\u00f3lne");
    ClickItem(general, IDC_ADD_NAME);
    HWND ask = WaitForDialog(thread, L"Dodaj now\u0105 drukark\u0119 fiskaln\u0105");
    if (!ask)
        return seen.push_back(L"no name dialog");
    SetItemText(ask, IDC_NEW_NAME, L"Kasa 2");
    ClickItem(ask, IDOK);
    WaitUntil([&] { return ComboItems(general, IDC_NAME_LIST).size() == 2; });
    ChooseText(general, IDC_MODEL_LIST, L"Elzab");
    WaitUntil([&] { return TabCount(sheet) > 1; });
    seen.push_back(ComboText(general, IDC_NAME_LIST) + L"/" + ComboText(general, IDC_MODEL_LIST) + L", " +
                   std::to_wstring(TabCount(sheet)) + L" pages");
    ChooseText(ShowPage(sheet, L"Port"), IDC_PORT_LIST, L"COM5");
    HWND footer = ShowPage(sheet, L"Stopka");
    Choose(footer, IDC_LINE_TYPE1, 4);  // "Zapraszamy"
    Type(footer, IDC_LINE1, L"Dzi\u0119kujemy za zakupy");
    Choose(footer, IDC_LINE_TYPE1 + 1, 5);  // "Otwarte"
    Type(footer, IDC_LINE2, L"Pn-Pt 8-20");
    Choose(footer, IDC_LINE_TYPE1 + 2, 1);  // typed, then taken off the receipt
    Type(footer, IDC_LINE3, L"Nie drukowa\u0107");
    Choose(footer, IDC_LINE_TYPE1 + 2, 0);
    SaveScreenshot(sheet, L"kasa2_footer.bmp");
    ClickItem(sheet, IDOK);
    NoteClosed(sheet, seen);
}

TEST(SheetOnElzabSimulator, ATillSetUpInTheSheetPrintsItsReceipt)
{
    if (FromEnvironment("FISCAL_TEST_HOST").empty() || FromEnvironment("FISCAL_TEST_COM") != "COM5")
        GTEST_SKIP() << "needs fiscal-host.exe and the Elzab simulator on COM5: ctest -R ui_setup_elzab_wine";
    DeleteFileA(WindowsIni().c_str());
    std::vector<std::wstring> seen;
    {
        HostRun setup(L"setup", "");
        SetUpKasa2(setup.Thread(), seen);
        EXPECT_EQ(0, setup.Status());
    }
    EXPECT_EQ((std::vector<std::wstring>{L"Kasa 2/Elzab, 6 pages", L"closed"}), seen);
    EXPECT_EQ(Crlf("[drukarka fiskalna]\n"
                   "drukarka1=Kasa 2,Elzab\n"
                   "aktualna drukarka=1\n"
                   "[drukarka1:Elzab Parametry]\n"
                   "Otwieranie szuflady=0\n"
                   "Numer kasy=\n"
                   "Symbol kasjera=\n"
                   "Tryb Pracy On-Line=0\n"
                   "Opakowania zwrotne=0\n"
                   "Linia stopki nr 1=3Dzi\xEAkujemy za zakupy\n"
                   "Linia stopki nr 2=4Pn-Pt 8-20\n"
                   "Linia stopki nr 3=/Nie drukowa\xE6\n"
                   "Linia stopki nr 4=/\n"
                   "Linia stopki nr 5=/\n"
                   "Linia stopki nr 6=/\n"
                   "Port=COM5\n"
                   "Stawka VAT mar\xBF" "a=\n"),
              ReadFile(WindowsIni()));

    const std::string items = TempFile("kasa2-receipt.txt"), output = TempFile("kasa2-output.txt");
    WriteFile(items, "Chleb \xC5\xBCytni\tszt\t1\t4.50\t8\n");  // UTF-8, as a receipt file is
    HostRun receipt(L"receipt \"" + std::wstring(items.begin(), items.end()) + L"\"", output);
    EXPECT_EQ(0, receipt.Status()) << ReadFile(output);
    EXPECT_EQ(0u, ReadFile(output).find("receipt number: ")) << ReadFile(output);
    const std::string roll = ReadFile(FromEnvironment("FISCAL_TEST_ROLL"));
    EXPECT_EQ(1, Occurrences(roll, "Chleb \xC5\xBCytni")) << roll;
    EXPECT_EQ(1, Occurrences(roll, "Dzi\xC4\x99kujemy za zakupy\n")) << roll;
    EXPECT_EQ(1, Occurrences(roll, "Pn-Pt 8-20\n")) << roll;
    EXPECT_EQ(0, Occurrences(roll, "Nie drukowa")) << roll;
}

}  // namespace
