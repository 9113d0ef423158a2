// fiscal-host's receipt file: any bytes give items or an error naming a line, never a
// crash; an item's texts are UTF-8 and its amounts make decimals the module can take.
#include "FuzzInput.h"
#include "ReceiptFile.h"
#include "core/CDecimal.h"
#include "core/Cp1250Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    std::vector<ReceiptItem> items;
    std::string error;
    if (!ParseReceipt(in.Rest(), &items, &error)) {
        FUZZ_CHECK(error.compare(0, 5, "line ") == 0);
        return 0;
    }
    int32_t previous = 0;
    for (const ReceiptItem& item : items) {
        FUZZ_CHECK(item.line > previous && !item.name.empty() && IsUtf8(item.name) && IsUtf8(item.unit));
        previous = item.line;
        CDecimal(item.quantity, 6, 3).ToText(true);
        CDecimal(item.price, 8, 2).ToText(true);
        CDecimal(item.discount, 8, 2).ToText(true);
    }
    return 0;
}
