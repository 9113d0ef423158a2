/*
 * Converts text and caption from Windows-1250 and shows a Unicode message box, adding an icon when
 * type has none. For example, MB_YESNO becomes MB_YESNO | MB_ICONQUESTION, while other button sets
 * such as MB_RETRYCANCEL stay without an icon.
 */
#include "ui/MessageBox_win32.h"

#include "ui/WideText_win32.h"

int ModuleMessageBox(HWND owner, const CString& text, const CString& caption, UINT type)
{
    if ((type & MB_ICONMASK) == 0) {
        switch (type & MB_TYPEMASK) {
        case MB_OK:
        case MB_OKCANCEL:
            type |= MB_ICONEXCLAMATION;
            break;
        case MB_YESNO:
        case MB_YESNOCANCEL:
            type |= MB_ICONQUESTION;
            break;
        default:
            break;
        }
    }
    return MessageBoxW(owner, WideFromCp1250(text).c_str(), WideFromCp1250(caption).c_str(), type);
}
