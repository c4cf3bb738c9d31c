#include "signalling/ConfLinkFlow.h"

#include "base/FolioLog.h"
#include "keelson/ContactUtil.h"
#include "signalling/FeedBack.h"
#include "signalling/GetVknInfo.h"
#include "signalling/SessionStepReport.h"
#include "signalling/UploadDiscInfo.h"
#include "win/WinTypes.h"

namespace {

constexpr DWORD kStatusOffline = 20;

}  // namespace

ULONG CConfLinkFlow::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&m_lRef)); }

ULONG CConfLinkFlow::Release() {
    const LONG n = InterlockedDecrement(&m_lRef);
    if (n == 0) delete this;
    return static_cast<ULONG>(n);
}

void CConfLinkFlow::StartJob(CConfParam* pParam) {
    if (pParam == nullptr) return;
    CJMStringW strError;
    VPCConfJobResult emResult = VPCConfJobResult_Success;
    if (Util::Contact::GetStatus(Util::Contact::GetSelfUin()) == kStatusOffline) {
        strError = L"offline";
        ReportConfStep(pParam, m_texts.pszOfflineStep);
        emResult = VPCConfJobResult_Offline;
    } else if (m_bRunning) {
        strError.Format(L"is Running current: %s", m_spParam ? m_spParam->ToString().GetString() : L"");
        ReportConfStep(pParam, m_texts.pszBusyStep);
        emResult = VPCConfJobResult_LastTaskIsRunning;
    } else {
        m_bRunning = TRUE;
        m_spParam = pParam;
        BeginRequest(pParam);
    }
    FOLIO_AVLOG(2, m_pszTag, m_texts.pszStartLog, pParam->dwTaskId, emResult, pParam->ToString(), strError);
    if (emResult != VPCConfJobResult_Success) SendFeedBack(emResult, pParam, nullptr);
}

void CConfLinkFlow::SendFeedBack(VPCConfJobResult emResult, CConfParam* pParam, IConfJobSink* pSink) {
    if (pParam == nullptr) return;
    FOLIO_AVLOG(2, m_pszTag, L"[%lu]FeedBack, emRet[%d]", pParam->dwTaskId, emResult);
    CFeedBack::Feed(pParam->dwTaskId, emResult, pParam, pSink);
}

void CConfLinkFlow::EndRequest(LPCWSTR pszStep) {
    m_bRunning = FALSE;
    Step(pszStep);
}

void CConfLinkFlow::PrepareDisc(DWORD dwDiscId) {
    if (!m_spParam) return;
    const DWORD dwTaskId = m_spParam->dwTaskId;
    CUploadDiscInfo::ModifyDiscName(dwTaskId, dwDiscId, &m_spParam->discname);
    if (m_spParam->HasTaskFlag(ConfTask_RenameByLookup))
        CGetVknInfo::GetVKNName(dwTaskId, dwDiscId);
    else
        CUploadDiscInfo::ModifyDiscMemberName(dwTaskId, dwDiscId, &m_spParam->user);
    Step(ConfStep::kOpenChat);
    CUploadDiscInfo::OpenChat(dwTaskId, dwDiscId);
}

void CConfLinkFlow::Step(LPCWSTR pszStep) const { ReportConfStep(m_spParam.p(), pszStep); }
