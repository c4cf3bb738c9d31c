// The host's HTTP client: one GET request at a time into a memory buffer.
//
// A request runs on a worker thread of its own and its notices (redirects, completion)
// arrive on that thread, through the sink given to DownloadToBuffer. Only http and https
// are spoken. Redirects are followed (at most 10); the cookie text goes only to the
// scheme, host and port of the first address, never to another origin. A body larger
// than the limit (16 MiB unless hearth/HttpSim.h says otherwise) ends the request.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "com/ComPtr.h"
#include "com/Export.h"
#include "com/Unknown.h"
#include "hearth/JMData.h"
#include "hearth/JMString.h"

class CHttpClient;

// Completion status of a request, as the sink's OnDownloadComplete gets it.
enum EHttpStatus : INT {
    HttpStatus_Ok = 0,           // HTTP 200: the body is usable
    HttpStatus_OtherSuccess = 1, // another 2xx status: the body is usable
    HttpStatus_HttpError = 2,    // a status outside 2xx (GetResponseCode tells which)
    HttpStatus_Transport = 3,    // no answer: connection, time-out or protocol failure
    HttpStatus_TooLarge = 4,     // the body passed the limit
    HttpStatus_BadRedirect = 5,  // too many redirects, or one to another scheme than http/https
};

// What DownloadToBuffer answers.
enum EHttpStart : INT {
    HttpStart_Started = 0,
    HttpStart_Busy = 1,        // this client's request still runs
    HttpStart_BadUrl = 2,      // empty, or not an http/https address
    HttpStart_NotStarted = 3,  // the worker or the transfer could not be set up
};

// Event mask bits of SetEventMask. The first four go to the download sink (SetUIInterface),
// the last to the IHttpClientSink_ of DownloadToBuffer.
constexpr DWORD kHttpEventConnected = 0x02;  // OnConnected: the final answer's status line came
constexpr DWORD kHttpEventProgress = 0x08;   // OnProgress: body bytes came
constexpr DWORD kHttpEventComplete = 0x10;   // OnDownloadComplete: an answer ended
constexpr DWORD kHttpEventError = 0x20;      // OnError: no answer (the code is an EHttpStatus)
constexpr DWORD kHttpEventResult = 0x80;     // redirect and completion notices

struct IHttpClientSink_ : IUnknown {
    // The request ended with `nStatus` (EHttpStatus). Not called after Cancel.
    virtual HRESULT STDMETHODCALLTYPE OnDownloadComplete(CHttpClient* pClient, INT nStatus) = 0;
    // The server sent the request on to `pszNewUrl` with `nHttpCode` (301, 302, 303, 307, 308);
    // the client follows it after this call.
    virtual HRESULT STDMETHODCALLTYPE OnRedirected(CHttpClient* pClient, LPCWSTR pszNewUrl, INT nHttpCode) = 0;
};
FOLIO_DECLARE_IID(IHttpClientSink_, "{8C8943E0-3080-47F3-B5FD-AE63B2CDC64F}");

// The download sink: its notices arrive on the UI loop, in order, and never after the client
// is cancelled, deleted or given another sink.
class FOLIO_EXPORT CJMHttpDownloadSink {
public:
    virtual ~CJMHttpDownloadSink() = default;
    virtual HRESULT OnConnected(CHttpClient* pClient);
    // `dwProgress` body bytes so far of `dwProgressMax` (0 when the answer gave no length).
    virtual HRESULT OnProgress(CHttpClient* pClient, DWORD dwProgress, DWORD dwProgressMax);
    // 0 for a 2xx answer, else its HTTP status.
    virtual HRESULT OnDownloadComplete(CHttpClient* pClient, DWORD dwErrorCode);
    virtual HRESULT OnError(CHttpClient* pClient, DWORD dwCode);
};

class FOLIO_EXPORT CHttpClient {
public:
    CHttpClient();
    // Cancels a running request.
    ~CHttpClient();
    CHttpClient(const CHttpClient&) = delete;
    CHttpClient& operator=(const CHttpClient&) = delete;

    // Appended to the Cookie header of the next request.
    void AddCookie(LPCWSTR pszCookie);
    // Which notices the sinks get (kHttpEvent*); none while 0.
    void SetEventMask(DWORD dwMask);
    // FALSE: the AddCookie text is not sent (a "Cookie" request header still is).
    void SetWithCookie(BOOL bWithCookie);
    // This client never resumes a broken request; the setting is only kept.
    void SetAutoResume(BOOL bAutoResume);
    BOOL GetAutoResume() const;
    // A header of the following requests (replacing one of the same name); a "\r\n" at the
    // value's end ends its line. FALSE for an empty name or a name or value holding CR or LF
    // elsewhere. Headers, like the cookie, go only to the first address's origin.
    BOOL SetRequestHeader(LPCWSTR pszName, LPCWSTR pszValue);
    void ClearRequestHeaders();
    // A bag the caller keeps with the client (referenced); null clears it.
    void SetCustomData(IJMData* pData);
    // The bag, referenced, or FALSE when none is set.
    BOOL GetCustomData(IJMData** ppData) const;
    // The download sink, told through the current UI loop (null removes it: no notice of it
    // comes after this returns). Called on the loop's thread.
    void SetUIInterface(CJMHttpDownloadSink* pSink);

    // Starts a GET of `pszUrl`; EHttpStart. `u64Reserved` is not read. The sink (may be null)
    // is held until the request has ended.
    INT DownloadToBuffer(LPCWSTR pszUrl, ULONGLONG u64Reserved, IHttpClientSink_* pSink = nullptr);

    // The body of the last request once it has ended (also inside OnDownloadComplete): the
    // bytes stay valid until the next request or the client's end. FALSE while it runs or
    // before any request.
    BOOL GetDownloadBuffer(const BYTE** ppData, DWORD* pdwSize) const;
    // A copy of the body received so far, also while the request runs; FALSE before any.
    BOOL GetDownloadedBuffer(std::vector<BYTE>& data) const;
    // The HTTP status of the last answer received, 0 when none came.
    INT GetResponseCode() const;
    // A header of the last answer (the name compared without regard to case); FALSE when absent.
    BOOL GetResponseHeader(LPCSTR pszName, CJMStringW& value) const;
    // The address the last request ended at, after its redirects.
    CJMStringW GetEffectiveUrl() const;
    BOOL IsRunning() const;

    // Stops the running request; no notice comes after this returns, except when called from
    // inside a notice of this client.
    void Cancel();

    struct Request;

private:
    void JoinOrDetach();

    mutable std::mutex m_lock;
    std::string m_cookie;
    DWORD m_dwEventMask = 0;
    BOOL m_bWithCookie = TRUE;
    BOOL m_bAutoResume = TRUE;
    std::vector<std::pair<std::string, std::string>> m_headers;
    CJMComPtr<IJMData> m_spCustomData;
    CJMHttpDownloadSink* m_pUiSink = nullptr;
    std::shared_ptr<std::atomic<bool>> m_uiLive;
    std::shared_ptr<Request> m_request;
    std::thread m_worker;
};
