// The listener adapter of a host extension item (toolbar and menu items).
#pragma once

#include "base/ListenerAdapter.h"
#include "zk/ZKElementExt.h"

FOLIO_ADAPTER_KIND(CZKElementExt, IZKElementExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(GetProperties, (REFGUID guidItem, LPCWSTR pszTarget, IJMData * pQuery, IJMData * *ppProperties),
                           (guidItem, pszTarget, pQuery, ppProperties))
    FOLIO_ADAPTER_CALLBACK(GetControl,
                           (REFGUID guidItem, LPCWSTR pszTarget, IJMData * pQuery, IZKElement * pParent,
                            IZKElement * *ppControl),
                           (guidItem, pszTarget, pQuery, pParent, ppControl))
    FOLIO_ADAPTER_CALLBACK(OnEvent, (REFGUID guidItem, DWORD dwEvent, IJMData * pEventData, IJMData * pQuery),
                           (guidItem, dwEvent, pEventData, pQuery))
};
FOLIO_ADAPTER_PTR(CZKElementExt);
