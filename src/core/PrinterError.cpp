/*
 * Keeps the module's last printer error as a message id plus an optional detail, both in
 * file-level globals. The setters map the id to a ResultCode. GetLastPrinterErrorText loads the
 * module string of the id and puts the detail in place of its first "%s".
 */
#include "core/PrinterError.h"

#include "core/MessageIds.h"
#include "platform/ModuleStrings.h"

namespace {
int32_t g_lastPrinterError = 0;
CString g_lastErrorDetail;

void InsertDetail(CString& text)
{
    const size_t at = text.find("%s");
    if (at != CString::npos)
        text.replace(at, 2, g_lastErrorDetail);
}
}  // namespace

ResultCode SetLastPrinterError(int32_t id, const CString& detail)
{
    // The one-argument form clears the detail, so the detail is stored only after that call.
    const ResultCode result = SetLastPrinterError(id);
    g_lastErrorDetail = detail;
    return result;
}

ResultCode SetLastPrinterError(int32_t id)
{
    g_lastPrinterError = id;
    g_lastErrorDetail.clear();
    if (id == 0)
        return kResultOk;
    if (id == kMsgNotImplemented)
        return kResultNotImplemented;
    return kResultFailure;
}

YesNo GetLastPrinterErrorText(CString& text)
{
    if (g_lastPrinterError == 0) {
        text.clear();
        return kNo;
    }
    // An id with no module string still yields text, that of kMsgUnknownError.
    if (!LoadModuleString(g_lastPrinterError, text))
        LoadModuleString(kMsgUnknownError, text);
    InsertDetail(text);
    return kYes;
}

int32_t GetLastPrinterError() { return g_lastPrinterError; }

void ResetLastPrinterError()
{
    g_lastPrinterError = 0;
    g_lastErrorDetail.clear();
}
