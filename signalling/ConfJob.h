// The base of every conference web-service job: one object per request that owns itself
// while the request runs, sends it through the host's HTTP client with the login cookie,
// reads the reply on the client's thread and delivers one result on the UI loop.
//
//     auto* pJob = new CMyJob(sink);          // holds itself from here
//     CJMComPtr<CConfJob> spJob(pJob);        // the entry's local reference
//     pJob->SetTaskId(dwTaskId);
//     pJob->SetJobName(L"MyJob");
//     pJob->RequestCGI(url, emFailResult);    // the result follows on the UI loop
//
// Life: created -> requesting -> completed (OnDownloadComplete, on the client's thread) ->
// result posted -> delivered (OnNotifyResult, UI thread) -> the self reference goes. A job
// whose OnDownloadComplete answers VPCConfJobResult_Pending delivers later through its own
// NotifyResult. The job also holds the library's module lock, so a request still running
// keeps the library loaded. A task of the job that the loop drops unrun (the loop is going)
// takes the self reference with it: the job goes with the loop and lets the library go.
#pragma once

#include <atomic>
#include <cstring>
#include <type_traits>
#include <utility>

#include "IConfJobSink.h"
#include "com/ComPtr.h"
#include "hearth/HttpClient.h"
#include "hearth/JMString.h"
#include "quillon/TaskFactory.h"
#include "signalling/ConfJobReply.h"
#include "signalling/HttpClientSinkAdapter.h"

class CConfJob {
public:
    // The reference count changes with interlocked operations: the UI thread and the client's
    // thread both hold references.
    ULONG AddRef();
    ULONG Release();

    void SetTaskId(DWORD dwTaskId) { m_dwTaskId = dwTaskId; }
    DWORD GetTaskId() const { return m_dwTaskId; }
    // A constant text that names the job in log records.
    void SetJobName(LPCWSTR pszJobName) { m_pszJobName = pszJobName != nullptr ? pszJobName : L""; }
    LPCWSTR GetJobName() const { return m_pszJobName; }
    const CJMStringW& GetUrl() const { return m_strUrl; }
    // What the client answered to the request (EHttpStart); 0 before one.
    INT GetRequestResult() const { return m_nRequestResult.load(std::memory_order_acquire); }

    // Sends a GET of `url` with the login cookie. When it cannot be sent (no login information,
    // an address that may not carry the cookie, the client refused) `emFailResult` is delivered
    // as any result is.
    void RequestCGI(const CJMStringW& url, VPCConfJobResult emFailResult);

    // Delivers `emResult` (OnNotifyResult, then the self reference goes) as a task of the UI
    // loop, `dwDelayMs` from now when not 0; without a loop at once on the calling thread.
    void NotifyResult(VPCConfJobResult emResult, DWORD dwDelayMs = 0);

protected:
    CConfJob();
    virtual ~CConfJob();
    CConfJob(const CConfJob&) = delete;
    CConfJob& operator=(const CConfJob&) = delete;

    // Hands the result to the job's sink (UI thread). Without a sink: a log record only.
    virtual void OnNotifyResult(VPCConfJobResult emResult) = 0;
    // Reads the completed request (client's thread; touch only the job itself). The base
    // answers VPCConfJobResult_Success.
    virtual VPCConfJobResult OnDownloadComplete(ConfJobReply* pReply);
    // A redirect notice (client's thread); the base ignores it.
    virtual HRESULT OnRedirected(CHttpClient* pClient, LPCWSTR pszNewUrl, INT nHttpCode);

    // Runs (this->*pfn)(args...) as a task of the UI loop, as NotifyResult does; the task keeps
    // the job alive until it has run or been dropped (then the self reference goes too), and
    // does nothing once the job is going.
    template <class Derived, class... Params, class... Args>
    void PostTask(void (Derived::*pfn)(Params...), DWORD dwDelayMs, Args&&... args) {
        static_assert(std::is_base_of_v<CConfJob, Derived>);
        const auto pfnBase = static_cast<void (CConfJob::*)(Params...)>(pfn);
        Post(m_taskFactory.NewRunnableMethod(pfnBase, std::forward<Args>(args)...), dwDelayMs, MethodAddress(pfn));
    }

private:
    class CQueuedHold;

    HRESULT OnDownloadCompleteSink(CHttpClient* pClient, INT nHttpCode);
    void innerNotifyResult(VPCConfJobResult emResult);
    void Post(Quillon::Task task, DWORD dwDelayMs, const void* pMethod);
    // Lets the self reference go, once; any thread.
    void DropSelf();

    // The code address of a member function, as a name for the task log.
    template <class Method>
    static const void* MethodAddress(Method pfn) {
        static_assert(sizeof(Method) >= sizeof(void*));
        const void* p = nullptr;
        std::memcpy(&p, &pfn, sizeof(p));
        return p;
    }

    LONG volatile m_lRef = 0;
    Quillon::ScopedRunnableMethodFactory<CConfJob> m_taskFactory{this};
    std::atomic<bool> m_bHoldsSelf{false};
    CHttpClient m_client;
    CHttpClientSinkPtr<CConfJob> m_spHttpSink{this};
    ULONGLONG m_u64StartTime = 0;
    CJMStringW m_strUrl;
    std::atomic<INT> m_nRequestResult{0};
    DWORD m_dwTaskId = 0;
    LPCWSTR m_pszJobName = L"";
};
