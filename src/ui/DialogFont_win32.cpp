/*
 * Holds one shared font handle in g_font, created from the screen's vertical resolution and handed
 * to every child of a dialog through EnumChildWindows.
 */
#include "ui/DialogFont_win32.h"

namespace {

constexpr int kPoints = 8;
constexpr int kPointsPerInch = 72;

HFONT g_font = nullptr;

BOOL CALLBACK SetChildFont(HWND child, LPARAM font)
{
    SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
    // TRUE keeps the enumeration going.
    return TRUE;
}

}  // namespace

void CreateSharedDialogFont()
{
    if (g_font)
        return;
    HDC screen = GetDC(nullptr);
    const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // Integer arithmetic, as the dialogs were laid out with: 96 pixels per inch gives -10.
    const int height = -(pixelsPerInch * kPoints / kPointsPerInch);
    g_font = CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
}

void DestroySharedDialogFont()
{
    if (g_font)
        DeleteObject(g_font);
    // Cleared so a later CreateSharedDialogFont builds a new font.
    g_font = nullptr;
}

HFONT SharedDialogFont() { return g_font; }

void ApplyDialogFont(HWND window)
{
    if (g_font)
        EnumChildWindows(window, SetChildFont, reinterpret_cast<LPARAM>(g_font));
}
