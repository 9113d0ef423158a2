/*
 * Drives and inspects top-level windows from a test. It searches a thread's windows through
 * EnumThreadWindows with a callback, polls conditions with WaitUntil, reads and sets control
 * texts, and grabs window pixels into a Picture that can be saved as a BMP into the artefact
 * directory. UserThread runs the user's script on a second thread while the constructing thread
 * shows a modal window. The script finds that UI thread's dialogs with WaitForDialog, answers them
 * by posted clicks so it never blocks on them, and writes a transcript. After the script ends, a
 * visible dialog left on the UI thread is cancelled so that its modal loop can end.
 */
#include "WindowTestSupport.h"

#include <algorithm>
#include <cstdio>

#include "ui/WideText_win32.h"

namespace {

// Interval at which WaitUntil polls; UserThread's cleanup sleeps ten of these, 200 ms, between its
// attempts.
constexpr DWORD kPollMs = 20;

// Carries the predicate and the result through EnumThreadWindows, whose callback receives only one
// LPARAM; found stays null when nothing matches.
struct Search {
    const std::function<bool(HWND)>* matches;
    HWND found;
};

// Returning FALSE ends the enumeration, so the first matching window in enumeration order is the
// one kept.
BOOL CALLBACK Visit(HWND window, LPARAM param)
{
    Search* search = reinterpret_cast<Search*>(param);
    if ((*search->matches)(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// Class names longer than 63 characters are cut; the dialog class #32770 compared against here
// fits.
std::wstring ClassName(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// Copies a rectangle of source into a 32-bit top-down DIB section and returns its pixels; a failed
// bitmap or a non-positive width or height yields an empty Picture, which SaveArtefact refuses to
// write.
Picture Capture(HDC source, int x, int y, int width, int height)
{
    Picture picture;
    picture.width = width;
    picture.height = height;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC memory = CreateCompatibleDC(source);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || width <= 0 || height <= 0) {
        DeleteDC(memory);
        return Picture();
    }
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, source, x, y, SRCCOPY);
    // Makes sure the BitBlt has reached the DIB's memory before bits is read.
    GdiFlush();
    const uint32_t* pixels = static_cast<const uint32_t*>(bits);
    picture.pixels.assign(pixels, pixels + static_cast<size_t>(width) * height);
    // The top byte of a 32-bit GDI pixel is not colour; clearing it gives the 0x00RRGGBB form that
    // Picture's == compares.
    for (uint32_t& p : picture.pixels)
        p &= 0x00FFFFFF;
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return picture;
}

}  // namespace

// A function-local static, so main can set it from --artefacts before any test runs; empty means
// SaveArtefact writes nothing.
std::wstring& ArtefactDirectory()
{
    static std::wstring directory;
    return directory;
}

void PumpMessages(DWORD milliseconds)
{
    const DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        // Unsigned subtraction keeps elapsed right across a wrap of GetTickCount.
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= milliseconds)
            return;
        // Sleeps until new input arrives or the remaining time runs out; the loop then dispatches
        // again before checking the time.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - elapsed, QS_ALLINPUT);
    }
}

HWND FindThreadWindow(DWORD thread, const std::function<bool(HWND)>& matches)
{
    // EnumThreadWindows visits only top-level windows of thread, so child controls never match.
    Search search{&matches, nullptr};
    EnumThreadWindows(thread, Visit, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForDialog(DWORD thread, const std::wstring& caption, DWORD waitMs)
{
    HWND found = nullptr;
    // Polls because the dialog belongs to another thread and appears only when that thread's modal
    // loop creates it.
    WaitUntil([&] {
        found = FindThreadWindow(thread, [&](HWND w) {
            // Visibility, the dialog class and the caption are all required, so a hidden dialog or
            // another top-level window with the same caption is not taken.
            return IsWindowVisible(w) && ClassName(w) == L"#32770" && WindowText(w) == caption;
        });
        return found != nullptr;
    }, waitMs);
    return found;
}

bool WaitUntil(const std::function<bool()>& condition, DWORD waitMs)
{
    const DWORD start = GetTickCount();
    // The condition is tested before the first sleep, so one already true returns at once; false
    // comes only after more than waitMs has passed with the condition false at every 20 ms check.
    while (!condition()) {
        if (GetTickCount() - start > waitMs)
            return false;
        Sleep(kPollMs);
    }
    return true;
}

std::wstring WindowText(HWND window)
{
    wchar_t text[1024] = {};
    GetWindowTextW(window, text, 1024);
    return text;
}

std::wstring ItemText(HWND dialog, int id)
{
    wchar_t text[1024] = {};
    GetDlgItemTextW(dialog, id, text, 1024);
    return text;
}

void SetItemText(HWND dialog, int id, const std::wstring& text)
{
    // Sent rather than posted, so the text is in place when the call returns, even for a window of
    // another thread.
    SendMessageW(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::vector<std::wstring> ChildTexts(HWND dialog)
{
    std::vector<std::wstring> texts;
    // Only direct children are read, in the order GetWindow with GW_HWNDNEXT gives; controls
    // nested deeper are not included.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        texts.push_back(WindowText(child));
    return texts;
}

bool HasChildText(HWND dialog, const std::wstring& text)
{
    const std::vector<std::wstring> texts = ChildTexts(dialog);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

void ClickItem(HWND dialog, int id)
{
    // A button takes the mouse capture between its press and release; a window coming to
    // the front in between (the dialog again, after a message box) would cancel the click.
    HWND top = GetAncestor(dialog, GA_ROOT);
    // For a page inside a sheet, GA_ROOT gives the sheet. The wait's result is not checked: after
    // five seconds the click is posted anyway.
    WaitUntil([top] { return IsWindowEnabled(top) && GetForegroundWindow() == top; });
    PostMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

std::wstring Wide(const CString& text) { return WideFromCp1250(text); }

Picture CaptureClient(HWND window)
{
    RECT client;
    // A client rectangle starts at 0,0, so right and bottom are its width and height.
    GetClientRect(window, &client);
    HDC dc = GetDC(window);
    Picture picture = Capture(dc, 0, 0, client.right, client.bottom);
    ReleaseDC(window, dc);
    return picture;
}

Picture CaptureScreen(HWND window, int margin)
{
    RECT rect;
    GetWindowRect(window, &rect);
    HDC screen = GetDC(nullptr);
    // The margin goes on every side: a 300 by 200 window with margin 12 gives a 324 by 224 picture
    // whose origin is 12 pixels above and left of the window.
    Picture picture = Capture(screen, rect.left - margin, rect.top - margin, rect.right - rect.left + 2 * margin,
                              rect.bottom - rect.top + 2 * margin);
    ReleaseDC(nullptr, screen);
    return picture;
}

bool SaveArtefact(const Picture& picture, const std::wstring& name)
{
    // An empty directory disables artefacts; an empty picture, as Capture returns on failure, is
    // not written.
    if (ArtefactDirectory().empty() || picture.pixels.empty())
        return false;
    // The result is ignored: an existing directory is fine, and a missing one makes _wfopen fail
    // below.
    CreateDirectoryW(ArtefactDirectory().c_str(), nullptr);
    const std::wstring path = ArtefactDirectory() + L"\\" + name;
    FILE* file = _wfopen(path.c_str(), L"wb");
    if (!file)
        return false;
    // BMP rows are padded to four bytes: a width of 5 needs 15 bytes of colour and takes 16.
    const int rowBytes = (picture.width * 3 + 3) & ~3;
    BITMAPFILEHEADER header{};
    BITMAPINFOHEADER info{};
    header.bfType = 0x4D42;  // "BM"
    header.bfOffBits = sizeof header + sizeof info;
    header.bfSize = header.bfOffBits + static_cast<DWORD>(rowBytes) * picture.height;
    info.biSize = sizeof info;
    info.biWidth = picture.width;
    // A positive height marks the file bottom-up, so the loop below writes rows from the picture's
    // last row to its first.
    info.biHeight = picture.height;  // bottom-up
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    bool ok = std::fwrite(&header, sizeof header, 1, file) == 1 && std::fwrite(&info, sizeof info, 1, file) == 1;
    std::vector<unsigned char> row(static_cast<size_t>(rowBytes), 0);
    for (int y = picture.height - 1; ok && y >= 0; --y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t p = picture.pixels[static_cast<size_t>(y) * picture.width + x];
            // Pixels are 0x00RRGGBB, so the low byte is blue; a 24-bit BMP stores blue, green and
            // red in that order.
            row[x * 3 + 0] = static_cast<unsigned char>(p);
            row[x * 3 + 1] = static_cast<unsigned char>(p >> 8);
            row[x * 3 + 2] = static_cast<unsigned char>(p >> 16);
        }
        // A failed write ends the loop through ok.
        ok = std::fwrite(row.data(), row.size(), 1, file) == 1;
    }
    // fclose runs after a failed write as well, so an opened file is always closed.
    return std::fclose(file) == 0 && ok;
}

bool SaveScreenshot(HWND window, const std::wstring& name)
{
    constexpr int kMargin = 12;
    constexpr DWORD kScreenCatchUpMs = 300;
    // Invalidates the frame, background and every child and asks for painting at once, so the
    // capture is not of stale pixels.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Sleep(kScreenCatchUpMs);
    return SaveArtefact(CaptureScreen(window, kMargin), name);
}

UserThread::UserThread(Script script)
    : m_thread([this, script, ui = GetCurrentThreadId()] {
          script(m_transcript);
          for (int attempt = 0; attempt < 10; ++attempt) {
              // A visible dialog still open on the UI thread would keep that thread's modal loop
              // running. Both IDCANCEL and IDNO are posted, for dialogs that answer to only one of
              // them, and this repeats up to ten times for dialogs that open one after another.
              HWND left = FindThreadWindow(ui, [](HWND w) { return IsWindowVisible(w) && ClassName(w) == L"#32770"; });
              if (!left)
                  break;
              PostMessageW(left, WM_COMMAND, IDCANCEL, 0);
              PostMessageW(left, WM_COMMAND, IDNO, 0);
              Sleep(kPollMs * 10);
          }
      })
{
}

UserThread::~UserThread()
{
    // Joins even when Finish was not called, so the thread never outlives m_transcript.
    if (m_thread.joinable())
        m_thread.join();
}

std::vector<std::wstring> UserThread::Finish()
{
    if (m_thread.joinable())
        m_thread.join();
    // Returned by copy after the join, when the script thread no longer writes to it.
    return m_transcript;
}

void AnswerMessageBox(DWORD thread, const std::wstring& caption, int button, std::vector<std::wstring>& transcript)
{
    // Uses WaitForDialog's default wait of five seconds.
    HWND box = WaitForDialog(thread, caption);
    if (!box) {
        transcript.push_back(L"no message box");
        return;
    }
    // The control id under which the box's message text is read.
    constexpr int kMessageBoxText = 0xFFFF;
    transcript.push_back(L"box: " + ItemText(box, kMessageBoxText));
    ClickItem(box, button);
    // The wait's result is not checked; the transcript records only the text and not whether the
    // box went away.
    WaitUntil([box] { return !IsWindow(box); });
}

void NoteClosed(HWND window, std::vector<std::wstring>& transcript)
{
    transcript.push_back(WaitUntil([window] { return !IsWindow(window); }) ? L"closed" : L"still open");
}
