#include "drivers/posnet/CInnova.h"

#include "core/MessageIds.h"
#include "core/PrinterError.h"

namespace {

constexpr uint8_t kLastPosnetCode = 51;  // up to here the codes mean what they mean on a Posnet
constexpr size_t kTillLength = 2;
constexpr size_t kCashierCodeLength = 3;

struct InnovaError {
    uint8_t code;
    int32_t messageId;
};

const InnovaError kInnovaErrors[] = {
    {82, 57865},  // "Rabat już wysłany. (82)"
    {83, 57866},  // "Nie określone stawki PTU. (83)"
    {84, 57867},  // "Przekroczenie dopuszczalnej ilośći zmian stawek PTU (=30). (84)"
    {93, 57868},  // "Blokada sprzedaży z powodu założenia zwory serwisowej. (93)"
};

}  // namespace

ResultCode CInnova::MapDeviceError(uint8_t code)
{
    if (code <= kLastPosnetCode)
        return CPosnet::MapDeviceError(code);
    for (const InnovaError& error : kInnovaErrors) {
        if (error.code == code)
            return SetLastPrinterError(error.messageId);
    }
    return SetLastPrinterError(kMsgUnknownError);
}

CString CInnova::BuildCashierCode()
{
    CString code = Params().GetTillNumber().substr(0, kTillLength);
    code.resize(kTillLength, ' ');
    code += Params().GetCashierSymbol().substr(0, 1);
    code.resize(kCashierCodeLength, ' ');
    return code;
}
