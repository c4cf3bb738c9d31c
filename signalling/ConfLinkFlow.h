// What the start and join flows share: one request at a time, the feedback that ends it, and
// preparing the joined discussion (its name, the user's name in it, its chat window).
#pragma once

#include "com/ComPtr.h"
#include "IConfJobSink.h"
#include "signalling/ConfParam.h"

class CConfLinkFlow {
public:
    // Interlocked; the entry and every pending timed task hold references.
    ULONG AddRef();
    ULONG Release();

    CConfLinkFlow(const CConfLinkFlow&) = delete;
    CConfLinkFlow& operator=(const CConfLinkFlow&) = delete;

protected:
    explicit CConfLinkFlow(LPCWSTR pszTag) : m_pszTag(pszTag) {}
    virtual ~CConfLinkFlow() = default;

    // The gate of a new request: 2 while offline, 3 while a request runs (`strError` tells which
    // one), each with its step; else 0, and the record becomes the running request.
    VPCConfJobResult Accept(CConfParam* pParam, LPCWSTR pszOfflineStep, LPCWSTR pszBusyStep, CJMStringW& strError);
    // Ends a request: the feedback job for `pParam`. A refused request's feedback goes without
    // the flow's sink, so its reply cannot end the request that runs.
    void SendFeedBack(VPCConfJobResult emResult, CConfParam* pParam, IConfJobSink* pSink);
    // The reply of a feedback: the request has ended.
    void EndRequest(LPCWSTR pszStep);
    // Renames the discussion to the record's name and the user in it (to the looked-up account
    // name with task flag 0, else to the record's user), then opens its chat window.
    void PrepareDisc(DWORD dwDiscId);
    void Step(LPCWSTR pszStep) const;

    LPCWSTR m_pszTag;
    BOOL m_bRunning = FALSE;
    CJMComPtr<CConfParam> m_spParam;  // the current request

private:
    LONG volatile m_lRef = 0;
};
