/*
 * Implements the placeholder driver. Device operations record kMsgNotImplemented as the last
 * printer error and return what SetLastPrinterError gives. Setup-page handling, SaveSetup and
 * PrintReceipt report success without doing anything.
 */
#include "printer/EmptyPrinter.h"

#include "core/MessageIds.h"
#include "core/PrinterError.h"

namespace {
int32_t NotImplemented() { return SetLastPrinterError(kMsgNotImplemented); }
}  // namespace

// Only the parent window is kept; the store and key are ignored, and this override sets nothing
// else.
ResultCode CEmptyPrinter::Initialize(IPersistentParams*, const CString&, WindowHandle parent)
{
    m_parentWindow = parent;
    return kResultOk;
}

ResultCode CEmptyPrinter::OpenDrawer(int32_t) { return NotImplemented(); }
ResultCode CEmptyPrinter::DisplayText(const char*) { return NotImplemented(); }
ResultCode CEmptyPrinter::ClearDisplay() { return NotImplemented(); }
ResultCode CEmptyPrinter::CheckPrinter() { return NotImplemented(); }
ResultCode CEmptyPrinter::GetClock(int64_t*) { return NotImplemented(); }
ResultCode CEmptyPrinter::GetPrinterId(CString&) { return NotImplemented(); }
ResultCode CEmptyPrinter::GetPrinterNumber(CString&) { return NotImplemented(); }
ResultCode CEmptyPrinter::GetDiscountSupport(YesNo*, YesNo*) { return NotImplemented(); }
ResultCode CEmptyPrinter::GetMaxNameLength(int32_t*) { return NotImplemented(); }
ResultCode CEmptyPrinter::GetPriceFormat(int32_t*, int32_t*) { return NotImplemented(); }
ResultCode CEmptyPrinter::GetQuantityFormat(int32_t*, int32_t*, double) { return NotImplemented(); }
ResultCode CEmptyPrinter::GetMaxPositions(int32_t*) { return NotImplemented(); }
// These override the base versions, which would go through the parameters, so the sheet and store
// are left untouched.
ResultCode CEmptyPrinter::AddSetupPages(CPropertySheet*) { return kResultOk; }
ResultCode CEmptyPrinter::RemoveSetupPages(CPropertySheet*) { return kResultOk; }
ResultCode CEmptyPrinter::SaveSetup(IPersistentParams*) { return kResultOk; }
ResultCode CEmptyPrinter::AdjustClock() { return NotImplemented(); }
ResultCode CEmptyPrinter::PrintGoodsBaseReport() { return NotImplemented(); }
ResultCode CEmptyPrinter::PrintPeriodicSummaryReport() { return NotImplemented(); }
ResultCode CEmptyPrinter::PrintPeriodicDetailedReport() { return NotImplemented(); }
ResultCode CEmptyPrinter::PrintDailyReport() { return NotImplemented(); }
// Reports success without printing; the receipt number is not written.
ResultCode CEmptyPrinter::PrintReceipt(int32_t*) { return kResultOk; }
ResultCode CEmptyPrinter::OpenPort() { return NotImplemented(); }

ResultCode CEmptyPrinter_Creator::Create(IAbstractPrinter** printer)
{
    *printer = new CEmptyPrinter(GetName());
    // The printer is handed out even though an error is returned, so the caller gets an object
    // together with the error.
    return SetLastPrinterError(kMsgNoPrinterSelected);
}
