// Wine draws the title-bar buttons with Marlett's symbols: without the font the close
// button shows the letter "r" (tests/ui/wine-fonts puts it into the prefix).
#include <gtest/gtest.h>
#include <windows.h>

namespace {

int CALLBACK NoteFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found)
{
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool HasFont(const wchar_t* face, BYTE charset)
{
    LOGFONTW font{};
    font.lfCharSet = charset;
    wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &font, NoteFace, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

TEST(CaptionFontTest, TheWindowsFindTheirSymbolAndDialogFonts)
{
    EXPECT_TRUE(HasFont(L"Marlett", SYMBOL_CHARSET));
    EXPECT_TRUE(HasFont(L"Tahoma", EASTEUROPE_CHARSET));  // "MS Shell Dlg", with the Polish letters
}

}  // namespace
