/*
 * Loads the module once per process and gives tests its two exports. On Windows the path is turned
 * into a drive-letter form for LoadLibraryA. Elsewhere the process first moves into a new
 * temporary directory, removed at exit, and then opens the module with dlopen. Entries keeps the
 * first load's result and throws while an export is missing.
 */
#include "ComHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace {

struct ModuleEntries {
    FiscalGetClassObjectProc getClassObject = nullptr;
    FiscalCanUnloadNowProc canUnloadNow = nullptr;
};

#ifdef _WIN32
// Wine shows the Unix root as drive Z:.
std::string WindowsPath(std::string path)
{
    // For example, /tmp/m.dll becomes Z:\tmp\m.dll.
    if (!path.empty() && path[0] == '/')
        path = "Z:" + path;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

ModuleEntries Load()
{
    HMODULE module = LoadLibraryA(WindowsPath(FISCAL_COM_MODULE).c_str());
    if (!module)
        throw std::runtime_error("cannot load " FISCAL_COM_MODULE);
    ModuleEntries entries;
    entries.getClassObject = reinterpret_cast<FiscalGetClassObjectProc>(
        reinterpret_cast<void*>(GetProcAddress(module, FISCAL_EXPORT_GET_CLASS_OBJECT)));
    entries.canUnloadNow = reinterpret_cast<FiscalCanUnloadNowProc>(
        reinterpret_cast<void*>(GetProcAddress(module, FISCAL_EXPORT_CAN_UNLOAD_NOW)));
    return entries;
}
#else
std::string g_scratch;

void RemoveScratch() { rmdir(g_scratch.c_str()); }

ModuleEntries Load()
{
    char pattern[] = "/tmp/com_tests.XXXXXX";
    // The working directory changes before the module is opened, because IniDirectory reports this
    // directory as the place of the module's ini file.
    if (!mkdtemp(pattern) || chdir(pattern) != 0)
        throw std::runtime_error("no scratch directory");
    g_scratch = pattern;
    std::atexit(RemoveScratch);
    void* module = dlopen(FISCAL_COM_MODULE, RTLD_NOW | RTLD_LOCAL);
    if (!module)
        throw std::runtime_error(dlerror());
    ModuleEntries entries;
    entries.getClassObject =
        reinterpret_cast<FiscalGetClassObjectProc>(dlsym(module, FISCAL_EXPORT_GET_CLASS_OBJECT));
    entries.canUnloadNow = reinterpret_cast<FiscalCanUnloadNowProc>(dlsym(module, FISCAL_EXPORT_CAN_UNLOAD_NOW));
    return entries;
}
#endif

const ModuleEntries& Entries()
{
    // Load runs on the first call only. If it throws, the static stays uninitialised and the next
    // call tries the load again.
    static const ModuleEntries entries = Load();
    if (!entries.getClassObject || !entries.canUnloadNow)
        throw std::runtime_error("the module lacks its exports");
    return entries;
}

}  // namespace

HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    return Entries().getClassObject(clsid, iid, object);
}

HRESULT CanUnloadNow() { return Entries().canUnloadNow(); }

std::string IniDirectory()
{
    // Forces the load first, so the scratch directory exists and g_scratch is set.
    Entries();
#ifdef _WIN32
    char directory[MAX_PATH] = {};
    GetWindowsDirectoryA(directory, MAX_PATH);
    return directory;
#else
    return g_scratch;
#endif
}

ComRef<IClassFactory> Factory()
{
    ComRef<IClassFactory> factory;
    EXPECT_EQ(0, GetClassObject(CLSID_FiscalPrinter, IID_IClassFactory, factory.Out()));
    return factory;
}

std::string ErrorText(IUnknown* object)
{
    ComRef<IError> error;
    char text[FISCAL_TEXT_SIZE] = {};
    // A text counts only when GetErrorText answers 1.
    if (object->QueryInterface(IID_IError, error.Out()) != 0 || error->GetErrorText(text) != 1)
        return "(no error recorded)";
    return text;
}
