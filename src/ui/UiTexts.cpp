#include "ui/UiTexts.h"

CString ShortNameQuestion(const CString& oldName, const CString& newName)
{
    // At most 200 characters of each name are taken over, as in the dialog's fields.
    constexpr size_t kShownName = 200;
    return kShortNameQuestion + oldName.substr(0, kShownName) + kShortNameNewLabel + newName.substr(0, kShownName);
}
