/*
 * Starts a discussion's conference in two steps that other callers can use too: GetServiceForStart
 * checks that a start is possible and fetches the service, StartDiscSession makes the call and
 * maps its HRESULT to a job result. CStartConf::Start joins the two inside a job, whose result
 * reaches the sink through OnNotifyResult.
 */
#include "signalling/StartConf.h"

#include "ConfSessionID.h"
#include "IConfService.h"
#include "IConfSession.h"
#include "base/CoreUtil.h"
#include "keelson/ContactUtil.h"
#include "signalling/ConfJobEntry.h"
#include "signalling/ConfParam.h"
#include "signalling/SessionStepReport.h"

namespace {

constexpr wchar_t kTag[] = L"Calyx|CStartConf";
constexpr DWORD kStatusOffline = 20;

}  // namespace

VPCConfJobResult GetServiceForStart(CJMComPtr<IConfService>& spService, LPCWSTR pszTag) {
    // The offline check comes first, so an offline user gets that result even when the service is
    // missing too.
    if (Util::Contact::GetStatus(Util::Contact::GetSelfUin()) == kStatusOffline) return VPCConfJobResult_Offline;
    if (!GetConfService(spService) || !spService) {
        FOLIO_AVLOG(3, pszTag, L"StartConf get IConfService fail");
        return VPCConfJobResult_NoConfService;
    }
    return VPCConfJobResult_Success;
}

VPCConfJobResult StartDiscSession(IConfService* pService, DWORD dwDiscId, BOOL bVideo, CConfParam* pStartParam,
                                  const CConfParam* pStepParam, LPCWSTR pszTag) {
    // `pService` is used unchecked; it must come from a successful GetServiceForStart.
    ReportConfStep(pStepParam, ConfStep::kStartSession);
    CJMComPtr<IConfSession> spSession;
    const HRESULT hr = pService->StartSession(tagConfSessionID(dwDiscId, kSessionDiscuss), bVideo ? 2 : 1, &spSession,
                                              nullptr, pStartParam);
    // Only S_OK counts as started: another success code, such as S_FALSE, ends as refused.
    if (hr == S_OK) return VPCConfJobResult_Success;
    const bool bBlocked = hr == CONF_E_START_BLOCKED;
    ReportConfStep(pStepParam, bBlocked ? ConfStep::kStartSessionFailAlreadyInOtherRoom : ConfStep::kStartSessionFail);
    FOLIO_AVLOG(3, pszTag, L"StartConf StartSession false, hr[0x%x]", hr);
    return bBlocked ? VPCConfJobResult_StartBlockedBySession : VPCConfJobResult_StartRefused;
}

void CStartConf::Start(CConfParam* pParam, IConfJobSink* pSink) {
    const DWORD dwTaskId = pParam != nullptr ? pParam->dwTaskId : NextConfTaskId();
    // The lambda captures `pParam` by reference, so it must run before Start returns. A null
    // `pParam` still gets a task id of its own and a result: refused, unless the service check
    // failed first. The step record passed on is null, so the caller reports the start step
    // itself.
    RunConfJobEntry(new CStartConf(pSink), dwTaskId, L"StartConf", kTag, [&](CStartConf* pJob) {
        CJMComPtr<IConfService> spService;
        VPCConfJobResult emResult = GetServiceForStart(spService, kTag);
        if (emResult == VPCConfJobResult_Success)
            emResult = pParam == nullptr ? VPCConfJobResult_StartRefused
                                         : StartDiscSession(spService, pParam->dwDiscId,
                                                            pParam->HasTaskFlag(ConfTask_Video), pParam, nullptr, kTag);
        FOLIO_AVLOG(2, kTag, L"[%lu]Start, emRet[%d]", pJob->GetTaskId(), emResult);
        pJob->NotifyResult(emResult);
    });
}

void CStartConf::OnNotifyResult(VPCConfJobResult emResult) {
    if (!m_spSink) return;
    m_spSink->OnStartConf(emResult);
}
