/*
 * Reads the string from this module's resources and converts it from UTF-16 into Windows-1250
 * bytes.
 */
#include "platform/ModuleStrings.h"

#include <windows.h>

#include "platform/ModuleHandle_win32.h"

namespace {

constexpr UINT kTextCodePage = 1250;

}  // namespace

bool LoadModuleString(int32_t id, std::string& text)
{
    text.clear();
    // String resource ids are 16-bit, so an id outside 0 to 65535 cannot have a string.
    if (id < 0 || id > 0xFFFF)
        return false;
    // Buffer length 0: a read-only pointer into the resource, so no text is cut short.
    const wchar_t* resource = nullptr;
    const int length = LoadStringW(ThisModuleHandle(), static_cast<UINT>(id),
                                   reinterpret_cast<LPWSTR>(&resource), 0);
    if (length <= 0 || resource == nullptr)
        return false;
    // This first call only measures the converted size and the second fills the string; the length
    // is passed explicitly because the resource text has no terminating zero.
    const int size = WideCharToMultiByte(kTextCodePage, 0, resource, length, nullptr, 0,
                                         nullptr, nullptr);
    if (size <= 0)
        return false;
    text.resize(static_cast<size_t>(size));
    WideCharToMultiByte(kTextCodePage, 0, resource, length, &text[0], size, nullptr, nullptr);
    return true;
}
