#pragma once
// Linux: the drivers' questions go to the controlling terminal when the process has one;
// without one every question is declined (Cancel, No).

// Installs the terminal interaction; false (and the declining one stays) when there is
// no controlling terminal.
bool InstallTerminalUi();
// Back to the declining interaction; the terminal is closed.
void RemoveTerminalUi();
