#include "drivers/posnet/CPosnet2.h"

#include "core/VariableMap.h"

namespace {

constexpr int32_t kTillNumberLength = 8;
constexpr int32_t kCashierSymbolLength = 17;
// Set by the host; an empty line when it never was.
const char kDocumentNumberVariable[] = "numer_dokumentu";

// F;0;1;0;0;0;0;D;0;0;0;0$y, the cashier code, the document number, the footer lines and
// the total twice. D asks the printer to print the document number.
CString BuildPosnet2EndReceipt(const CString& cashierCode, const CString& documentNumber, bool printNumber,
                               const PosnetLines& footer, const CDecimal& total)
{
    const CString amount = total.ToText(true);
    return std::to_string(footer.count) + ";0;1;0;0;0;0;" + (printNumber ? "1;" : "0;") + "0;0;0;0$y" +
           cashierCode + documentNumber + kPosnetCr + footer.text + amount + "/" + amount + "/0/0/0/";
}

}  // namespace

ResultCode CPosnet2::EndReceipt(const CDecimal& total)
{
    CString documentNumber;
    TheVariableMap().GetVariable(kDocumentNumberVariable, documentNumber);
    const CString payload = BuildPosnet2EndReceipt(BuildCashierCode(), documentNumber,
                                                   Params().GetPrintDocumentNumber() != 0, CollectFooter(), total);
    return SendClosingFrame(payload, IsUnannounced(CountPositions(false)));
}

CString CPosnet2::BuildCashierCode()
{
    return CutPosnetText(Params().GetTillNumber(), kTillNumberLength) + kPosnetCr +
           CutPosnetText(Params().GetCashierSymbol(), kCashierSymbolLength) + kPosnetCr;
}
