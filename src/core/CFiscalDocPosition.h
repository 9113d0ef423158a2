#pragma once
// One line of the document being prepared for a receipt.
#include "core/CDecimal.h"
#include "core/Types.h"

// Rate codes besides 0..99 percent.
constexpr int32_t kRateExempt = -1;
constexpr int32_t kRatePackaging = -2;
constexpr int32_t kRateMargin = -3;

struct CFiscalDocPosition {
    CFiscalDocPosition(const CString& name, const CString& unit, CDecimal quantity, CDecimal price,
                       int32_t rate, CDecimal discount)
        : Name(name), Unit(unit), Quantity(quantity), Price(price), Rate(rate), Discount(discount)
    {
    }

    CString Name;
    CString Unit;
    CDecimal Quantity;
    CDecimal Price;  // gross unit price, possibly reduced by a folded discount
    int32_t Rate;
    CDecimal Discount;  // amount in the price format, percentage 2+8, or zero 5+5 when folded
};
