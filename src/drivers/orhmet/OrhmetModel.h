#pragma once
// What differs between the models of the family: one row each.
#include <cstdint>

struct OrhmetModel {
    const char* name;
    int32_t nameLength;         // item names, header lines and the limits' answer
    const char* headerCommand;  // programs the 3 header lines
    const char* itemCommand;    // sells one item
    const char* itemTail;       // fixed fields after the item's quantity text
};

//                                   name           length header item  tail
constexpr OrhmetModel kOrhmetDF2 = {"Orhmet DF-2", 18, "P5", "P2", "000"};
constexpr OrhmetModel kOrhmetDF3 = {"Orhmet DF-3", 40, "L1", "P8", "000000000" "2" "1"};
