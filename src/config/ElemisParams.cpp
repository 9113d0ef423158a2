/*
 * Gives the Elemis parameter set its cashier access code. The value starts as the family default,
 * and when a store is passed the constructor reads the section's value over it. Keys adds the same
 * key with that default after the common keys.
 */
#include "config/ElemisParams.h"

#include "config/IPersistentParams.h"
#include "core/Texts.h"

namespace {

// Every printer of the family leaves the factory with it.
const char kDefaultAccessCode[] = "7305";

}  // namespace

CElemisParams::CElemisParams(IPersistentParams* store, const CString& configurationKey, const CString& modelName,
                             const ModelCaps* caps)
    : CCommonParams(store, configurationKey, modelName, caps), m_accessCode(kDefaultAccessCode)
{
    // With no store the default access code stands.
    if (store)
        store->ReadCString(GetSectionName(), kAccessCodeKey, m_accessCode, kDefaultAccessCode);
}

CString CElemisParams::GetCashierAccessCode() { return m_accessCode; }

std::vector<ParamKey> CElemisParams::Keys() const
{
    std::vector<ParamKey> keys = CCommonParams::Keys();
    keys.push_back({kAccessCodeKey, ParamKind::kText, kDefaultAccessCode, true});
    return keys;
}
