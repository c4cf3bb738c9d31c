// The host's link services: the link object of a clicked conference link, and the route
// manager that passes route data through the registered route filters.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

// Reached through the plug-in core by its id.
struct ILinkUrlService : IUnknown {
    // The link object, with a new reference; null when there is none.
    virtual HRESULT STDMETHODCALLTYPE GetLinkObject(IUnknown** ppLink) = 0;
    // The service's flag: set where the client serves the conference links' own discussions.
    virtual HRESULT STDMETHODCALLTYPE GetFlag(BOOL* pbFlag) = 0;
};
FOLIO_DECLARE_IID(ILinkUrlService, "{67919764-147D-4F04-B65A-31D6ED744B7F}");

// Told on the UI thread when routed data has been through every filter.
struct IJMDataRouteSink : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnEndRouteData(BSTR bsRoute, IJMData* pRouteData, IJMData* pResult) = 0;
};
FOLIO_DECLARE_IID(IJMDataRouteSink, "{2F6A9D14-7C3B-4E85-9A10-6B2C4D8E9F01}");

// Reached through the plug-in core by its id.
struct ILinkRouteMgr : IUnknown {
    // Passes the data through the route filters of `bsRoute`; `pSink` (or null) hears the end.
    virtual HRESULT STDMETHODCALLTYPE Route(BSTR bsRoute, IJMData* pRouteData, IJMData* pOptions,
                                            IJMDataRouteSink* pSink) = 0;
    // A route filter hands the data on once it has seen it, with the behaviours it set.
    virtual HRESULT STDMETHODCALLTYPE PassOn(BSTR bsRoute, IJMData* pRouteData, IJMData* pBehavior) = 0;
};
FOLIO_DECLARE_IID(ILinkRouteMgr, "{ABC5EE50-D991-4EE0-A96B-3512397EDBA1}");

// A listener of a clicked link that nothing on the link's route handled.
struct IJMLinkActionExt : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Execute(const GUID* pguidLink, IJMData* pLinkData) = 0;
};
FOLIO_DECLARE_IID(IJMLinkActionExt, "{441AF80D-2C32-47F0-B1E3-357AFAEB7012}");

// The address classifier, reached through the plug-in core by its id.
struct UrlCheckService : IUnknown {
    // 0 on success, with the address's kind as "eURLType" (DWORD) in the new bag.
    virtual HRESULT STDMETHODCALLTYPE CheckUrl(LPCWSTR pszUrl, IJMData** ppResult) = 0;
};
FOLIO_DECLARE_IID(UrlCheckService, "{7F550787-5B23-47C5-84EC-C17DBBD3C67C}");

// The message manager window, reached through the plug-in core by its id.
struct MsgMgrService : IUnknown {
    // Opens the message manager on the history of (kind, key).
    virtual HRESULT STDMETHODCALLTYPE OpenMsgMgr(LPCWSTR pszKind, LPCWSTR pszKey, DWORD dwFlags) = 0;
};
FOLIO_DECLARE_IID(MsgMgrService, "{1B80B301-7A64-4A05-BCF2-A689197D8344}");
