#pragma once
// The Elzab parameter set: its footer lines carry a line type and have a page of their own.
#include "config/CommonParams.h"

class CElzabParams : public CCommonParams {
public:
    using CCommonParams::CCommonParams;
    std::unique_ptr<CPropertyPage> CreateFooterPage() override;
};
