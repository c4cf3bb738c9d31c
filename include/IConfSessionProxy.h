// The owner a session hands to each of its logic objects: the way back to the session.
//
// A logic object holds the proxy, never the session. Once the session is gone the proxy
// answers E_UNEXPECTED, so a logic object that outlives its session fails cleanly.
#pragma once

#include "com/Unknown.h"

struct IConfSession;
struct tagConfGlobalInfo;

struct IConfSessionProxy : IUnknown {
    // The session with a new reference; E_INVALIDARG for a null output.
    virtual HRESULT STDMETHODCALLTYPE GetSession(IConfSession** ppSession) = 0;
    // The address of the session's global information block; E_FAIL when the session has no
    // room information.
    virtual HRESULT STDMETHODCALLTYPE GetGlobalInfo(tagConfGlobalInfo** ppGlobalInfo) = 0;
};
FOLIO_DECLARE_IID(IConfSessionProxy, "{65D8C5E2-A593-478E-B74F-6260654DEC5E}");
