// The listener adapter of an item offered at a host extension point.
#pragma once

#include "base/ListenerAdapter.h"
#include "zk/ZKElementExt.h"

// Forwards what a host asks of an extension item, identified by its GUID, to the handlers an owner
// has bound. Properties and the control come back through pointer-to-pointer arguments that are
// passed on as they came, so filling them is the handler's part.
FOLIO_ADAPTER_KIND(CZKElementExt, IZKElementExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(GetProperties, (REFGUID guidItem, BSTR bsName, IJMData * pIn, IJMData * *ppOut),
                           (guidItem, bsName, pIn, ppOut))
    FOLIO_ADAPTER_CALLBACK(GetControl,
                           (REFGUID guidItem, BSTR bsName, IJMData * pIn, IZKElement * pParent,
                            IZKControl * *ppControl),
                           (guidItem, bsName, pIn, pParent, ppControl))
    FOLIO_ADAPTER_CALLBACK(OnEvent, (REFGUID guidItem, LONG nValue1, LONG nValue2, IJMData * pData),
                           (guidItem, nValue1, nValue2, pData))
};
FOLIO_ADAPTER_PTR(CZKElementExt);
