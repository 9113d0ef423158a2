#include "ui/UiTexts.h"

CString ShortNameQuestion(const CString& oldName, const CString& newName)
{
    // At most 200 characters of each name are taken over, as in the dialog's fields.
    constexpr size_t kShownName = 200;
    return CString("Poniewa\xBF wprowadzona przez Ciebie nazwa ma wi\xEA" "cej znak\xF3w ni\xBF akceptuje drukarka, "
                   "zosta\xB3" "a ona sr\xF3" "cona. Czy akceptujesz now\xB9 nazw\xEA?\n\n"
                   "Stara nazwa: ") +
           oldName.substr(0, kShownName) + "\nNowa nazwa : " + newName.substr(0, kShownName);
}
