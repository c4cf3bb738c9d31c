#include "signalling/ConfJob.h"

#include <memory>

#include "base/FolioLog.h"
#include "com/ComObject.h"
#include "base/LoginKey.h"
#include "hearth/StrConv.h"
#include "hearth/TimeUtil.h"
#include "keelson/ContactUtil.h"
#include "keelson/LoginKeyService.h"
#include "signalling/ConfHost.h"
#include "signalling/ConfTask.h"
#include "signalling/SecretText.h"

namespace {

constexpr wchar_t kTag[] = L"Calyx|CConfJob";
constexpr DWORD kEventMask = 128;

// The cookie of every request: the web-login key, the own account, the web key of the login
// domain and the account again. Never logged.
CJMStringW BuildCookie(IJMData* pLoginInfo) {
    CJMStringW strSKey;
    CJMComPtr<IJMBuffer> spKey;
    if (pLoginInfo != nullptr && SUCCEEDED(pLoginInfo->GetBuffer(kLoginKeyGatepass2SKey, &spKey)) && spKey &&
        spKey->GetData() != nullptr)
        strSKey = CJMStringW(hearth::Utf8ToWide(
            std::string_view(reinterpret_cast<const char*>(spKey->GetData()), spKey->GetSize())));
    const DWORD dwSelfUin = Util::Contact::GetSelfUin();
    const CJMStringW strPSKey = Util::Misc::GetPSkey(LoadConfString(kConfUrlLoginId));
    CJMStringW strCookie;
    strCookie.Format(L"skey=%s; ", strSKey.GetString());
    strCookie.AppendFormat(L";uin=o%010lu; ", dwSelfUin);
    strCookie.AppendFormat(L"p_skey=%s; ", strPSKey.GetString());
    strCookie.AppendFormat(L"p_uin=o%010lu; ", dwSelfUin);
    return strCookie;
}

}  // namespace

// A queued task's reference to its job. Dropped unrun, it lets the job's self reference go
// as well: what the task would have done, up to the result, never comes.
class CConfJob::CQueuedHold {
public:
    explicit CQueuedHold(CConfJob* pJob) : m_spJob(pJob) {}
    ~CQueuedHold() {
        if (!m_bRan) m_spJob->DropSelf();
    }
    CQueuedHold(const CQueuedHold&) = delete;
    CQueuedHold& operator=(const CQueuedHold&) = delete;

    void MarkRan() { m_bRan = true; }

private:
    CJMComPtr<CConfJob> m_spJob;
    bool m_bRan = false;
};

CConfJob::CConfJob() {
    AddRef();
    m_bHoldsSelf.store(true, std::memory_order_release);
    if (m_spHttpSink) {
        m_spHttpSink->BindOnDownloadComplete(&CConfJob::OnDownloadCompleteSink);
        m_spHttpSink->BindOnRedirected(&CConfJob::OnRedirected);
    }
    if (com::CAtlModule* pModule = com::AtlModule()) pModule->Lock();
}

CConfJob::~CConfJob() {
    if (m_spHttpSink) m_spHttpSink->EmptySlots();
    m_client.Cancel();
    m_taskFactory.RevokeAll();
    m_spHttpSink.Teardown();
    if (com::CAtlModule* pModule = com::AtlModule()) pModule->Unlock();
}

ULONG CConfJob::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&m_lRef)); }

ULONG CConfJob::Release() {
    const LONG n = InterlockedDecrement(&m_lRef);
    if (n == 0) delete this;
    return static_cast<ULONG>(n);
}

VPCConfJobResult CConfJob::OnDownloadComplete(ConfJobReply*) { return VPCConfJobResult_Success; }

HRESULT CConfJob::OnRedirected(CHttpClient*, LPCWSTR, INT) { return S_OK; }

void CConfJob::RequestCGI(const CJMStringW& url, VPCConfJobResult emFailResult) {
    FOLIO_AVLOG(2, kTag, L"[%lu][%s]RequestCGI, url[%s]", m_dwTaskId, m_pszJobName, ConfLog::MaskUrl(url));
    m_strUrl = url;
    m_nRequestResult.store(0, std::memory_order_release);

    if (!IsConfUrlAllowed(url)) {
        FOLIO_AVLOG(3, kTag, L"[%lu][%s]RequestCGI, refused: the address may not carry the login cookie", m_dwTaskId,
                    m_pszJobName);
        NotifyResult(emFailResult);
        return;
    }
    CJMComPtr<IJMData> spLoginInfo;
    if (!GetLoginKeyService(spLoginInfo) || !spLoginInfo) {
        FOLIO_AVLOG(3, kTag, L"[%lu][%s]RequestCGI, no login information", m_dwTaskId, m_pszJobName);
        NotifyResult(emFailResult);
        return;
    }
    m_client.AddCookie(BuildCookie(spLoginInfo));
    m_client.SetEventMask(kEventMask);
    // Taken before the hand-over: the completion may come before DownloadToBuffer returns.
    m_u64StartTime = Util::Time::GetTickCount64();
    const INT nResult = m_client.DownloadToBuffer(url, 0, m_spHttpSink);
    m_nRequestResult.store(nResult, std::memory_order_release);
    if (nResult != HttpStart_Started) {
        FOLIO_AVLOG(3, kTag, L"[%lu][%s]RequestCGI, DownloadToBuffer failed[%d]", m_dwTaskId, m_pszJobName, nResult);
        NotifyResult(emFailResult);
    }
}

HRESULT CConfJob::OnDownloadCompleteSink(CHttpClient* pClient, INT nHttpCode) {
    CJMComPtr<CConfJob> spHold(this);  // a result delivered at once may drop the last other reference
    const ULONGLONG u64Cost = Util::Time::GetTickCount64() - m_u64StartTime;
    ConfJobReply reply;
    reply.client = pClient;
    reply.httpCode = nHttpCode;
    INT nParseJson = kConfReplyNotParsed;
    if (nHttpCode == HttpStatus_Ok || nHttpCode == HttpStatus_OtherSuccess) nParseJson = ParseConfJobReply(&reply);

    const VPCConfJobResult emRet = OnDownloadComplete(&reply);
    const INT nValSize = reply.result.isObject() || reply.result.isArray() ? static_cast<INT>(reply.result.size()) : 0;
    // The body may hold tickets and signatures: only its length and a short prefix go to the log.
    FOLIO_AVLOG(2, kTag,
                L"CConfJob::OnDownloadCompleteSink, [%lu][%s], cost[%I64u], httpCode[%d], retcode[%d], "
                L"result_code[%d], valSize[%d], emRet[%d], nParseJson[%d], %s",
                m_dwTaskId, m_pszJobName, u64Cost, nHttpCode, reply.retcode, reply.result_code, nValSize, emRet,
                nParseJson, ConfLog::MaskSecret(reply.text));
    if (emRet != VPCConfJobResult_Pending) NotifyResult(emRet);
    return S_OK;
}

void CConfJob::NotifyResult(VPCConfJobResult emResult, DWORD dwDelayMs) {
    Post(m_taskFactory.NewRunnableMethod(&CConfJob::innerNotifyResult, emResult), dwDelayMs,
         MethodAddress(&CConfJob::innerNotifyResult));
}

void CConfJob::Post(Quillon::Task task, DWORD dwDelayMs, const void* pMethod) {
    // Shared: a task is copyable, and the hold must go with the last copy.
    auto spHold = std::make_shared<CQueuedHold>(this);
    PostConfTask(
        [spHold, task = std::move(task)] {
            spHold->MarkRan();
            task();
        },
        dwDelayMs, pMethod);
}

void CConfJob::innerNotifyResult(VPCConfJobResult emResult) {
    FOLIO_DCHECK_UI_THREAD();
    FOLIO_AVLOG(2, kTag, L"[%lu][%s]innerNotifyResult, nRequestRet[%d], emRet[%d], url[%s]", m_dwTaskId, m_pszJobName,
                GetRequestResult(), emResult, ConfLog::MaskUrl(m_strUrl));
    OnNotifyResult(emResult);
    DropSelf();  // the task holds the job until it lets go
}

void CConfJob::DropSelf() {
    if (m_bHoldsSelf.exchange(false, std::memory_order_acq_rel)) Release();
}
