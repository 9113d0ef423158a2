// The model's data, the exchange every command goes through, and the cashier's sign-on.
#include "drivers/elemis/CElemisPrinter.h"

#include "config/ModelCaps.h"
#include "core/MessageIds.h"
#include "core/PrinterError.h"
#include "drivers/elemis/ElemisCommands.h"

namespace {

// Fixed limits that the Get methods below report, whatever the stored settings: prices have 8
// integer and 2 fraction digits, quantities 6 and 3.
constexpr int32_t kMaxNameLength = 32;
constexpr int32_t kPriceIntDigits = 8, kPriceFracDigits = 2;
constexpr int32_t kQuantityIntDigits = 6, kQuantityFracDigits = 3;
constexpr int32_t kMaxPositions = 50;

}  // namespace

CElemisPrinter::CElemisPrinter(const char* modelName) : IAbstractPrinter(modelName) {}

CElemisPrinter::~CElemisPrinter() = default;

// Only records the window and builds the parameters for the stored configuration with the Elemis
// GIGA capabilities, so nothing is sent to the printer here. A null model name becomes the empty
// text.
ResultCode CElemisPrinter::Initialize(IPersistentParams* store, const CString& configurationKey, WindowHandle parent)
{
    m_parentWindow = parent;
    m_params = std::make_unique<CElemisParams>(store, configurationKey, m_modelName ? m_modelName : "",
                                               &kElemisGigaCaps);
    return kResultOk;
}

ResultCode CElemisPrinter::GetDiscountSupport(YesNo* percent, YesNo* amount)
{
    *percent = kNo;
    *amount = kNo;
    return kResultOk;
}

ResultCode CElemisPrinter::GetMaxNameLength(int32_t* length)
{
    *length = kMaxNameLength;
    return kResultOk;
}

ResultCode CElemisPrinter::GetPriceFormat(int32_t* intDigits, int32_t* fracDigits)
{
    *intDigits = kPriceIntDigits;
    *fracDigits = kPriceFracDigits;
    return kResultOk;
}

// The quantity argument is ignored, so every quantity gets the same format.
ResultCode CElemisPrinter::GetQuantityFormat(int32_t* intDigits, int32_t* fracDigits, double)
{
    *intDigits = kQuantityIntDigits;
    *fracDigits = kQuantityFracDigits;
    return kResultOk;
}

ResultCode CElemisPrinter::GetMaxPositions(int32_t* count)
{
    *count = kMaxPositions;
    return kResultOk;
}

ResultCode CElemisPrinter::OpenPort() { return OpenPortWith(kElemisPortSettings); }

CElemisFrame CElemisPrinter::NewFrame(const char* code, const CString& payload)
{
    return CElemisFrame(m_port.get(), code, payload);
}

ResultCode CElemisPrinter::CheckStatus()
{
    CElemisFrame status = NewFrame(kElemisStatus);
    CElemisFrame reply = NewFrame("");
    reply.BlockLength = kElemisStatusBlock;
    // Before Initialize there are no parameters, so the reply is read byte by byte with no block
    // timeout.
    reply.ReadMode = m_params ? Params().GetBlockRead() : 0;
    reply.BlockTimeout = m_params ? Params().GetBlockReadTimeout() : 0;
    if (!status.Send())
        return SetLastPrinterError(status.Error);
    return reply.Receive(kElemisTimeoutMs) ? kResultOk : SetLastPrinterError(reply.Error);
}

ResultCode CElemisPrinter::Transact(CElemisFrame& command, CElemisFrame& reply, int32_t timeoutMs, int32_t blockLength)
{
    // Two status queries must both succeed before the command goes out, and the first failure is
    // returned as it stands.
    ResultCode result = CheckStatus();
    if (result == kResultOk)
        result = CheckStatus();
    if (result != kResultOk)
        return result;
    // Both frames use the port that is open now, whatever port they were built with.
    command.Port = reply.Port = m_port.get();
    if (!command.Send())
        return SetLastPrinterError(kMsgNoCommunication);
    reply.ReadMode = Params().GetBlockRead();
    reply.BlockLength = blockLength;
    reply.BlockTimeout = Params().GetBlockReadTimeout();
    if (!reply.Receive(timeoutMs))
        return SetLastPrinterError(reply.Error);
    // The result is that of one more status query, so a failed final query fails a command the
    // printer accepted.
    return CheckStatus();
}

ResultCode CElemisPrinter::Command(const char* code, const CString& payload, int32_t timeoutMs, CElemisFrame* reply)
{
    CElemisFrame command = NewFrame(code, payload);
    CElemisFrame answer = NewFrame("");
    // Without a caller's frame, the local answer takes the reply and is dropped. The reply is
    // always read with the status block length.
    const ResultCode result = Transact(command, reply ? *reply : answer, timeoutMs, kElemisStatusBlock);
    return result;
}

ResultCode CElemisPrinter::LoginCashier()
{
    const CString accessCode = Params().GetCashierAccessCode();
    // The access code opens the printer to sales: a support trace must not carry it.
    HideFromWireTrace(accessCode);
    const ResultCode result = Command(kElemisSignOn, BuildElemisSignOn(accessCode, Params().GetCashierSymbol()));
    // A failed sign-on skips the sign-off. The sign-off carries the access code alone, because the
    // empty cashier adds nothing.
    return result != kResultOk ? result : Command(kElemisSignOff, BuildElemisSignOn(accessCode, CString()));
}

ResultCode CElemisPrinter::OpenAndShow(std::optional<CBusyScope>& busy, int32_t busyText)
{
    const ResultCode result = OpenPort();
    if (result != kResultOk)
        return result;
    // The busy window appears only once the port is open. It lives in the caller's optional, so it
    // closes when the caller's scope ends.
    busy.emplace(m_parentWindow);
    busy->SetText(busyText);
    return kResultOk;
}

ResultCode CElemisPrinter::CheckPrinter()
{
    std::optional<CBusyScope> busy;
    ResultCode result = OpenAndShow(busy, kMsgBusyWait);
    if (result == kResultOk)
        result = CheckStatus();
    // The order is port, status query, then sign-on and sign-off, and the first failure ends the
    // chain. The wait window closes when this method returns.
    return result != kResultOk ? result : LoginCashier();
}

ResultCode CElemisPrinter::CheckAndShow(std::optional<CBusyScope>& busy, int32_t busyText)
{
    const ResultCode result = CheckPrinter();
    if (result != kResultOk)
        return result;
    // This window is a new one, made only after the whole check has passed.
    busy.emplace(m_parentWindow);
    busy->SetText(busyText);
    return kResultOk;
}
