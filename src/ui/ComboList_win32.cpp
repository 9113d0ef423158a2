/*
 * Wraps the combo-box messages so callers pass Windows-1250 CStrings, converted to and from wide
 * text for each message; lookups read every item back rather than using the control's own search.
 */
#include "ui/ComboList_win32.h"

#include <string>

#include "core/TextUtil.h"
#include "ui/WideText_win32.h"

void AddComboItem(HWND combo, const CString& text)
{
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideFromCp1250(text).c_str()));
}

void InsertComboItem(HWND combo, int index, const CString& text)
{
    SendMessageW(combo, CB_INSERTSTRING, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(WideFromCp1250(text).c_str()));
}

CString ComboItemText(HWND combo, int index)
{
    const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    // CB_ERR is negative, so an invalid index and an empty item both give an empty text.
    if (length <= 0)
        return CString();
    // One extra character for the terminating null the control writes.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<size_t>(length));
    return Cp1250FromWide(text);
}

CString ComboSelection(HWND combo)
{
    const LRESULT index = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    return index == CB_ERR ? CString() : ComboItemText(combo, static_cast<int>(index));
}

int FindComboItem(HWND combo, const CString& text, bool exact)
{
    const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const CString item = ComboItemText(combo, i);
        // Linear scan; the first match wins, so a duplicate after it is never found.
        if (exact ? item == text : EqualsIgnoreCase(item, text))
            return i;
    }
    return -1;
}
