// The listener adapter of host extension items.
#pragma once

#include "base/ListenerAdapter.h"
#include "zk/ZKElementExt.h"

FOLIO_ADAPTER_KIND(CZKElementExt, IZKElementExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(GetProperties, (REFGUID item, BSTR target, IJMData * pData, IJMData * *ppProperties),
                           (item, target, pData, ppProperties))
    FOLIO_ADAPTER_CALLBACK(GetControl,
                           (REFGUID item, BSTR target, IJMData * pData, IZKElement * pParent, IZKControl * *ppControl),
                           (item, target, pData, pParent, ppControl))
    FOLIO_ADAPTER_CALLBACK(OnEvent, (REFGUID item, DWORD dwValue1, DWORD_PTR dwValue2, IJMData * pData),
                           (item, dwValue1, dwValue2, pData))
};
FOLIO_ADAPTER_PTR(CZKElementExt);
