// The model's data and the answers given without the device.
#include "drivers/orhmet/COrhmet.h"

#include "config/ModelCaps.h"
#include "core/MessageIds.h"
#include "core/PrinterError.h"

namespace {

// These digit counts are the ones GetPriceFormat and GetQuantityFormat report to the host.
constexpr int32_t kPriceIntDigits = 6, kPriceFracDigits = 2;
constexpr int32_t kQuantityIntDigits = 6, kQuantityFracDigits = 4;
// The position limit reported by GetMaxPositions.
constexpr int32_t kMaxPositions = 1000;

}  // namespace

// With only a name, the object is built for the DF-2 row. Other rows come through the protected
// constructor.
COrhmet::COrhmet(const char* modelName) : COrhmet(modelName, kOrhmetDF2) {}

// m_model is a reference, so the row passed in must outlive the printer.
COrhmet::COrhmet(const char* modelName, const OrhmetModel& model) : IAbstractPrinter(modelName), m_model(model) {}

COrhmet::~COrhmet() = default;

ResultCode COrhmet::Initialize(IPersistentParams* store, const CString& configurationKey, WindowHandle parent)
{
    m_parentWindow = parent;
    // A null model name becomes an empty one. The parameters use the Orhmet capability table.
    m_params = std::make_unique<CCommonParams>(store, configurationKey, m_modelName ? m_modelName : "", &kOrhmetCaps);
    return kResultOk;
}

// Operations the model does not have record not-implemented as the last error and return its
// result.
ResultCode COrhmet::OpenDrawer(int32_t) { return SetLastPrinterError(kMsgNotImplemented); }
ResultCode COrhmet::DisplayText(const char*) { return SetLastPrinterError(kMsgNotImplemented); }
ResultCode COrhmet::ClearDisplay() { return SetLastPrinterError(kMsgNotImplemented); }
ResultCode COrhmet::PrintGoodsBaseReport() { return SetLastPrinterError(kMsgNotImplemented); }
ResultCode COrhmet::PrintPeriodicSummaryReport() { return SetLastPrinterError(kMsgNotImplemented); }

// The printer takes no discount: offering none makes AddItem fold every discount, amount
// or percentage, into the unit price, so the printed total is the one the host computed.
ResultCode COrhmet::GetDiscountSupport(YesNo* percent, YesNo* amount)
{
    *percent = kNo;
    *amount = kNo;
    return kResultOk;
}

ResultCode COrhmet::GetMaxNameLength(int32_t* length)
{
    *length = m_model.nameLength;
    return kResultOk;
}

ResultCode COrhmet::GetPriceFormat(int32_t* intDigits, int32_t* fracDigits)
{
    *intDigits = kPriceIntDigits;
    *fracDigits = kPriceFracDigits;
    return kResultOk;
}

// The quantity is ignored, so every quantity gets the same format.
ResultCode COrhmet::GetQuantityFormat(int32_t* intDigits, int32_t* fracDigits, double)
{
    *intDigits = kQuantityIntDigits;
    *fracDigits = kQuantityFracDigits;
    return kResultOk;
}

ResultCode COrhmet::GetMaxPositions(int32_t* count)
{
    *count = kMaxPositions;
    return kResultOk;
}

// The port is always opened at 9600 baud, no parity, 8 data bits and 1 stop bit.
ResultCode COrhmet::OpenPort() { return OpenPortWith(kOrhmetPortSettings); }
