// The data-route filter listener adapter.
#pragma once

#include "base/ListenerAdapter.h"
#include "keelson/DataRouteFilterExt.h"

FOLIO_ADAPTER_KIND(CJMDataRouteFilterExt, IJMDataRouteFilterExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnRouteData, (BSTR bsRoute, IJMData* pRouteData, IJMData* pBehavior),
                           (bsRoute, pRouteData, pBehavior))
};
FOLIO_ADAPTER_PTR(CJMDataRouteFilterExt);
