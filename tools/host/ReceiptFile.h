#pragma once
// A receipt written as text (UTF-8), one item a line, fields separated by one tab each:
//   name  unit  quantity  price  rate  [discount]
// Numbers take a point or a comma before the decimals; rate is the VAT percent, -1 exempt,
// -2 returnable packaging, -3 margin scheme. A line whose first non-blank character is '#'
// is a comment; blank lines are skipped. Whether the values suit the printer is the
// module's to judge.
#include <cstdint>
#include <string>
#include <vector>

struct ReceiptItem {
    int32_t line = 0;  // in the file, from 1
    std::string name;  // UTF-8
    std::string unit;
    double quantity = 0;
    double price = 0;
    int32_t rate = 0;
    double discount = 0;
};

// The items of text, or false with *error naming the line ("line 3: ...").
bool ParseReceipt(const std::string& text, std::vector<ReceiptItem>* items, std::string* error);
