// Amounts at the rounding edges, where a unit computing with wider intermediates (the
// i686 x87) lands a grosz off. Both targets run this table and must give these texts.
#include <gtest/gtest.h>

#include "FakePrinter.h"
#include "core/CDecimal.h"

namespace {

// Add sums the price and an addend. Multiply gives price times quantity. Percent is the discount
// amount. PerUnit divides that amount by the quantity. Fold subtracts the per-unit share from the
// price.
enum class Op { Add, Multiply, Percent, PerUnit, Fold };

struct EdgeCase {
    const char* what;
    Op op;
    double a;  // price, or the left operand in the price format
    double b;  // quantity, addend, or percentage
    double c;  // percentage for PerUnit and Fold
    const char* expected;
};

// Prices use 8 integer and 2 fractional digits. Only the inputs have this format, and products may
// grow wider, as the ten-digit case shows.
const int32_t kPriceInt = 8, kPriceFrac = 2;

CDecimal Price(double v) { return CDecimal(v, kPriceInt, kPriceFrac); }
CDecimal Quantity(double v) { return CDecimal(v, 6, 4); }

// ConvertPercentDiscount replaces the percentage in d with an amount for the whole line. For
// example, 50% of 9999 x 40140.35 is 200681679.825, and the table expects 200681679.83.
CDecimal PercentAmount(double price, double quantity, double percent)
{
    // A fresh FakePrinter for each call keeps any state from carrying over between cases.
    FakePrinter printer;
    CDecimal d(percent, 2, 8);
    printer.ConvertPercentDiscount(Quantity(quantity), Price(price), &d);
    return d;
}

CDecimal Evaluate(const EdgeCase& c)
{
    CDecimal r = Price(c.a);
    switch (c.op) {
    case Op::Add:
        // The addend keeps 8 fractional digits, so 0.40 + 0.40499999 reaches the sum exactly as
        // 0.80499999.
        r += CDecimal(c.b, 2, 8);
        return r;
    case Op::Multiply:
        return r * Quantity(c.b);
    case Op::Percent:
        return PercentAmount(c.a, c.b, c.c);
    case Op::PerUnit:
        r = PercentAmount(c.a, c.b, c.c);
        // The rounded amount is divided, giving 200681679.83 / 9999 = 20070.175, which is expected
        // as 20070.18.
        r /= Quantity(c.b);
        return r;
    case Op::Fold: {
        CDecimal perUnit = PercentAmount(c.a, c.b, c.c);
        perUnit /= Quantity(c.b);
        // For 10% of 2 x 12.50: the amount is 2.50, the per-unit share is 1.25, and 12.50 - 1.25 =
        // 11.25.
        r -= perUnit;
        return r;
    }
    }
    // Reached only if op holds a value outside the enumerators.
    return r;
}

TEST(RoundingEdges, EveryTargetGivesTheSameGrosz)
{
    const EdgeCase cases[] = {
        {"bias: 0.80499999 rounds up", Op::Add, 0.40, 0.40499999, 0, "0.81"},
        {"half grosz, large product", Op::Multiply, 79389.01, 924.5, 0, "73395139.75"},
        {"half grosz, nine integer digits", Op::Multiply, 1528634.21, 311.5, 0, "476169556.42"},
        {"ten integer digits", Op::Multiply, 17301644.40, 572.7125, 0, "9908868018.44"},
        {"half grosz, 1.5 x 3.33", Op::Multiply, 3.33, 1.5, 0, "5.00"},
        {"half grosz, 0.5 x 0.01", Op::Multiply, 0.01, 0.5, 0, "0.01"},
        {"half grosz, 1.005 x 1.00", Op::Multiply, 1.00, 1.005, 0, "1.01"},
        {"half grosz, 2.5 x 2.01", Op::Multiply, 2.01, 2.5, 0, "5.03"},
        {"50% of 9999 x 40140.35", Op::Percent, 40140.35, 9999, 50, "200681679.83"},
        {"35.77% of a large line", Op::Percent, 31819653.94, 807.6434, 35.77, "9192508511.14"},
        {"97.15% of a large line", Op::Percent, 77998236.86, 393.25, 97.15, "29798631655.81"},
        {"per-unit share of that 50%", Op::PerUnit, 40140.35, 9999, 50, "20070.18"},
        {"price after folding it", Op::Fold, 40140.35, 9999, 50, "20070.17"},
        {"fold of 10% on 2 x 12.50", Op::Fold, 12.50, 2, 10, "11.25"},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The results are compared as text, so both targets must agree digit for digit.
        EXPECT_EQ(c.expected, Evaluate(c).ToText(true));
    }
}

}  // namespace
