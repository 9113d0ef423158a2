#pragma once
// The module-wide last-error cell: failures record a message id, the host reads its text.
#include "core/Types.h"

// Stores id; returns 0 for 0, E_NOTIMPL for 57003, the failure code otherwise.
ResultCode SetLastPrinterError(int32_t id);
// The same for a message that names what failed: the "%s" in its text is replaced by
// detail when the text is read. Plain replacement, so host text cannot act as a format.
ResultCode SetLastPrinterError(int32_t id, const CString& detail);

// id 0: text emptied, returns kNo. Otherwise the module string of the id (57686 when the
// id has none), returns kYes.
YesNo GetLastPrinterErrorText(CString& text);

int32_t GetLastPrinterError();

// Test hook: back to the state at module load.
void ResetLastPrinterError();
