#include <mutex>

#include "com/ComObject.h"
#include "keelson/LinkServiceSim.h"

namespace {

std::mutex g_lock;
int g_linkRequests = 0;
std::vector<keelson::sim::RouteCall> g_routes;

class CLinkUrlService : public com::CComObjectRootEx, public ILinkUrlService {
public:
    FOLIO_COM_MAP(CLinkUrlService, ILinkUrlService)

    void SetLink(IUnknown* pLink) { m_spLink = pLink; }

    HRESULT STDMETHODCALLTYPE GetLinkObject(IUnknown** ppLink) override {
        if (ppLink == nullptr) return E_POINTER;
        {
            std::lock_guard<std::mutex> guard(g_lock);
            ++g_linkRequests;
        }
        *ppLink = nullptr;
        if (!m_spLink) return S_FALSE;
        return m_spLink.CopyTo(ppLink);
    }

private:
    CJMComPtr<IUnknown> m_spLink;
};

class CLinkRouteMgr : public com::CComObjectRootEx, public ILinkRouteMgr {
public:
    FOLIO_COM_MAP(CLinkRouteMgr, ILinkRouteMgr)

    void SetResult(HRESULT hr) { m_hrRoute = hr; }

    HRESULT STDMETHODCALLTYPE Route(BSTR bsRoute, IJMData* pRouteData, IJMData* pOptions,
                                    IJMDataRouteSink* pSink) override {
        keelson::sim::RouteCall call;
        call.route = bsRoute != nullptr ? bsRoute : L"";
        call.spRouteData = pRouteData;
        call.spOptions = pOptions;
        call.bWithSink = pSink != nullptr;
        std::lock_guard<std::mutex> guard(g_lock);
        g_routes.push_back(std::move(call));
        return m_hrRoute;
    }

private:
    HRESULT m_hrRoute = S_OK;
};

}  // namespace

namespace keelson::sim {

CJMComPtr<IUnknown> NewLinkUrlService(IUnknown* pLink) {
    CJMComPtr<com::CComObjectNoLock<CLinkUrlService>> spService;
    if (FAILED(com::MakeObject(spService))) return {};
    spService->SetLink(pLink);
    return CJMComPtr<IUnknown>(spService->GetUnknown());
}

int LinkObjectRequests() {
    std::lock_guard<std::mutex> guard(g_lock);
    return g_linkRequests;
}

CJMComPtr<IUnknown> NewLinkRouteMgr(HRESULT hrRoute) {
    CJMComPtr<com::CComObjectNoLock<CLinkRouteMgr>> spMgr;
    if (FAILED(com::MakeObject(spMgr))) return {};
    spMgr->SetResult(hrRoute);
    return CJMComPtr<IUnknown>(spMgr->GetUnknown());
}

std::vector<RouteCall> RouteCalls() {
    std::lock_guard<std::mutex> guard(g_lock);
    return g_routes;
}

void ClearLinkRecords() {
    std::vector<RouteCall> gone;
    std::lock_guard<std::mutex> guard(g_lock);
    gone.swap(g_routes);
    g_linkRequests = 0;
}

}  // namespace keelson::sim
