// The model's data and the shape that every TP Line operation shares.
#include "drivers/tpline/CTPLine.h"

#include "config/ModelCaps.h"
#include "core/MessageIds.h"
#include "core/PrinterError.h"

namespace {

// Limits reported to the host by the getters below. Price (8 + 2) and quantity (5 + 5) each fill
// ten digits, the five BCD bytes the item record gives each of them.
constexpr int32_t kMaxNameLength = 40;
constexpr int32_t kPriceIntDigits = 8, kPriceFracDigits = 2;
constexpr int32_t kQuantityIntDigits = 5, kQuantityFracDigits = 5;
constexpr int32_t kMaxPositions = 251;

}  // namespace

CTPLine::CTPLine(const char* modelName) : IAbstractPrinter(modelName) {}

// The port and the parameter set go with their owning pointers.
CTPLine::~CTPLine() = default;

ResultCode CTPLine::Initialize(IPersistentParams* store, const CString& configurationKey, WindowHandle parent)
{
    m_parentWindow = parent;
    // Params() casts m_params back to CCommonParams, so it must be created as one here before any
    // method reads the till, cashier or header lines. A null model name becomes an empty string.
    m_params = std::make_unique<CCommonParams>(store, configurationKey, m_modelName ? m_modelName : "", &kTpMiniCaps);
    return kResultOk;
}

ResultCode CTPLine::GetDiscountSupport(YesNo* percent, YesNo* amount)
{
    *percent = kYes;
    *amount = kYes;
    return kResultOk;
}

ResultCode CTPLine::GetMaxNameLength(int32_t* length)
{
    *length = kMaxNameLength;
    return kResultOk;
}

ResultCode CTPLine::GetPriceFormat(int32_t* intDigits, int32_t* fracDigits)
{
    *intDigits = kPriceIntDigits;
    *fracDigits = kPriceFracDigits;
    return kResultOk;
}

// The quantity argument is ignored: every quantity gets the same 5 and 5 digits.
ResultCode CTPLine::GetQuantityFormat(int32_t* intDigits, int32_t* fracDigits, double)
{
    *intDigits = kQuantityIntDigits;
    *fracDigits = kQuantityFracDigits;
    return kResultOk;
}

ResultCode CTPLine::GetMaxPositions(int32_t* count)
{
    *count = kMaxPositions;
    return kResultOk;
}

ResultCode CTPLine::OpenPort() { return OpenPortWith(kTpLinePortSettings); }

// The busy window is created only after the port opens and only for a non-zero text. It lives in
// the caller's optional, so it stays up until the caller returns.
ResultCode CTPLine::StartOperation(std::optional<CBusyScope>& busy, int32_t busyText)
{
    const ResultCode result = OpenPort();
    if (result == kResultOk && busyText != 0) {
        busy.emplace(m_parentWindow);
        busy->SetText(busyText);
    }
    return result;
}

ResultCode CTPLine::RunCommand(int32_t busyText, uint8_t code, const CString& data, int32_t timeoutMs)
{
    std::optional<CBusyScope> busy;
    const ResultCode result = StartOperation(busy, busyText);
    // If the port does not open, that error is returned and no frame is written.
    return result != kResultOk ? result : SendFrame(code, data, timeoutMs);
}

ResultCode CTPLine::RunQuery(int32_t busyText, uint8_t code, uint16_t length, CString& reply)
{
    std::optional<CBusyScope> busy;
    const ResultCode result = StartOperation(busy, busyText);
    // A query carries no data. After the status, reply receives exactly length bytes.
    return result != kResultOk ? result : Query(code, CString(), length, reply);
}
