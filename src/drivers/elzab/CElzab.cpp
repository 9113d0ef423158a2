// The model's data and the shape every Elzab operation shares.
#include "drivers/elzab/CElzab.h"

#include "config/ElzabParams.h"
#include "config/ModelCaps.h"
#include "core/MessageIds.h"
#include "core/PrinterError.h"
#include "drivers/elzab/ElzabPause.h"

namespace {

// These are the limits the Get methods below report to the host.
constexpr int32_t kMaxNameLength = 28;
constexpr int32_t kPriceIntDigits = 7, kPriceFracDigits = 2;
constexpr int32_t kQuantityIntDigits = 6;
constexpr int32_t kMaxPositions = 150;

// Quantity decimals by size: the printer keeps seven significant digits at most.
struct QuantityRow {
    // Exclusive upper bound of quantities that get this row's decimals.
    double below;
    int32_t decimals;
};
// below      decimals
const QuantityRow kQuantityRows[] = {{100, 4}, {1000, 3}, {10000, 2}, {100000, 1}};

}  // namespace

// The model name is stored by the base class. Initialize reads it as m_modelName.
CElzab::CElzab(const char* modelName) : IAbstractPrinter(modelName) {}

// The port and the parameter set go with their owning pointers.
CElzab::~CElzab() = default;

// Only the window and a new parameter set are kept; the port is not opened. A null model name is
// passed on as an empty string.
ResultCode CElzab::Initialize(IPersistentParams* store, const CString& configurationKey, WindowHandle parent)
{
    m_parentWindow = parent;
    m_params = std::make_unique<CElzabParams>(store, configurationKey, m_modelName ? m_modelName : "", &kElzabCaps);
    return kResultOk;
}

// Neither percent nor amount discounts are offered.
ResultCode CElzab::GetDiscountSupport(YesNo* percent, YesNo* amount)
{
    *percent = kNo;
    *amount = kNo;
    return kResultOk;
}

ResultCode CElzab::GetMaxNameLength(int32_t* length)
{
    *length = kMaxNameLength;
    return kResultOk;
}

ResultCode CElzab::GetPriceFormat(int32_t* intDigits, int32_t* fracDigits)
{
    *intDigits = kPriceIntDigits;
    *fracDigits = kPriceFracDigits;
    return kResultOk;
}

// Takes the first row whose bound exceeds quantity. For example, 2.5 gets 4 decimals, 250 gets 3,
// and 99999.9 gets 1. 100000 or more finds no row and keeps 0. A negative quantity falls into the
// first row.
ResultCode CElzab::GetQuantityFormat(int32_t* intDigits, int32_t* fracDigits, double quantity)
{
    *intDigits = kQuantityIntDigits;
    *fracDigits = 0;
    for (const QuantityRow& row : kQuantityRows) {
        if (quantity < row.below) {
            *fracDigits = row.decimals;
            break;
        }
    }
    return kResultOk;
}

ResultCode CElzab::GetMaxPositions(int32_t* count)
{
    *count = kMaxPositions;
    return kResultOk;
}

ResultCode CElzab::OpenPort() { return OpenPortWith(kElzabPortSettings); }

void CElzab::Pause() { ElzabPause(kElzabPauseMs); }

// The progress window is made only when the port opened and busyText is nonzero. It lives in the
// caller's busy and closes when that optional goes out of scope.
ResultCode CElzab::StartOperation(std::optional<CBusyScope>& busy, int32_t busyText)
{
    const ResultCode result = OpenPort();
    if (result == kResultOk && busyText != 0) {
        busy.emplace(m_parentWindow);
        busy->SetText(busyText);
    }
    return result;
}

// busy is local here, so the progress window stays up until Command has returned.
ResultCode CElzab::RunCommand(int32_t busyText, char command)
{
    std::optional<CBusyScope> busy;
    const ResultCode result = StartOperation(busy, busyText);
    return result != kResultOk ? result : Command(command);
}
