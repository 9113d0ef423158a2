#pragma once
// The Elemis GIGA parameter set: besides the common keys, the access code the cashier
// signs on with, which used to be fixed in the driver.
#include "config/CommonParams.h"

class CElemisParams : public CCommonParams {
public:
    CElemisParams(IPersistentParams* store, const CString& configurationKey, const CString& modelName,
                  const ModelCaps* caps);
    virtual CString GetCashierAccessCode();
    std::vector<ParamKey> Keys() const override;

private:
    CString m_accessCode;
};
