#pragma once
// The one font of every module dialog: "MS Sans Serif", 8 points, created when the
// module loads and deleted when it unloads.
#include <windows.h>

// Creates the font once; later calls keep the first.
void CreateSharedDialogFont();
void DestroySharedDialogFont();
// Null before CreateSharedDialogFont.
HFONT SharedDialogFont();
// Gives every child of window the shared font (without redrawing).
void ApplyDialogFont(HWND window);
