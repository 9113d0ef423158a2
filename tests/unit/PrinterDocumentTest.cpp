/*
 * Drives FakePrinter's document calls: AddItem's input checks, its handling of discounts the model
 * cannot take, the error text of a refused line, the sort orders and clearing. The table test
 * gives each AddItemCase a new printer with the case's model and discount mode. It then checks
 * either the failure code and an empty document, or the single stored position's price, discount
 * and digit counts. The last printer error is read through free functions, so each case clears it
 * before adding.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

#include "FakePrinter.h"

namespace {

// discountMode 0 gives the discount as an amount and 1 as a percentage, as the rows show. The
// stored fields are read only when expectedError is 0.
struct AddItemCase {
    const char* what;
    FakeLimits model;
    int32_t discountMode;
    double quantity, price, discount;
    int32_t expectedError;  // 0: accepted
    double storedPrice, storedDiscount;
    int32_t discountInt, discountFrac;
};

// Shows the case's name instead of its bytes in test listings.
void PrintTo(const AddItemCase& c, std::ostream* os) { *os << c.what; }

// NaN and infinities reach AddItem as ordinary doubles and are refused with 57869. The exception
// is −∞, which the sign check refuses first with 57650.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

class AddItemTable : public ::testing::TestWithParam<AddItemCase> {};

// A mode the model cannot take is converted: 10% of 2 × 12.50 is 2.50. That amount is stored as
// such on an amount-only model, or folded into a price of 11.25 otherwise.
TEST_P(AddItemTable, ValidatesAndSettlesTheDiscount)
{
    const AddItemCase& c = GetParam();
    FakePrinter printer(c.model);
    ASSERT_EQ(0, printer.SetDiscountMode(c.discountMode));
    // Cleared after setting the mode, so the checks see only AddItem's outcome, including that
    // success leaves 0.
    ResetLastPrinterError();
    int32_t result = printer.AddItem("Chleb", "szt", c.quantity, c.price, 22, c.discount);
    if (c.expectedError) {
        EXPECT_EQ(kResultFailure, result);
        EXPECT_EQ(c.expectedError, GetLastPrinterError());
        EXPECT_EQ(1, printer.IsDocumentEmpty());
        return;
    }
    ASSERT_EQ(0, result);
    ASSERT_EQ(1, printer.GetPositionCount());
    const CFiscalDocPosition& p = *printer.GetPositions().front();
    EXPECT_DOUBLE_EQ(c.storedPrice, p.Price.GetValue());
    EXPECT_DOUBLE_EQ(c.storedDiscount, p.Discount.GetValue());
    EXPECT_EQ(c.discountInt, p.Discount.GetIntDigits());
    EXPECT_EQ(c.discountFrac, p.Discount.GetFracDigits());
    EXPECT_EQ(0, GetLastPrinterError()) << "success must not record an error";
}

// Folding spreads an amount over the unit price: 3 × 10.00 − 1.00 = 29.00, /3 = 9.67. 7 × 1.99 =
// 13.93 becomes 7 × 1.98 = 13.86. That is one grosz from 13.87, so 0.06 is kept, but two from
// 13.88, so 0.05 is refused. (2000 − 4.99) / 1000 rounds back to 2.00, so that discount is
// refused. A negative price with zero quantity gives 57650, not 57655, so sign comes first.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddItemTable,
    ::testing::Values(
        AddItemCase{"no discount", NoDiscountModel(), 0, 1, 10.00, 0, 0, 10.00, 0, 5, 5},
        AddItemCase{"amount folded into price", NoDiscountModel(), 0, 3, 10.00, 1.00, 0, 9.67, 0, 5, 5},
        AddItemCase{"folded amount too large", NoDiscountModel(), 0, 3, 10.00, 30.00, 57660, 0, 0, 0, 0},
        AddItemCase{"fold that loses the discount", NoDiscountModel(), 0, 1000, 2.00, 4.99, 57871, 0, 0, 0, 0},
        AddItemCase{"fold two grosze off", NoDiscountModel(), 0, 7, 1.99, 0.05, 57871, 0, 0, 0, 0},
        AddItemCase{"fold 5000.01 off", NoDiscountModel(), 0, 999999.9999, 1.00, 4999.99, 57871, 0, 0, 0, 0},
        AddItemCase{"percentage folded far off", NoDiscountModel(), 1, 9999, 40140.35, 50, 57871, 0, 0, 0, 0},
        AddItemCase{"fold one grosz off kept", NoDiscountModel(), 0, 7, 1.99, 0.06, 0, 1.98, 0, 5, 5},
        AddItemCase{"amount equal to line value", BothDiscountsModel(), 0, 2, 5.00, 10.00, 57660, 0, 0, 0, 0},
        AddItemCase{"amount below line value", BothDiscountsModel(), 0, 2, 5.00, 9.99, 0, 5.00, 9.99, 8, 2},
        AddItemCase{"percentage kept", BothDiscountsModel(), 1, 2, 5.00, 10, 0, 5.00, 10, 2, 8},
        AddItemCase{"percent-only model folds an amount", PercentOnlyModel(), 0, 2, 12.50, 2.50, 0, 11.25, 0, 5, 5},
        AddItemCase{"percentage converted then folded", NoDiscountModel(), 1, 2, 12.50, 10, 0, 11.25, 0, 5, 5},
        AddItemCase{"amount-only model converts a percentage", {0, 1, 40, 8, 2, 6, 4, 255}, 1, 2, 12.50, 10, 0, 12.50, 2.50, 8, 2},
        AddItemCase{"percentage of 100", BothDiscountsModel(), 1, 1, 10.00, 100, 57869, 0, 0, 0, 0},
        AddItemCase{"price with three decimals", NoDiscountModel(), 0, 1, 1.005, 0, 57869, 0, 0, 0, 0},
        AddItemCase{"sign checked before zero", NoDiscountModel(), 0, 0, -1, 0, 57650, 0, 0, 0, 0},
        AddItemCase{"negative discount", NoDiscountModel(), 0, 1, 1, -0.01, 57650, 0, 0, 0, 0},
        AddItemCase{"zero quantity", NoDiscountModel(), 0, 0, 1, 0, 57655, 0, 0, 0, 0},
        AddItemCase{"zero price", NoDiscountModel(), 0, 1, 0, 0, 57655, 0, 0, 0, 0},
        AddItemCase{"NaN quantity", NoDiscountModel(), 0, kNaN, 1, 0, 57869, 0, 0, 0, 0},
        AddItemCase{"NaN price", NoDiscountModel(), 0, 1, kNaN, 0, 57869, 0, 0, 0, 0},
        AddItemCase{"NaN discount", NoDiscountModel(), 0, 1, 1, kNaN, 57869, 0, 0, 0, 0},
        AddItemCase{"infinite price", NoDiscountModel(), 0, 1, kInf, 0, 57869, 0, 0, 0, 0},
        AddItemCase{"infinite quantity", NoDiscountModel(), 0, kInf, 1, 0, 57869, 0, 0, 0, 0},
        AddItemCase{"negative infinity", NoDiscountModel(), 0, 1, -kInf, 0, 57650, 0, 0, 0, 0},
        AddItemCase{"price beyond any format", NoDiscountModel(), 0, 1, 1e300, 0, 57869, 0, 0, 0, 0},
        AddItemCase{"nine integer digits", NoDiscountModel(), 0, 1, 123456789.0, 0, 57869, 0, 0, 0, 0},
        AddItemCase{"price rounding up to nine digits", NoDiscountModel(), 0, 1, 99999999.99499999, 0, 57869, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<AddItemCase>& info) {
        // Parameter names may hold only letters, digits and underscores, so other characters
        // become '_'. The unsigned char cast keeps isalnum defined for bytes above 127.
        std::string name = info.param.what;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

// The refused line's name appears quoted in the error text, its "%s" as typed. A later error
// replaces that text, so the name does not linger.
TEST(AddItem, RefusedFoldNamesTheLine)
{
    FakePrinter printer;
    ASSERT_EQ(kResultFailure, printer.AddItem("Mleko 2%s", "szt", 7, 1.99, 22, 0.05));
    CString text;
    GetLastPrinterErrorText(text);
    EXPECT_NE(CString::npos, text.find("\"Mleko 2%s\"")) << text;
    SetLastPrinterError(57660);
    GetLastPrinterErrorText(text);
    EXPECT_EQ(CString::npos, text.find("Mleko")) << "a later error keeps no name";
}

// An empty name is refused with 57661, a null one is refused too, and neither adds a line.
TEST(AddItem, EmptyNameIsRefused)
{
    FakePrinter printer;
    EXPECT_EQ(kResultFailure, printer.AddItem("", "szt", 1, 1, 22, 0));
    EXPECT_EQ(57661, GetLastPrinterError());
    EXPECT_EQ(kResultFailure, printer.AddItem(nullptr, "szt", 1, 1, 22, 0));
    EXPECT_EQ(1, printer.IsDocumentEmpty());
}

std::vector<CString> Names(const FakePrinter& printer)
{
    std::vector<CString> names;
    for (const auto& p : printer.GetPositions())
        names.push_back(p->Name);
    return names;
}

// Order 1 compares names by their letters, so the Ćwikła entry sorts under C, before Dynia.
TEST(SortOrder, NamesCompareAsPlainLetters)
{
    FakePrinter printer;
    ASSERT_EQ(0, printer.SetSortOrder(1));
    ASSERT_EQ(0, printer.AddItem("Dynia", "", 1, 1, 22, 0));
    ASSERT_EQ(0, printer.AddItem("\xC6wik\xB3" "a", "", 1, 1, 22, 0));  // Ćwikła
    EXPECT_EQ((std::vector<CString>{"\xC6wik\xB3" "a", "Dynia"}), Names(printer));
}

// Order 2 goes by VAT rate: −1, then 7, then both 22s in arrival order, since equal keys keep
// their order. Switching to order 0 then leaves the list as it is rather than restoring arrival.
TEST(SortOrder, ResortIsStableAndKeepsArrivalOfEqualKeys)
{
    FakePrinter printer;
    const int32_t rates[] = {22, -1, 7, 22};
    const char* names[] = {"first22", "exempt", "seven", "second22"};
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(0, printer.AddItem(names[i], "", 1, 1, rates[i], 0));
    ASSERT_EQ(0, printer.SetSortOrder(2));
    EXPECT_EQ((std::vector<CString>{"exempt", "seven", "first22", "second22"}), Names(printer));

    ASSERT_EQ(0, printer.SetSortOrder(0));  // back to arrival: keeps the current order
    EXPECT_EQ((std::vector<CString>{"exempt", "seven", "first22", "second22"}), Names(printer));
}

// Order 3 goes by quantity × price: 1.00, 3.00, then the two 10.00 lines in arrival order.
TEST(SortOrder, ByLineValue)
{
    FakePrinter printer;
    ASSERT_EQ(0, printer.SetSortOrder(3));
    ASSERT_EQ(0, printer.AddItem("ten", "", 2, 5.00, 22, 0));
    ASSERT_EQ(0, printer.AddItem("three", "", 3, 1.00, 22, 0));
    ASSERT_EQ(0, printer.AddItem("ten again", "", 1, 10.00, 22, 0));
    ASSERT_EQ(0, printer.AddItem("one", "", 1, 1.00, 22, 0));
    EXPECT_EQ((std::vector<CString>{"one", "three", "ten", "ten again"}), Names(printer));
}

// Sort orders 0–3 and discount modes 0–1 are accepted. Anything else is refused with 57702 and the
// old setting stays.
TEST(SortOrder, InvalidValuesAreRefusedAndChangeNothing)
{
    FakePrinter printer;
    ASSERT_EQ(0, printer.SetSortOrder(2));
    for (int32_t bad : {4, -1}) {
        EXPECT_EQ(kResultFailure, printer.SetSortOrder(bad));
        EXPECT_EQ(57702, GetLastPrinterError());
        EXPECT_EQ(2, printer.GetSortOrder());
    }
    EXPECT_EQ(kResultFailure, printer.SetDiscountMode(2));
    EXPECT_EQ(57702, GetLastPrinterError());
    EXPECT_EQ(0, printer.GetDiscountMode());
}

// Printing leaves the lines in the document; only ClearDocument empties it.
TEST(Document, ClearEmptiesAndPrintingKeepsPositions)
{
    FakePrinter printer;
    ASSERT_EQ(0, printer.AddItem("a", "", 1, 1, 22, 0));
    ASSERT_EQ(0, printer.AddItem("b", "", 1, 1, 22, 0));
    int32_t number = 0;
    ASSERT_EQ(0, printer.PrintReceipt(&number));
    EXPECT_EQ(2, printer.GetPositionCount());
    EXPECT_EQ(0, printer.ClearDocument());
    EXPECT_EQ(1, printer.IsDocumentEmpty());
    EXPECT_EQ(0, printer.GetPositionCount());
}

}  // namespace
