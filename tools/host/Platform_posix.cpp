/*
 * The Linux side of Platform.h. Arguments and streams pass through unchanged, files are read
 * through ReadLimitedStream, and the module is loaded with dlopen and its two exports found with
 * dlsym.
 */
#include "Platform.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <cstdio>

std::vector<std::string> Utf8Arguments(int argc, char** argv) { return std::vector<std::string>(argv + 1, argv + argc); }

void PrepareStandardStreams() {}

bool ReadWholeFile(const std::string& path, std::string* content, std::string* error)
{
    if (path == "-")
        return ReadLimitedStream(stdin, "standard input", content, error);
    // Only a file opened here is closed, whatever the read's result; standard input stays open.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        *error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    const bool read = ReadLimitedStream(file, path, content, error);
    std::fclose(file);
    return read;
}

std::string DefaultModulePath()
{
    char self[4096];
    // readlink writes no terminating NUL, so the returned length bounds the copy.
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length > 0) {
        std::string beside(self, static_cast<size_t>(length));
        // With no '/', rfind gives npos and npos + 1 is 0, leaving just the file name.
        beside = beside.substr(0, beside.rfind('/') + 1) + "librovo8.so";
        if (::access(beside.c_str(), R_OK) == 0)
            return beside;
    }
    return FISCAL_HOST_BUILD_MODULE;
}

bool LoadModule(const std::string& path, ModuleEntries* entries, std::string* error)
{
    // A bare name would make dlopen search the library path instead of the directory.
    const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
    // RTLD_NOW resolves every symbol at load, so a module with an unresolved symbol fails here
    // instead of at a later call.
    void* module = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        *error = ::dlerror();
        return false;
    }
    entries->getClassObject = reinterpret_cast<FiscalGetClassObjectProc>(::dlsym(module, FISCAL_EXPORT_GET_CLASS_OBJECT));
    entries->canUnloadNow = reinterpret_cast<FiscalCanUnloadNowProc>(::dlsym(module, FISCAL_EXPORT_CAN_UNLOAD_NOW));
    if (!entries->getClassObject || !entries->canUnloadNow) {
        *error = path + " does not export " FISCAL_EXPORT_GET_CLASS_OBJECT " and " FISCAL_EXPORT_CAN_UNLOAD_NOW;
        return false;
    }
    return true;
}
