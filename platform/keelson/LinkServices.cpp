/*
 * Link, route, address and message manager services answer from file-wide settings and log what
 * reaches them, all behind one mutex. The route manager does the most work: it records the route,
 * runs the matching filters in level order, and then tells the sink how the route ended. Filters
 * and sinks are called with the mutex free, because they may come back into these services. The
 * settings and logs are shared by all service objects, while the link, the route result and the
 * core belong to a single object.
 */
#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>

#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "keelson/DataRouteFilterExt.h"
#include "keelson/LinkServiceSim.h"

namespace {

// It guards the variables below, not the members of the service objects. It is not recursive, so
// it must not be held while calling a filter or a sink.
std::mutex g_lock;
int g_linkRequests = 0;
bool g_linkFlag = false;
std::vector<keelson::sim::RouteCall> g_routes;
std::vector<keelson::sim::PassOnCall> g_passOns;
bool g_routeHandled = false;
std::map<std::wstring, DWORD> g_urlTypes;
std::vector<keelson::sim::MsgMgrOpen> g_msgMgrOpens;

struct Filter {
    long level = 0;
    CJMComPtr<IJMDataRouteFilterExt> spFilter;
};

// The filters of `route` registered at the core, by level (registration order within a level).
std::vector<Filter> FiltersOf(IJMCore* pCore, const std::wstring& route, IJMData* pRouteData) {
    std::vector<Filter> filters;
    CJMComPtr<IUnknown> spUnknown;
    // A core without this extension point is no error: the list stays empty and the route simply
    // runs no filters.
    if (FAILED(pCore->GetExtensionPoint(com::IidOf<IJMDataRouteFilterExt>(), &spUnknown)) || !spUnknown)
        return filters;
    CJMComPtr<IJMExtensionPoint> spPoint = com::QueryTo<IJMExtensionPoint>(spUnknown.p());
    DWORD dwCount = 0;
    if (!spPoint || FAILED(spPoint->GetEntryCount(&dwCount))) return filters;
    CJMStringW strSubType;
    if (pRouteData != nullptr) Util::Data::GetJMDataStr(pRouteData, "subtype", strSubType);
    for (DWORD i = 0; i < dwCount; ++i) {
        CJMComPtr<IJMExtensionEntry> spEntry;
        CJMComPtr<IJMData> spMatch;
        if (FAILED(spPoint->GetEntry(i, &spEntry)) || !spEntry || FAILED(spEntry->GetMatchData(&spMatch)) || !spMatch)
            continue;
        CJMStringW strRoute, strLevel, strWanted;
        // An entry must name its route and match it exactly; one without a "route" text is never
        // run.
        if (!Util::Data::GetJMDataStr(spMatch, "route", strRoute) || route != strRoute.GetString()) continue;
        // The subtype narrows the match only when the entry names one. An entry wanting "a" is
        // skipped for data with subtype "b", while an entry without a subtype runs for both.
        if (Util::Data::GetJMDataStr(spMatch, "subtype", strWanted) && strWanted != strSubType) continue;
        Util::Data::GetJMDataStr(spMatch, "level", strLevel);
        Filter filter;
        // Levels are compared as numbers, so "9" comes before "10", which a text comparison would
        // reverse. Text that does not start with a number counts as 0.
        filter.level = std::wcstol(strLevel.GetString(), nullptr, 10);
        // An entry whose listener cannot be had as a route filter is left out, so every filter in
        // the list can be called without a null check.
        if (FAILED(spEntry->GetListener(com::IidOf<IJMDataRouteFilterExt>(), filter.spFilter.ppv())) ||
            !filter.spFilter)
            continue;
        filters.push_back(std::move(filter));
    }
    // The stable sort is what keeps filters of equal level in the order in which they were
    // registered.
    std::stable_sort(filters.begin(), filters.end(), [](const Filter& a, const Filter& b) { return a.level < b.level; });
    return filters;
}

// A missing bag reads as FALSE, so PassOn can be called without behaviours.
BOOL Behaviour(IJMData* pBehavior, LPCSTR key) {
    BOOL b = FALSE;
    if (pBehavior != nullptr) pBehavior->GetBool(key, &b);
    return b;
}

class CLinkUrlService : public com::CComObjectRootEx, public ILinkUrlService {
public:
    FOLIO_COM_MAP(CLinkUrlService, ILinkUrlService)

    void SetLink(IUnknown* pLink) { m_spLink = pLink; }

    HRESULT STDMETHODCALLTYPE GetLinkObject(IUnknown** ppLink) override {
        if (ppLink == nullptr) return E_POINTER;
        {
            // The count rises even when there is no link to hand out, but not for a null ppLink.
            // The inner scope frees the lock before the link object is touched.
            std::lock_guard<std::mutex> guard(g_lock);
            ++g_linkRequests;
        }
        *ppLink = nullptr;
        // S_FALSE is a success code, so a caller testing only with SUCCEEDED must also check the
        // pointer for null.
        if (!m_spLink) return S_FALSE;
        return m_spLink.CopyTo(ppLink);
    }
    HRESULT STDMETHODCALLTYPE GetFlag(BOOL* pbFlag) override {
        if (pbFlag == nullptr) return E_POINTER;
        std::lock_guard<std::mutex> guard(g_lock);
        *pbFlag = g_linkFlag ? TRUE : FALSE;
        return S_OK;
    }

private:
    CJMComPtr<IUnknown> m_spLink;
};

class CLinkRouteMgr : public com::CComObjectRootEx, public ILinkRouteMgr {
public:
    FOLIO_COM_MAP(CLinkRouteMgr, ILinkRouteMgr)

    void SetResult(HRESULT hr) { m_hrRoute = hr; }
    void SetCore(IJMCore* pCore) { m_pCore = pCore; }

    HRESULT STDMETHODCALLTYPE Route(BSTR bsRoute, IJMData* pRouteData, IJMData* pOptions,
                                    IJMDataRouteSink* pSink) override {
        keelson::sim::RouteCall call;
        call.route = bsRoute != nullptr ? bsRoute : L"";
        // The record shares the bags with the caller, so changes that filters make later show up
        // in the recorded call too.
        call.spRouteData = pRouteData;
        call.spOptions = pOptions;
        call.bWithSink = pSink != nullptr;
        {
            std::lock_guard<std::mutex> guard(g_lock);
            // The call is recorded before its filters run, so routes started by a filter come
            // after it in the log. It is copied, not moved, because call.route is still needed as
            // the key below.
            g_routes.push_back(call);
        }
        // Routes run on the UI thread; a filter that routes its own route again is not run again.
        if (m_pCore != nullptr && m_running.insert(call.route).second) {
            // The list is complete before the first filter runs, so a filter that registers or
            // removes entries does not change this pass. Results are not looked at: a failing
            // filter does not stop the next one.
            for (const Filter& filter : FiltersOf(m_pCore, call.route, pRouteData))
                filter.spFilter->OnRouteData(bsRoute, pRouteData, pOptions);
            m_running.erase(call.route);
        }
        // With a failing route result the sink hears nothing, though the call has been recorded
        // and the filters have run.
        if (pSink != nullptr && SUCCEEDED(m_hrRoute)) {
            CJMComPtr<IJMData> spResult = Util::Data::NewData();
            bool bHandled = false;
            {
                // The flag is read after the filters, so one of them can still change how this
                // route ends. The lock is dropped again before the sink is called.
                std::lock_guard<std::mutex> guard(g_lock);
                bHandled = g_routeHandled;
            }
            if (bHandled) spResult->SetBool("bClickLinkProc", TRUE);
            pSink->OnEndRouteData(bsRoute, pRouteData, spResult);
        }
        return m_hrRoute;
    }

    HRESULT STDMETHODCALLTYPE PassOn(BSTR bsRoute, IJMData* pRouteData, IJMData* pBehavior) override {
        keelson::sim::PassOnCall call;
        call.route = bsRoute != nullptr ? bsRoute : L"";
        call.spRouteData = pRouteData;
        // The flags are stored as values, since the behaviour bag may change after this call; the
        // route data is kept as the shared bag.
        call.bPlaySound = Behaviour(pBehavior, "bMsgBehavior_PlaySound");
        call.bShowTip = Behaviour(pBehavior, "bMsgBehavior_ShowTip");
        call.bDispose = Behaviour(pBehavior, "bMsgBehavior_Dispose");
        call.bAddTray = Behaviour(pBehavior, "bMsgBehavior_AddTray");
        std::lock_guard<std::mutex> guard(g_lock);
        g_passOns.push_back(std::move(call));
        return S_OK;
    }

private:
    HRESULT m_hrRoute = S_OK;
    IJMCore* m_pCore = nullptr;  // the core that holds this service outlives it
    // Routes whose filters are running now. If a filter of "a" routes "b" and a filter of "b"
    // routes "a" again, the insert fails for the second "a", which ends the recursion. Each
    // manager has its own set.
    std::set<std::wstring> m_running;
};

class CUrlCheckService : public com::CComObjectRootEx, public UrlCheckService {
public:
    FOLIO_COM_MAP(CUrlCheckService, UrlCheckService)

    HRESULT STDMETHODCALLTYPE CheckUrl(LPCWSTR pszUrl, IJMData** ppResult) override {
        if (pszUrl == nullptr || ppResult == nullptr) return E_INVALIDARG;
        std::lock_guard<std::mutex> guard(g_lock);
        auto it = g_urlTypes.find(pszUrl);
        // Only addresses given to SetUrlType are known, compared character for character. For
        // others the call fails and leaves *ppResult untouched.
        if (it == g_urlTypes.end()) return E_FAIL;
        CJMComPtr<IJMData> spResult = Util::Data::NewData();
        spResult->SetDWord("eURLType", it->second);
        *ppResult = spResult.Detach();
        return S_OK;
    }
};

class CMsgMgrService : public com::CComObjectRootEx, public MsgMgrService {
public:
    FOLIO_COM_MAP(CMsgMgrService, MsgMgrService)

    HRESULT STDMETHODCALLTYPE OpenMsgMgr(LPCWSTR pszKind, LPCWSTR pszKey, DWORD dwFlags) override {
        std::lock_guard<std::mutex> guard(g_lock);
        // Null texts are stored as empty ones, because a std::wstring must not be built from a
        // null pointer; the record does not tell the two apart.
        g_msgMgrOpens.push_back({pszKind != nullptr ? pszKind : L"", pszKey != nullptr ? pszKey : L"", dwFlags});
        return S_OK;
    }
};

}  // namespace

namespace keelson::sim {

CJMComPtr<IUnknown> NewUrlCheckService() {
    CJMComPtr<com::CComObjectNoLock<CUrlCheckService>> spService;
    if (FAILED(com::MakeObject(spService))) return {};
    return CJMComPtr<IUnknown>(spService->GetUnknown());
}

void SetUrlType(const std::wstring& url, DWORD dwType) {
    std::lock_guard<std::mutex> guard(g_lock);
    // Setting an address a second time replaces its kind.
    g_urlTypes[url] = dwType;
}

CJMComPtr<IUnknown> NewMsgMgrService() {
    CJMComPtr<com::CComObjectNoLock<CMsgMgrService>> spService;
    if (FAILED(com::MakeObject(spService))) return {};
    return CJMComPtr<IUnknown>(spService->GetUnknown());
}

std::vector<MsgMgrOpen> MsgMgrOpens() {
    std::lock_guard<std::mutex> guard(g_lock);
    return g_msgMgrOpens;
}

void SetRouteHandled(bool handled) {
    std::lock_guard<std::mutex> guard(g_lock);
    g_routeHandled = handled;
}

CJMComPtr<IUnknown> NewLinkUrlService(IUnknown* pLink) {
    CJMComPtr<com::CComObjectNoLock<CLinkUrlService>> spService;
    if (FAILED(com::MakeObject(spService))) return {};
    // SetLink is not part of the interface, so the link has to be set through the typed pointer
    // before only IUnknown is handed out.
    spService->SetLink(pLink);
    return CJMComPtr<IUnknown>(spService->GetUnknown());
}

void SetLinkServiceFlag(bool set) {
    std::lock_guard<std::mutex> guard(g_lock);
    g_linkFlag = set;
}

int LinkObjectRequests() {
    std::lock_guard<std::mutex> guard(g_lock);
    return g_linkRequests;
}

CJMComPtr<IUnknown> NewLinkRouteMgr(HRESULT hrRoute, IJMCore* pCore) {
    CJMComPtr<com::CComObjectNoLock<CLinkRouteMgr>> spMgr;
    if (FAILED(com::MakeObject(spMgr))) return {};
    // The result and the core are set before the manager is handed out, as callers cannot reach
    // these setters through ILinkRouteMgr.
    spMgr->SetResult(hrRoute);
    spMgr->SetCore(pCore);
    return CJMComPtr<IUnknown>(spMgr->GetUnknown());
}

std::vector<RouteCall> RouteCalls() {
    std::lock_guard<std::mutex> guard(g_lock);
    return g_routes;
}

std::vector<PassOnCall> PassOnCalls() {
    std::lock_guard<std::mutex> guard(g_lock);
    return g_passOns;
}

void ClearLinkRecords() {
    // The old records are swapped into these locals, declared before the guard, so their bags are
    // released after the mutex is unlocked.
    std::vector<RouteCall> gone;
    std::vector<PassOnCall> gonePassOns;
    std::lock_guard<std::mutex> guard(g_lock);
    gone.swap(g_routes);
    gonePassOns.swap(g_passOns);
    // Settings go back to their defaults along with the logs, so a test must set the link flag,
    // the route end and the address kinds again after a clear. Service objects keep their own
    // link, route result and core.
    g_linkRequests = 0;
    g_linkFlag = false;
    g_routeHandled = false;
    g_urlTypes.clear();
    g_msgMgrOpens.clear();
}

}  // namespace keelson::sim
