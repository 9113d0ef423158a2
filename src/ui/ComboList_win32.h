#pragma once
// Windows-1250 texts in and out of a combo box.
#include <windows.h>

#include "core/Types.h"

void AddComboItem(HWND combo, const CString& text);
void InsertComboItem(HWND combo, int index, const CString& text);
CString ComboItemText(HWND combo, int index);
// The selected item's text; empty when none is selected.
CString ComboSelection(HWND combo);
// The first item whose text equals text, letter case included when exact; -1 when none.
int FindComboItem(HWND combo, const CString& text, bool exact);
