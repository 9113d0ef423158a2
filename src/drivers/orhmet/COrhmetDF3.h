#pragma once
// The Orhmet DF-3: the DF-2's protocol with 40-character names, the header by "L1" and
// items by "P8" (its model row).
#include "drivers/orhmet/COrhmet.h"

class COrhmetDF3 : public COrhmet {
public:
    explicit COrhmetDF3(const char* modelName) : COrhmet(modelName, kOrhmetDF3) {}
};

class COrhmetDF3_Creator : public CPrinterCreator<COrhmetDF3> {
public:
    COrhmetDF3_Creator() : CPrinterCreator<COrhmetDF3>(kOrhmetDF3.name) {}
};
