// The progress window as the busy scope opens it.
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "core/BusyScope.h"
#include "core/MessageIds.h"
#include "ui/DialogFont_win32.h"
#include "ui/DialogIds.h"

namespace {

// A visible top-level window standing for the host's main window.
class HostWindow {
public:
    HostWindow()
    {
        // A visible top-level window on the test thread, which the null-owner cases expect the
        // busy scope to take as its owner.
        m_window = CreateWindowExW(0, L"STATIC", L"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 400, 300, nullptr,
                                   nullptr, GetModuleHandleW(nullptr), nullptr);
        PumpMessages(50);
    }
    // Destroying it leaves the thread with no visible window, which the no-owner case asserts
    // before it starts.
    ~HostWindow() { DestroyWindow(m_window); }
    HWND Get() const { return m_window; }

private:
    HWND m_window;
};

HWND FindBusyWindow()
{
    // Matches on the text control alone, so the window is found even while it is still hidden.
    return FindThreadWindow(GetCurrentThreadId(), [](HWND w) { return GetDlgItem(w, IDC_BUSY_TEXT) != nullptr; });
}

TEST(BusyWindow, ShowsTheTextAndHoldsTheOwnerDisabledUntilTheOuterScopeEnds)
{
    HostWindow host;
    HWND busy = nullptr;
    {
        CBusyScope scope(host.Get());
        busy = FindBusyWindow();
        ASSERT_NE(nullptr, busy);
        // The scope creates the window at once but shows it only on the first SetText.
        EXPECT_FALSE(IsWindowVisible(busy)) << "hidden until the first text";
        EXPECT_EQ(host.Get(), GetWindow(busy, GW_OWNER));
        EXPECT_FALSE(IsWindowEnabled(host.Get()));

        scope.SetText(kMsgBusyWait);
        EXPECT_TRUE(IsWindowVisible(busy));
        EXPECT_EQ(L"Prosze czeka\u0107 ...", ItemText(busy, IDC_BUSY_TEXT));
        // Plain waiting text leaves the detail line empty and the stop button hidden.
        EXPECT_EQ(L"", ItemText(busy, IDC_BUSY_DETAIL));
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(busy, IDC_BUSY_STOP)));
        PumpMessages(300);  // the window reaches the screen while messages flow
        SaveScreenshot(busy, L"busy_window.bmp");
        {
            // A nested scope, even one without an owner, reuses the outer window rather than
            // opening a second one.
            CBusyScope inner(nullptr);
            inner.SetText(kMsgBusyReceipt);
            EXPECT_EQ(busy, FindBusyWindow()) << "one window for nested scopes";
            EXPECT_EQ(L"Trwa drukowanie paragonu ...", ItemText(busy, IDC_BUSY_TEXT));
        }
        // Only the end of the outermost scope destroys the window and enables the owner again.
        EXPECT_TRUE(IsWindow(busy));
        EXPECT_FALSE(IsWindowEnabled(host.Get()));
    }
    EXPECT_TRUE(IsWindowEnabled(host.Get()));
    EXPECT_FALSE(IsWindow(busy));
}

TEST(BusyWindow, CannotBeClosedByTheUserButDragsFromAnyPoint)
{
    HostWindow host;
    CBusyScope scope(host.Get());
    scope.SetText(kMsgBusyWait);
    HWND busy = FindBusyWindow();
    ASSERT_NE(nullptr, busy);

    // Escape as a host's dialog-aware loop delivers it, and the commands it would become.
    SetForegroundWindow(busy);
    SetFocus(busy);
    MSG escape{busy, WM_KEYDOWN, VK_ESCAPE, 0x00010001, GetTickCount(), {}};
    // Escape, IDCANCEL and WM_CLOSE each reach the window here, and none of them may close or hide
    // it.
    IsDialogMessageW(busy, &escape);
    SendMessageW(busy, WM_COMMAND, IDCANCEL, 0);
    SendMessageW(busy, WM_CLOSE, 0, 0);
    PumpMessages(100);
    EXPECT_TRUE(IsWindow(busy));
    EXPECT_TRUE(IsWindowVisible(busy));

    RECT rect;
    GetWindowRect(busy, &rect);
    // WM_NCHITTEST takes screen coordinates, as GetWindowRect gives them; HTCAPTION both two
    // pixels inside the corner and at the centre means a drag from anywhere moves the window.
    const POINT corner{rect.left + 2, rect.top + 2};
    const POINT middle{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    for (POINT p : {corner, middle})
        EXPECT_EQ(HTCAPTION, SendMessageW(busy, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)));
}

TEST(BusyWindow, IconTurnsEveryHalfSecond)
{
    CBusyScope scope(nullptr);
    scope.SetText(kMsgBusyReport);
    HWND busy = FindBusyWindow();
    ASSERT_NE(nullptr, busy);
    HWND animation = GetDlgItem(busy, IDC_BUSY_ANIMATION);
    PumpMessages(50);
    const Picture first = CaptureClient(animation);
    ASSERT_FALSE(first.pixels.empty());
    PumpMessages(1200);  // two ticks at least: the second frame drawn differs from the first
    const Picture later = CaptureClient(animation);
    EXPECT_FALSE(first == later);
}

TEST(BusyWindow, WithoutAnOwnerNorAMainWindowNothingIsDisabled)
{
    // Precondition: no visible window on the thread, so the scope has neither an owner nor a main
    // window to fall back to.
    ASSERT_EQ(nullptr, FindThreadWindow(GetCurrentThreadId(), [](HWND w) { return IsWindowVisible(w) != FALSE; }));
    CBusyScope scope(nullptr);
    HWND busy = FindBusyWindow();
    ASSERT_NE(nullptr, busy);
    EXPECT_EQ(nullptr, GetWindow(busy, GW_OWNER));
    // Without an owner nothing is disabled, the busy window itself included.
    EXPECT_TRUE(IsWindowEnabled(busy));
}

TEST(BusyWindow, NullOwnerMeansTheThreadsMainWindow)
{
    HostWindow host;
    {
        CBusyScope scope(nullptr);
        // With a null owner, the host (the thread's visible top-level window) becomes the owner
        // and stays disabled for the scope's life.
        EXPECT_EQ(host.Get(), GetWindow(FindBusyWindow(), GW_OWNER));
        EXPECT_FALSE(IsWindowEnabled(host.Get()));
    }
    EXPECT_TRUE(IsWindowEnabled(host.Get()));
}

// A host printing from its own modal dialog keeps its main window disabled.
TEST(BusyWindow, OwnerTheHostDisabledStaysDisabled)
{
    HostWindow host;
    EnableWindow(host.Get(), FALSE);
    {
        CBusyScope scope(host.Get());
        scope.SetText(kMsgBusyWait);
    }
    // The scope gives back the state it found, so an owner that was already disabled stays
    // disabled after the scope ends.
    EXPECT_FALSE(IsWindowEnabled(host.Get()));
}

TEST(DialogFont, MsSansSerifEightPointsOnEveryControl)
{
    LOGFONTW font{};
    ASSERT_NE(nullptr, SharedDialogFont());
    // GetObjectW returns the number of bytes it copied, so a full LOGFONTW confirms that the
    // handle is a font.
    ASSERT_EQ(static_cast<int>(sizeof font), GetObjectW(SharedDialogFont(), sizeof font, &font));
    HDC screen = GetDC(nullptr);
    const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // Eight points in pixels, truncated: at 96 pixels per inch, 96 * 8 / 72 = 10, so lfHeight is
    // -10, the negative form that asks for the character height.
    EXPECT_EQ(-(pixelsPerInch * 8 / 72), font.lfHeight);
    EXPECT_EQ(FW_NORMAL, font.lfWeight);
    EXPECT_EQ(DEFAULT_CHARSET, font.lfCharSet);
    EXPECT_STREQ(L"MS Sans Serif", font.lfFaceName);

    CBusyScope scope(nullptr);
    HWND busy = FindBusyWindow();
    ASSERT_NE(nullptr, busy);
    for (int id : {IDC_BUSY_TEXT, IDC_BUSY_DETAIL, IDC_BUSY_STOP})
        EXPECT_EQ(reinterpret_cast<LRESULT>(SharedDialogFont()), SendDlgItemMessageW(busy, id, WM_GETFONT, 0, 0)) << id;
}

}  // namespace
