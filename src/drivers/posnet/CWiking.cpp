#include "drivers/posnet/CWiking.h"

#include "core/MessageIds.h"
#include "core/PrinterError.h"

namespace {

// CheckPackagingQuantities rejects a document that has more packaging positions than this.
constexpr int32_t kMaxPackagingPositions = 32;
constexpr size_t kPackagingNameLength = 4;
// The footer lines 1 to 3 head the receipt; 4 to 6 end it.
constexpr int32_t kFirstHeaderLine = 1, kLastHeaderLine = 3;
constexpr int32_t kFirstFooterLine = 4, kLastFooterLine = 6;
constexpr int32_t kPackagingTrailingLines = 5;
constexpr int32_t kPackagingTrailingZeros = 8;

// 6$d, the value, the name's first four characters and the quantity with all its decimals.
CString BuildWikingPackagingLine(const CFiscalDocPosition& position)
{
    // The value is price times quantity; for example, a price of 0.50 and a quantity of 3 put 1.50
    // on the line.
    const CDecimal value = position.Price * position.Quantity;
    return "6$d" + value.ToText(true) + "/" + position.Name.substr(0, kPackagingNameLength) + kPosnetCr +
           position.Quantity.ToText(true) + kPosnetCr;
}

// The closing command of a receipt that may carry packaging positions.
CString BuildWikingEndReceipt(const CString& cashierCode, const PosnetLines& footer, const CDecimal& total)
{
    // The frame is laid out as the line count, fixed flags, "$x", the cashier code ended by CR,
    // the footer lines, five CRs, the total, and then eight zero fields, each field ended by "/".
    CString payload = std::to_string(footer.count) + ";2;0;0;0;0;0;0;0;0;0$x" + cashierCode + kPosnetCr + footer.text +
                      CString(kPackagingTrailingLines, kPosnetCr) + total.ToText(true) + "/";
    for (int32_t i = 0; i < kPackagingTrailingZeros; ++i)
        payload += "0/";
    return payload;
}

}  // namespace

ResultCode CWiking::BeginReceipt()
{
    // The header is read through GetFooterLine because this model's first three footer lines head
    // the receipt.
    const PosnetLines header = CollectLines(&CCommonParams::GetFooterLine, kFirstHeaderLine, kLastHeaderLine);
    return SendOpening(BuildPosnetBeginReceipt(AnnouncedCount(CountAllPositions()), header));
}

ResultCode CWiking::EndReceipt(const CDecimal& total)
{
    const PosnetLines footer = CollectFooter();
    const CString code = BuildCashierCode();
    const CString payload = Params().GetReturnablePackaging() ? BuildWikingEndReceipt(code, footer, total)
                                                              : BuildPosnetEndReceipt(code, footer, total);
    return SendClosingFrame(payload, IsUnannounced(CountAllPositions()));
}

ResultCode CWiking::PrintSales(int32_t* receiptNumber)
{
    // One pass: packaging is printed among the sales, never on a receipt of its own.
    const bool packaging = Params().GetReturnablePackaging() != 0;
    // With packaging off and no sales position, only the separate packaging printout is made.
    if (!packaging && CountPositions(false) == 0)
        return PrintPackagingOnly(receiptNumber);
    const int32_t result =
        SendSalesReceipt([this, packaging](const CFiscalDocPosition& position, int32_t* lineNumber, CDecimal* total) {
            if (position.Rate != kRatePackaging)
                return SendSalesLine(position, lineNumber, total);
            // With packaging off, packaging positions send nothing and answer OK, so the receipt
            // goes on with the next position.
            return packaging ? SendPackagingLine(position) : kResultOk;
        });
    if (result != kResultOk)
        return result;
    // The receipt is already closed at this point, so a failed number read does not change the
    // result.
    ReadReceiptNumber(receiptNumber);
    return kResultOk;
}

CString CWiking::BuildFooter(int32_t* lineCount)
{
    return BuildFooterFrom(kFirstFooterLine, kLastFooterLine, lineCount);
}

ResultCode CWiking::CheckPackagingQuantities()
{
    const ResultCode result = CPosnet::CheckPackagingQuantities();
    if (result != kResultOk)
        return result;
    // The base checks run first, and the count limit is applied only when they pass.
    return CountPositions(true) > kMaxPackagingPositions ? SetLastPrinterError(kMsgTooManyPackaging) : kResultOk;
}

ResultCode CWiking::SendPackagingLine(const CFiscalDocPosition& position)
{
    return SendAndWait(BuildWikingPackagingLine(position), true, kPosnetStatusTimeoutMs);
}

// m_positions holds sales and packaging positions alike, so its size counts both.
int32_t CWiking::CountAllPositions() const { return static_cast<int32_t>(m_positions.size()); }
