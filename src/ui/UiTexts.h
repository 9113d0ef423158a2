#pragma once
// Texts the module's dialogs and questions show, as Windows-1250 bytes (res/texts.txt).
#include "core/Texts.h"
#include "core/Types.h"

// The name-shortening question with the old and the new name, as one text.
CString ShortNameQuestion(const CString& oldName, const CString& newName);
