// Under Wine: from loading the driver module to the end of its first CheckPrinter (the
// Posnet simulator on the COM port, run under tests/com/with-sim), beside loading a minimal
// module with the same system imports and calling it, which is Wine's own start-up, and
// beside the same followed by one plain window (Wine starts its display for a process's
// first window, as it must for the driver's progress window). Each is measured in a fresh
// process of its own, so none finds the libraries loaded, in turns, several times; the
// medians are the figures. Run it on a display (scripts/bench uses tests/ui/with-display):
// a till has one, and without it no window can be made.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fiscalprinter.h"

namespace {

double NowMs()
{
    LARGE_INTEGER counter, frequency;
    ::QueryPerformanceCounter(&counter);
    ::QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

std::string ProgramDirectory()
{
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string directory = path;
    return directory.substr(0, directory.find_last_of("\\/") + 1);
}

// The module reads its configuration from the Windows directory; what was there comes back.
class ScopedConfiguration {
public:
    explicit ScopedConfiguration(const std::string& port)
    {
        char directory[MAX_PATH] = {};
        ::GetWindowsDirectoryA(directory, MAX_PATH);
        m_path = std::string(directory) + "\\virodov.ini";
        std::ifstream before(m_path, std::ios::binary);
        m_existed = before.good();
        std::ostringstream text;
        text << before.rdbuf();
        m_before = text.str();
        Write("[drukarka fiskalna]\r\naktualna drukarka=1\r\ndrukarka1=Kasa,Posnet\r\n"
              "[drukarka1:Posnet Parametry]\r\nPort=" + port + "\r\n");
    }
    ~ScopedConfiguration()
    {
        if (m_existed)
            Write(m_before);
        else
            ::DeleteFileA(m_path.c_str());
    }

private:
    void Write(const std::string& text) { std::ofstream(m_path, std::ios::binary | std::ios::trunc) << text; }

    std::string m_path;
    bool m_existed = false;
    std::string m_before;
};

// Milliseconds from loading the driver to the end of its first CheckPrinter, or -1.
double DriverFirstCall()
{
    const double start = NowMs();
    HMODULE module = ::LoadLibraryA((ProgramDirectory() + "rovo8.dll").c_str());
    auto getClassObject = module ? reinterpret_cast<FiscalGetClassObjectProc>(reinterpret_cast<void*>(
                                       ::GetProcAddress(module, FISCAL_EXPORT_GET_CLASS_OBJECT)))
                                 : nullptr;
    IClassFactory* factory = nullptr;
    if (!getClassObject || getClassObject(CLSID_FiscalPrinter, IID_IClassFactory, reinterpret_cast<void**>(&factory)) != S_OK)
        return -1;
    IPrinterInfo* info = nullptr;
    factory->CreateInstance(nullptr, IID_IPrinterInfo, reinterpret_cast<void**>(&info));
    factory->Release();
    const bool answered = info && info->CheckPrinter() == 0;
    const double elapsed = NowMs() - start;
    if (info)
        info->Release();
    return answered ? elapsed : -1;
}

double MinimalFirstCall(const char* entry)
{
    const double start = NowMs();
    HMODULE module = ::LoadLibraryA((ProgramDirectory() + "minimal_module.dll").c_str());
    auto call = module ? reinterpret_cast<int (*)()>(reinterpret_cast<void*>(::GetProcAddress(module, entry)))
                       : nullptr;
    const bool called = call && call() == 0;
    const double elapsed = NowMs() - start;
    return called ? elapsed : -1;
}

// Runs this program again with one argument; its figure, or -1.
double MeasureInChild(const char* which)
{
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string command = std::string("\"") + path + "\" " + which;
    STARTUPINFOA startup {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process {};
    if (!::CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    ::GetExitCodeProcess(process.hProcess, &code);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    // The child's figure in tenths of a millisecond, as its exit code.
    return code == 0xFFFFFFFF ? -1 : static_cast<double>(code) / 10;
}

constexpr int kRounds = 9;

double Median(std::vector<double> figures)
{
    std::sort(figures.begin(), figures.end());
    return figures[figures.size() / 2];
}

}  // namespace

// No argument (or only tests/ui/with-display's --artefacts=...): the figures. "minimal" or
// "driver": one measurement, as the exit code.
int main(int argc, char** argv)
{
    if (argc == 2 && std::strncmp(argv[1], "--", 2) != 0) {
        const std::string which = argv[1];
        const double figure = which == "minimal"          ? MinimalFirstCall("MinimalCall")
                              : which == "minimal-window" ? MinimalFirstCall("MinimalWindowCall")
                                                          : DriverFirstCall();
        return figure < 0 ? -1 : static_cast<int>(figure * 10);
    }
    const char* port = std::getenv("FISCAL_TEST_COM");
    ScopedConfiguration configuration(port ? port : "");
    std::vector<double> minimal, minimalWindow, driver;
    for (int round = 0; round < kRounds; ++round) {
        minimal.push_back(MeasureInChild("minimal"));
        minimalWindow.push_back(MeasureInChild("minimal-window"));
        driver.push_back(MeasureInChild("driver"));
        if (minimal.back() < 0 || minimalWindow.back() < 0 || driver.back() < 0) {
            std::fprintf(stderr, "first_call_com: %s failed (run under tests/com/with-sim)\n",
                         driver.back() < 0 ? "the driver module" : "the minimal module");
            return 1;
        }
    }
    std::printf("first_call_ms_win32: %.1f ms\n", Median(driver));
    std::printf("first_call_minimal_ms_win32: %.1f ms\n", Median(minimal));
    std::printf("first_call_minimal_window_ms_win32: %.1f ms\n", Median(minimalWindow));
    return 0;
}
