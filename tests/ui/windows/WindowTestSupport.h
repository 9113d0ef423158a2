#pragma once
// Helpers for driving the module's windows by messages: the test's main thread shows a
// window (modal ones block it), a second thread plays the user.
#include <windows.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/Types.h"

// Where screenshots go (a Windows path); empty: no screenshots.
std::wstring& ArtefactDirectory();

// Runs the message loop of the calling thread for milliseconds.
void PumpMessages(DWORD milliseconds);

// The first top-level window of thread that matches, or null.
HWND FindThreadWindow(DWORD thread, const std::function<bool(HWND)>& matches);
// A dialog (class #32770) of thread with the given caption, waiting up to waitMs.
HWND WaitForDialog(DWORD thread, const std::wstring& caption, DWORD waitMs = 5000);
// True when condition holds within waitMs.
bool WaitUntil(const std::function<bool()>& condition, DWORD waitMs = 5000);

std::wstring WindowText(HWND window);
std::wstring ItemText(HWND dialog, int id);
void SetItemText(HWND dialog, int id, const std::wstring& text);
// The texts of all children, in their order: labels have no id of their own.
std::vector<std::wstring> ChildTexts(HWND dialog);
bool HasChildText(HWND dialog, const std::wstring& text);
// Clicks a button by a posted BM_CLICK, so that a message box it opens does not block
// the caller.
void ClickItem(HWND dialog, int id);

// The Windows-1250 text as the windows show it.
std::wstring Wide(const CString& text);

// The pixels of window as shown on the screen, top-down, 0x00RRGGBB.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    bool operator==(const Picture& o) const { return width == o.width && height == o.height && pixels == o.pixels; }
};
// From the window's own device context (the client area; no other window in the way).
Picture CaptureClient(HWND window);
// From the screen: the window and a margin around it.
Picture CaptureScreen(HWND window, int margin);
// Writes a 24-bit BMP named name into the artefact directory; false when it could not.
bool SaveArtefact(const Picture& picture, const std::wstring& name);
// Repaints window (of any thread), lets the screen catch up, and saves what the screen
// shows of it with a margin.
bool SaveScreenshot(HWND window, const std::wstring& name);

// The user's side of a modal window: runs script on its own thread, started at once;
// Finish joins it. The script writes what it saw to a transcript the test compares. A
// dialog the script leaves open is cancelled, so that a failing test cannot hang.
class UserThread {
public:
    using Script = std::function<void(std::vector<std::wstring>& transcript)>;
    explicit UserThread(Script script);
    ~UserThread();
    std::vector<std::wstring> Finish();

private:
    std::vector<std::wstring> m_transcript;
    std::thread m_thread;
};

// Waits for a message box of thread with caption, notes its text in the transcript as
// "box: <text>", presses button and waits until the box has gone.
void AnswerMessageBox(DWORD thread, const std::wstring& caption, int button, std::vector<std::wstring>& transcript);
// Waits until window is no more; notes "closed" or "still open".
void NoteClosed(HWND window, std::vector<std::wstring>& transcript);
