/*
 * Converts between the module's Windows-1250 byte strings and wide strings with the Win32
 * conversion calls. Each direction takes two passes: one to measure the result and one to fill a
 * buffer of that size.
 */
#include "ui/WideText_win32.h"

#include <windows.h>

namespace {
constexpr UINT kTextCodePage = 1250;
}

std::wstring WideFromCp1250(const CString& text)
{
    if (text.empty())
        return std::wstring();
    // A size of zero means the conversion failed, and the result is then an empty string.
    const int size = MultiByteToWideChar(kTextCodePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(size > 0 ? size : 0), L'\0');
    if (size > 0)
        MultiByteToWideChar(kTextCodePage, 0, text.data(), static_cast<int>(text.size()), &wide[0], size);
    return wide;
}

CString Cp1250FromWide(const std::wstring& text)
{
    if (text.empty())
        return CString();
    const int size = WideCharToMultiByte(kTextCodePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    CString bytes(static_cast<size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(kTextCodePage, 0, text.data(), static_cast<int>(text.size()), &bytes[0], size, nullptr,
                            nullptr);
    return bytes;
}
