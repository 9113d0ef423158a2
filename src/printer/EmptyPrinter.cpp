#include "printer/EmptyPrinter.h"

#include "core/MessageIds.h"
#include "core/PrinterError.h"

namespace {
int32_t NotImplemented() { return SetLastPrinterError(kMsgNotImplemented); }
}  // namespace

int32_t CEmptyPrinter::Initialize(IPersistentParams*, const CString&, WindowHandle parent)
{
    m_parentWindow = parent;
    return kResultOk;
}

int32_t CEmptyPrinter::OpenDrawer(int32_t) { return NotImplemented(); }
int32_t CEmptyPrinter::DisplayText(const char*) { return NotImplemented(); }
int32_t CEmptyPrinter::ClearDisplay() { return NotImplemented(); }
int32_t CEmptyPrinter::CheckPrinter() { return NotImplemented(); }
int32_t CEmptyPrinter::GetClock(int64_t*) { return NotImplemented(); }
int32_t CEmptyPrinter::GetPrinterId(CString&) { return NotImplemented(); }
int32_t CEmptyPrinter::GetPrinterNumber(CString&) { return NotImplemented(); }
int32_t CEmptyPrinter::GetDiscountSupport(int32_t*, int32_t*) { return NotImplemented(); }
int32_t CEmptyPrinter::GetMaxNameLength(int32_t*) { return NotImplemented(); }
int32_t CEmptyPrinter::GetPriceFormat(int32_t*, int32_t*) { return NotImplemented(); }
int32_t CEmptyPrinter::GetQuantityFormat(int32_t*, int32_t*, double) { return NotImplemented(); }
int32_t CEmptyPrinter::GetMaxPositions(int32_t*) { return NotImplemented(); }
int32_t CEmptyPrinter::AddSetupPages(CPropertySheet*) { return kResultOk; }
int32_t CEmptyPrinter::RemoveSetupPages(CPropertySheet*) { return kResultOk; }
int32_t CEmptyPrinter::SaveSetup(IPersistentParams*) { return kResultOk; }
int32_t CEmptyPrinter::AdjustClock() { return NotImplemented(); }
int32_t CEmptyPrinter::PrintGoodsBaseReport() { return NotImplemented(); }
int32_t CEmptyPrinter::PrintPeriodicSummaryReport() { return NotImplemented(); }
int32_t CEmptyPrinter::PrintPeriodicDetailedReport() { return NotImplemented(); }
int32_t CEmptyPrinter::PrintDailyReport() { return NotImplemented(); }
int32_t CEmptyPrinter::PrintReceipt(int32_t*) { return kResultOk; }
int32_t CEmptyPrinter::OpenPort() { return NotImplemented(); }

int32_t CEmptyPrinter_Creator::Create(IAbstractPrinter** printer)
{
    *printer = new CEmptyPrinter(GetName());
    return SetLastPrinterError(kMsgNoPrinterSelected);
}
