// Control surface of the link services: the link object the link service hands out, and what
// reached the route manager.
#pragma once

#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/Export.h"
#include "hearth/JMCore.h"
#include "keelson/LinkService.h"

namespace keelson::sim {

// A new link service (register it under ILinkUrlService's id) that hands out `pLink` (none
// for null).
FOLIO_EXPORT CJMComPtr<IUnknown> NewLinkUrlService(IUnknown* pLink);
// The flag every link service answers from now on (clear by default; ClearLinkRecords clears it).
FOLIO_EXPORT void SetLinkServiceFlag(bool set);
// How often a link service was asked for its link object since the last clear.
FOLIO_EXPORT int LinkObjectRequests();

// A new route manager (register it under ILinkRouteMgr's id) that answers `hrRoute`. Given a
// core, its Route also runs the route filters registered there whose match data names the
// route ("route") and, when it names one, the route data's "subtype", in ascending order of
// their "level" (a number as text), each with the route data and the options as behaviours;
// a Route of the same route while the filters run is only recorded.
FOLIO_EXPORT CJMComPtr<IUnknown> NewLinkRouteMgr(HRESULT hrRoute = S_OK, IJMCore* pCore = nullptr);
struct RouteCall {
    std::wstring route;
    CJMComPtr<IJMData> spRouteData;
    CJMComPtr<IJMData> spOptions;
    bool bWithSink = false;
};
// What the route managers were given since the last clear, in order.
FOLIO_EXPORT std::vector<RouteCall> RouteCalls();
// What route filters passed on: the route, the route data and the four behaviour flags
// ("bMsgBehavior_PlaySound", "bMsgBehavior_ShowTip", "bMsgBehavior_Dispose",
// "bMsgBehavior_AddTray") as they stood then.
struct PassOnCall {
    std::wstring route;
    CJMComPtr<IJMData> spRouteData;
    BOOL bPlaySound = FALSE, bShowTip = FALSE, bDispose = FALSE, bAddTray = FALSE;
};
FOLIO_EXPORT std::vector<PassOnCall> PassOnCalls();
// Whether a route with a sink ends handled: its end's result bag then holds "bClickLinkProc"
// TRUE (the sink hears the end after the filters ran; clear by default).
FOLIO_EXPORT void SetRouteHandled(bool handled);

// A new address classifier (register it under UrlCheckService's id): it knows the addresses
// given to SetUrlType, with their kinds, and fails for others.
FOLIO_EXPORT CJMComPtr<IUnknown> NewUrlCheckService();
FOLIO_EXPORT void SetUrlType(const std::wstring& url, DWORD dwType);

// A new message manager service (register it under MsgMgrService's id) recording each open.
FOLIO_EXPORT CJMComPtr<IUnknown> NewMsgMgrService();
struct MsgMgrOpen {
    std::wstring kind, key;
    DWORD dwFlags = 0;
};
FOLIO_EXPORT std::vector<MsgMgrOpen> MsgMgrOpens();

// Forgets the route calls, the pass-on calls, the link requests, the route end, the address
// kinds and the message manager's opens.
FOLIO_EXPORT void ClearLinkRecords();

}  // namespace keelson::sim
