// The document part of the driver base: validation, discount settlement and sort orders.
#include <cmath>
#include <utility>

#include "core/CodePage.h"
#include "core/HostText.h"
#include "core/MessageIds.h"
#include "core/PrinterError.h"
#include "printer/IAbstractPrinter.h"

namespace {

enum DiscountForm : int32_t { kFormNone = -1, kFormAmount = 0, kFormPercent = 1 };

// When the printer reports both forms, the host's mode decides; with one form, that one is used;
// with neither, kFormNone, which AddItem settles by folding the discount into the price.
int32_t SupportedDiscountForm(int32_t percent, int32_t amount, int32_t discountMode)
{
    if (percent == 1 && amount == 1)
        return discountMode;
    if (percent == 1)
        return kFormPercent;
    if (amount == 1)
        return kFormAmount;
    return kFormNone;
}

constexpr double kOneGrosz = 0.01;

// Folds the discount into the unit price. The per-unit share is rounded to the grosz, so
// the printed line drifts from price x quantity - discount by up to half a grosz a unit;
// beyond one grosz the receipt would show another amount than the host asked for.
int32_t FoldIntoPrice(const CDecimal& quantity, CDecimal& price, CDecimal& discount)
{
    CDecimal perUnit = discount;
    perUnit /= quantity;
    // A per-unit share at or above the unit price would leave a price of zero or less.
    if (!price.IsGreater(perUnit))
        return kMsgDiscountTooLarge;
    CDecimal wanted = price * quantity;
    wanted -= discount;
    CDecimal folded = price;
    folded -= perUnit;
    // E.g. price 10.00, quantity 3, discount 1.00: share 0.33, folded 9.67, printed 29.01 against
    // 29.00 wanted, one grosz off, which still passes.
    if (std::fabs((folded * quantity).GetValue() - wanted.GetValue()) > kOneGrosz + kDecimalTolerance)
        return kMsgFoldMissesLine;
    price = folded;
    // The discount now lives in the price, so the position carries none.
    discount = CDecimal(0, 5, 5);
    return kResultOk;
}

CString PlainLetters(const CString& name)
{
    CString plain = name;
    ConvertCodePage(kCodePageWindows, kCodePagePlain, plain);
    return plain;
}

}  // namespace

void IAbstractPrinter::AddPosition(CFiscalDocPosition* position)
{
    std::unique_ptr<CFiscalDocPosition> owned(position);
    // Inserts before the first position that sorts after the new one, so equal keys keep arrival
    // order; with sort order 0 nothing compares Yes and every position is appended.
    for (auto it = m_positions.begin(); it != m_positions.end(); ++it) {
        if (ComparePositions(it->get(), position) == kYes) {
            m_positions.insert(it, std::move(owned));
            return;
        }
    }
    m_positions.push_back(std::move(owned));
}

YesNo IAbstractPrinter::ComparePositions(const CFiscalDocPosition* existing, const CFiscalDocPosition* added)
{
    // Yes means existing sorts after added; order 1 compares names after conversion to the plain
    // code page, orders 2 and 3 put lower rates and smaller line values first.
    switch (m_sortOrder) {
    case 1:
        return AsYesNo(PlainLetters(existing->Name).compare(PlainLetters(added->Name)) > 0);
    case 2:
        return AsYesNo(existing->Rate > added->Rate);
    case 3:
        return AsYesNo((existing->Price * existing->Quantity).IsGreater(added->Price * added->Quantity));
    default:
        return kNo;
    }
}

void IAbstractPrinter::ConvertPercentDiscount(CDecimal quantity, CDecimal price, CDecimal* discount)
{
    // E.g. 10% on 3 x 2.50: 0.10 x 7.50 gives an amount of 0.75.
    CDecimal hundred(100.0, 3, 0);
    *discount /= hundred;
    CDecimal amount = price * quantity;  // the line value, in the price format
    amount *= *discount;
    *discount = amount;
}

ResultCode IAbstractPrinter::AddItem(const char* name, const char* unit, double quantity, double price,
                                     int32_t rate, double discount)
{
    // Checks run in this order: negative before zero before a missing name.
    if (price < 0 || quantity < 0 || discount < 0)
        return SetLastPrinterError(kMsgNegativeArgument);
    if (price == 0 || quantity == 0)
        return SetLastPrinterError(kMsgZeroArgument);
    if (!name || !*name)
        return SetLastPrinterError(kMsgBadItemName);

    YesNo percent = kNo, amount = kNo;
    ResultCode result = GetDiscountSupport(&percent, &amount);
    if (result != kResultOk)
        return result;
    int32_t form = SupportedDiscountForm(percent, amount, m_discountMode);

    int32_t pInt = 0, pFrac = 0, qInt = 0, qFrac = 0;
    if ((result = GetPriceFormat(&pInt, &pFrac)) != kResultOk)
        return result;
    if ((result = GetQuantityFormat(&qInt, &qFrac, quantity)) != kResultOk)
        return result;

    CDecimal q(quantity, qInt, qFrac);
    CDecimal p(price, pInt, pFrac);
    CDecimal d = m_discountMode == 1 ? CDecimal(discount, 2, 8) : CDecimal(discount, pInt, pFrac);
    // A value beyond the printer's digits is refused before any discount arithmetic.
    if (!q.IsValid() || !p.IsValid() || !d.IsValid())
        return SetLastPrinterError(kMsgValueOutOfRange);

    // A percentage the printer cannot take becomes an amount, sent as such when amounts are
    // supported and folded otherwise; an amount the printer cannot take is always folded.
    if (form != m_discountMode) {
        if (m_discountMode == 1)
            ConvertPercentDiscount(q, p, &d);
        else
            form = kFormNone;
    }

    if (form == kFormNone) {
        const int32_t refused = FoldIntoPrice(q, p, d);
        // This refusal carries the item's name, so the message can say which line it is.
        if (refused == kMsgFoldMissesLine)
            return SetLastPrinterError(refused, name);
        if (refused != kResultOk)
            return SetLastPrinterError(refused);
    } else if (form == kFormAmount) {
        // An amount discount must stay below the line value.
        if ((p * q).IsLessOrEqual(d))
            return SetLastPrinterError(kMsgDiscountTooLarge);
    }

    // A missing unit is stored as empty text.
    AddPosition(new CFiscalDocPosition(CleanHostText(name), CleanHostText(unit ? unit : ""), q, p, rate, d));
    return kResultOk;
}

ResultCode IAbstractPrinter::ClearDocument()
{
    while (!m_positions.empty())
        m_positions.pop_back();
    return kResultOk;
}

YesNo IAbstractPrinter::IsDocumentEmpty() { return AsYesNo(m_positions.empty()); }

int32_t IAbstractPrinter::GetPositionCount() { return static_cast<int32_t>(m_positions.size()); }

ResultCode IAbstractPrinter::SetDiscountMode(int32_t mode)
{
    if (mode != 0 && mode != 1)
        return SetLastPrinterError(kMsgBadArgument);
    // Positions already added keep the discounts they were settled with.
    m_discountMode = mode;
    return kResultOk;
}

ResultCode IAbstractPrinter::SetSortOrder(int32_t order)
{
    if (order < 0 || order > 3)
        return SetLastPrinterError(kMsgBadArgument);
    if (order == m_sortOrder)
        return kResultOk;
    m_sortOrder = order;
    // Re-inserting in the current order keeps the sort stable.
    std::list<std::unique_ptr<CFiscalDocPosition>> previous;
    // Every position goes back through AddPosition, an insertion sort in the new order, so ties
    // keep their previous relative order.
    previous.swap(m_positions);
    for (auto& position : previous)
        AddPosition(position.release());
    return kResultOk;
}
