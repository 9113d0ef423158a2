// The model's data and the shape that every Posnet operation shares.
#include "drivers/posnet/CPosnet.h"

#include "core/MessageIds.h"
#include "core/PrinterError.h"
#include "drivers/posnet/PosnetCodec.h"

// m_model refers to the model's row of kPosnetModels, which holds the limits and formats that the
// Get methods below report.
CPosnet::CPosnet(const char* modelName, PosnetModelRow row) : IAbstractPrinter(modelName), m_model(kPosnetModels[row])
{
}

// The port and the parameter set go with their owning pointers.
CPosnet::~CPosnet() = default;

ResultCode CPosnet::Initialize(IPersistentParams* store, const CString& configurationKey, WindowHandle parent)
{
    m_parentWindow = parent;
    // Initialize only stores the window and creates the parameter set; it never touches the port.
    // A null model name is passed on as an empty one.
    m_params = std::make_unique<CCommonParams>(store, configurationKey, m_modelName ? m_modelName : "", m_model.caps);
    return kResultOk;
}

ResultCode CPosnet::GetDiscountSupport(YesNo* percent, YesNo* amount)
{
    *percent = kNo;
    *amount = kNo;
    return kResultOk;
}

ResultCode CPosnet::GetMaxNameLength(int32_t* length)
{
    *length = m_model.maxNameLength;
    return kResultOk;
}

ResultCode CPosnet::GetPriceFormat(int32_t* intDigits, int32_t* fracDigits)
{
    *intDigits = m_model.priceIntDigits;
    *fracDigits = m_model.priceFracDigits;
    return kResultOk;
}

ResultCode CPosnet::GetQuantityFormat(int32_t* intDigits, int32_t* fracDigits, double)
{
    *intDigits = m_model.quantityIntDigits;
    *fracDigits = m_model.quantityFracDigits;
    return kResultOk;
}

ResultCode CPosnet::GetMaxPositions(int32_t* count)
{
    *count = m_model.maxPositions;
    return kResultOk;
}

ResultCode CPosnet::OpenPort() { return OpenPortWith(kPosnetPortSettings, kPosnetFrameEnd); }

// The port opens first, so a failed open returns before any busy window appears. The window lives
// in the caller's optional so that it stays up while the caller's command runs. A failed preamble
// is recorded as no communication.
ResultCode CPosnet::StartOperation(std::optional<CBusyScope>& busy, int32_t busyText)
{
    const ResultCode result = OpenPort();
    if (result != kResultOk)
        return result;
    if (busyText != 0) {
        busy.emplace(m_parentWindow);
        busy->SetText(busyText);
    }
    return SendPreamble() ? kResultOk : SetLastPrinterError(kMsgNoCommunication);
}

ResultCode CPosnet::RunCommand(int32_t busyText, const CString& payload, bool withCheck, int32_t waitMs)
{
    // busy is local here, so the busy window stays up only until SendAndWait returns.
    std::optional<CBusyScope> busy;
    const ResultCode result = StartOperation(busy, busyText);
    return result != kResultOk ? result : SendAndWait(payload, withCheck, waitMs);
}

int32_t CPosnet::CountPositions(bool packaging) const
{
    int32_t count = 0;
    // Packaging positions are those with kRatePackaging, and CountPositions(false) counts every
    // other position.
    for (const auto& position : m_positions)
        if ((position->Rate == kRatePackaging) == packaging)
            ++count;
    return count;
}

bool CPosnet::IsUnannounced(int32_t positions) const
{
    // In on-line mode no count is announced, and otherwise only counts up to kPosnetMaxAnnounced
    // are; AnnouncedCount sends 0 for the rest.
    return Params().GetOnLineMode() != 0 || positions > kPosnetMaxAnnounced;
}

PosnetLines CPosnet::CollectLines(void (CCommonParams::*line)(CString&, int32_t), int32_t first, int32_t last)
{
    std::vector<CString> lines;
    // Calls the given CCommonParams getter for each line number from first to last inclusive.
    // BuildPosnetLines then drops the empty lines and cuts the rest.
    for (int32_t n = first; n <= last; ++n) {
        CString text;
        (Params().*line)(text, n);
        lines.push_back(text);
    }
    return BuildPosnetLines(lines, MaxNameLength());
}

int32_t CPosnet::MaxNameLength()
{
    // Starts from the model's value so the result is set even if GetMaxNameLength leaves it
    // untouched. The virtual call lets a model report its own limit.
    int32_t length = m_model.maxNameLength;
    GetMaxNameLength(&length);
    return length;
}

CDecimal CPosnet::ZeroAmount()
{
    // The same pattern applies here: the zero carries the price format that the model reports, so
    // it formats like the other amounts.
    int32_t intDigits = m_model.priceIntDigits, fracDigits = m_model.priceFracDigits;
    GetPriceFormat(&intDigits, &fracDigits);
    return CDecimal(0, intDigits, fracDigits);
}
