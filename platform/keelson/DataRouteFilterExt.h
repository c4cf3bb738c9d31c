// The data-route filter extension point: routed data (clicked links, messages) passes every
// filter whose match data names its route, in the order of their levels.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

struct IJMDataRouteFilterExt : IUnknown {
    // `bsRoute` the route's name, `pRouteData` what is routed, `pBehavior` how the route
    // goes on (a filter may write into it).
    virtual HRESULT STDMETHODCALLTYPE OnRouteData(BSTR bsRoute, IJMData* pRouteData, IJMData* pBehavior) = 0;
};
FOLIO_DECLARE_IID(IJMDataRouteFilterExt, "{D5362940-C114-4911-8EDF-40884CB33B25}");
