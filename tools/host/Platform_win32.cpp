/*
 * The Windows side of Platform.h. Arguments come from the wide command line, and files and the
 * module are opened through wide-character calls made from UTF-8 paths. Failures are described
 * with the system's message text. Widen and Narrow do the UTF-8 and UTF-16 conversions that the
 * other functions rely on.
 */
#include "Platform.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>

namespace {

std::wstring Widen(const std::string& utf8)
{
    // Two passes: the call without a buffer gives the length in UTF-16 units, and the second fills
    // a string of exactly that size.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &wide[0], length);
    return wide;
}

std::string Narrow(const std::wstring& wide)
{
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &utf8[0], length, nullptr, nullptr);
    return utf8;
}

std::string SystemMessage(DWORD code)
{
    wchar_t* text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // FormatMessageW allocated the text, so it is released with LocalFree once copied; the
    // trailing CR LF of system messages is trimmed below.
    std::wstring message = text ? text : L"";
    LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r'))
        message.pop_back();
    // When the system has no message for the code, "error " and the code are shown.
    return message.empty() ? "error " + std::to_string(code) : Narrow(message);
}

// The build's module is named by its Unix path; Wine shows the Unix root as drive Z:.
std::string WindowsPath(std::string path)
{
    // Example: "/opt/build/rovo8.dll" becomes "Z:\opt\build\rovo8.dll".
    if (!path.empty() && path[0] == '/')
        path = "Z:" + path;
    for (char& c : path) {
        if (c == '/')
            c = '\\';
    }
    return path;
}

}  // namespace

std::vector<std::string> Utf8Arguments(int, char**)
{
    int count = 0;
    // argc and argv are ignored; element 0 of the wide list is the program name and is skipped.
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(Narrow(wide[i]));
    LocalFree(wide);
    return arguments;
}

// Binary streams: the bytes written are the UTF-8 given, with "\n" line ends as on Linux.
void PrepareStandardStreams()
{
    // Makes the console show the UTF-8 bytes written below as characters.
    SetConsoleOutputCP(CP_UTF8);
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

bool ReadWholeFile(const std::string& path, std::string* content, std::string* error)
{
    // Standard input is used as it is and never closed; only a file opened here is closed.
    FILE* file = path == "-" ? stdin : _wfopen(Widen(path).c_str(), L"rb");
    if (!file) {
        *error = "cannot read " + path + ": " + SystemMessage(GetLastError());
        return false;
    }
    const bool read = ReadLimitedStream(file, path == "-" ? "standard input" : path, content, error);
    if (file != stdin)
        std::fclose(file);
    return read;
}

std::string DefaultModulePath()
{
    wchar_t self[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    // A length of MAX_PATH means the path was cut short, so it is not used.
    if (length > 0 && length < MAX_PATH) {
        std::wstring beside(self, length);
        // Both separators are searched, since the program's path may contain either.
        beside = beside.substr(0, beside.find_last_of(L"\\/") + 1) + L"rovo8.dll";
        if (GetFileAttributesW(beside.c_str()) != INVALID_FILE_ATTRIBUTES)
            return Narrow(beside);
    }
    return WindowsPath(FISCAL_HOST_BUILD_MODULE);
}

bool LoadModule(const std::string& path, ModuleEntries* entries, std::string* error)
{
    HMODULE module = LoadLibraryW(Widen(path).c_str());
    if (!module) {
        *error = "cannot load " + path + ": " + SystemMessage(GetLastError());
        return false;
    }
    entries->getClassObject = reinterpret_cast<FiscalGetClassObjectProc>(
        reinterpret_cast<void*>(GetProcAddress(module, FISCAL_EXPORT_GET_CLASS_OBJECT)));
    entries->canUnloadNow = reinterpret_cast<FiscalCanUnloadNowProc>(
        reinterpret_cast<void*>(GetProcAddress(module, FISCAL_EXPORT_CAN_UNLOAD_NOW)));
    if (!entries->getClassObject || !entries->canUnloadNow) {
        *error = path + " does not export " FISCAL_EXPORT_GET_CLASS_OBJECT " and " FISCAL_EXPORT_CAN_UNLOAD_NOW;
        return false;
    }
    return true;
}
