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

    // Starts the flow on a request, or refuses it (offline: 2, a request runs: 3) with its
    // feedback; the outcome is told only through the feedback.
    void StartJob(CConfParam* pParam);

    CConfLinkFlow(const CConfLinkFlow&) = delete;
    CConfLinkFlow& operator=(const CConfLinkFlow&) = delete;

protected:
    // The steps of a refused request and the format of the start record (task id, result, the
    // request's text, the error text).
    struct FlowTexts {
        LPCWSTR pszTag;
        LPCWSTR pszOfflineStep;
        LPCWSTR pszBusyStep;
        LPCWSTR pszStartLog;
    };
    explicit CConfLinkFlow(const FlowTexts& texts) : m_texts(texts), m_pszTag(texts.pszTag) {}
    virtual ~CConfLinkFlow() = default;

    // The accepted request, now the running one: its first step.
    virtual void BeginRequest(CConfParam* pParam) = 0;
    // Ends a request: the feedback job for `pParam`. A refused request's feedback goes without
    // the flow's sink, so its reply cannot end the request that runs.
    void SendFeedBack(VPCConfJobResult emResult, CConfParam* pParam, IConfJobSink* pSink);
    // The reply of a feedback: the request has ended.
    void EndRequest(LPCWSTR pszStep);
    // Renames the discussion to the record's name and the user in it (to the looked-up account
    // name with task flag 0, else to the record's user), then opens its chat window.
    void PrepareDisc(DWORD dwDiscId);
    void Step(LPCWSTR pszStep) const;

    const FlowTexts m_texts;
    LPCWSTR m_pszTag;
    BOOL m_bRunning = FALSE;
    CJMComPtr<CConfParam> m_spParam;  // the current request

private:
    LONG volatile m_lRef = 0;
};
