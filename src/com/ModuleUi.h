#pragma once
// The user interface's share of the module's life. On Windows it creates the shared dialog
// font (its place in the start-up order) and installs the dialogs and the progress window;
// natively it installs the questions on the controlling terminal, when there is one.

void StartModuleUi();
void StopModuleUi();
