// CJoinDiscByTick: turns a link's ticket into membership of its discussion. The web service
// answers the ticket with a redirect to a sign link that carries the signature; the host's
// discussion manager joins with it; the job then waits until the host knows the discussion,
// adding it itself when it does not appear. Reports OnJoinDiscResult (result, discussion).
#pragma once

#include "base/adapters/JMCallback.h"
#include "base/adapters/JMDiscussSink.h"
#include "signalling/ConfJob.h"

class CConfParam;

class CJoinDiscByTick : public CConfJob {
public:
    static void Join(DWORD dwTaskId, const CJMStringW* pTicket, BOOL bNewTemplate, IConfJobSink* pSink,
                     CConfParam* pParam);

    // The first look is 1000 ms after the join, then up to six more every 800 ms.
    static constexpr DWORD kFirstWaitMs = 1000;
    static constexpr DWORD kRetryWaitMs = 800;
    static constexpr int kRetries = 6;

protected:
    CJoinDiscByTick();
    VPCConfJobResult OnDownloadComplete(ConfJobReply* pReply) override;
    HRESULT OnRedirected(CHttpClient* pClient, LPCWSTR pszNewUrl, INT nHttpCode) override;
    void OnNotifyResult(VPCConfJobResult emResult) override;

private:
    void innerJoinByTick(const CJMStringW& strTicket, BOOL bNewTemplate, IConfJobSink* pSink, CConfParam* pParam);
    void GetSig(const CJMStringW& strTicket);
    // UI thread, after the request and its redirects.
    void OnSigReply(BOOL bReplyOk);
    void JoinDiscuss();
    HRESULT OnJoinDicussSink(LONG nResult, IJMData* pReply);
    void OnJoinAnswer(LONG nResult, DWORD dwDisUin, CJMStringW strPrompt);
    void _WaitUpdateDisc(int n);
    HRESULT OnUpdateCallback(LONG nResult, DWORD dwDiscId, IJMData* pReply);

    CJMCallbackPtr<CJoinDiscByTick> m_spCallback{this};
    CJMStringW m_strSig;  // written and read on the client's thread until the request ended
    DWORD m_dwDisID = 0;
    BOOL m_bNewTemplate = FALSE;
    CJMComPtr<CConfParam> m_spParam;
    CJMComPtr<IConfJobSink> m_spSink;
    CJMDiscussSinkPtr<CJoinDiscByTick> m_spDiscussSink{this};
    CJMStringW m_strSignLinkHost;  // read at the start, on the UI thread
};
