#pragma once
// Win32: the module's windows answer the drivers' questions and show the progress window.

// Creates the shared dialog font and installs the dialogs and the progress window; the
// module calls it while it loads (the font's place in the start-up order).
void InstallWin32Ui();
// Back to no windows; the font is deleted. For the module's unload.
void RemoveWin32Ui();
