// Control surface of the link services: the link object the link service hands out, and what
// reached the route manager.
#pragma once

#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/Export.h"
#include "keelson/LinkService.h"

namespace keelson::sim {

// A new link service (register it under ILinkUrlService's id) that hands out `pLink` (none
// for null).
FOLIO_EXPORT CJMComPtr<IUnknown> NewLinkUrlService(IUnknown* pLink);
// How often a link service was asked for its link object since the last clear.
FOLIO_EXPORT int LinkObjectRequests();

// A new route manager (register it under ILinkRouteMgr's id) that answers `hrRoute`.
FOLIO_EXPORT CJMComPtr<IUnknown> NewLinkRouteMgr(HRESULT hrRoute = S_OK);
struct RouteCall {
    std::wstring route;
    CJMComPtr<IJMData> spRouteData;
    CJMComPtr<IJMData> spOptions;
    bool bWithSink = false;
};
// What the route managers were given since the last clear, in order.
FOLIO_EXPORT std::vector<RouteCall> RouteCalls();
// Forgets the route calls and the link requests.
FOLIO_EXPORT void ClearLinkRecords();

}  // namespace keelson::sim
