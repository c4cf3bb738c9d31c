#include "signalling/JoinConfJob.h"

#include "IConfService.h"
#include "IConfSession.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "signalling/ConfTask.h"
#include "signalling/JoinDiscByTick.h"
#include "signalling/SessionStepReport.h"
#include "signalling/StartConf.h"

namespace {

constexpr wchar_t kTag[] = L"Calyx|CJoinConfJob";

}  // namespace

CJoinConfJob::CJoinConfJob()
    : CConfLinkFlow({kTag, ConfStep::kJoinConfJobFailOffline, ConfStep::kJoinConfJobFailLastTaskIsRunning,
                     L"[%lu][CJoinConfJob], StartJob, emRet[%d], new: %s, %s"}) {
    if (m_spJobSink) {
        m_spJobSink->BindOnJoinDiscResult(&CJoinConfJob::OnJoinDiscResult);
        m_spJobSink->BindOnFeedBack(&CJoinConfJob::OnFeedBack);
    }
    if (m_spRoomInfoExt) {
        m_spRoomInfoExt->BindOnAppInfoUpdate(&CJoinConfJob::OnAppInfoUpdate);
        CoreRegisterExtension(com::IidOf<IConfRoomInfoExt>(), nullptr, m_spRoomInfoExt->GetUnknown());
    }
}

CJoinConfJob::~CJoinConfJob() {
    Close();
    m_spJobSink.Teardown();
}

void CJoinConfJob::Close() {
    m_taskFactory.RevokeAll();
    m_bWaiting = FALSE;
    m_spRoomInfoExt.Teardown(
        [](auto* pAdapter) { CoreUnregisterExtension(com::IidOf<IConfRoomInfoExt>(), pAdapter->GetUnknown()); });
}

void CJoinConfJob::BeginRequest(CConfParam* pParam) {
    Step(ConfStep::kJoinDiscByTick);
    CJoinDiscByTick::Join(pParam->dwTaskId, &pParam->ticket, pParam->HasTaskFlag(ConfTask_Names), m_spJobSink, pParam);
}

HRESULT CJoinConfJob::OnJoinDiscResult(VPCConfJobResult emResult, DWORD dwDiscId) {
    m_dwDisID = dwDiscId;
    if (!m_spParam) return S_OK;
    if (emResult != VPCConfJobResult_Success) {
        Step(ConfStep::kJoinDiscFail);
        SendFeedBack(emResult, m_spParam, m_spJobSink);
        return S_OK;
    }
    m_spParam->dwDiscId = dwDiscId;
    Step(ConfStep::kJoinDiscSuccess);
    PrepareDisc(dwDiscId);
    if (IsConfReady()) {
        SendFeedBack(JoinConf(), m_spParam, m_spJobSink);
        return S_OK;
    }
    Step(ConfStep::kJoinDiscFailConfNotExist);
    m_bWaiting = TRUE;
    CJMComPtr<CJoinConfJob> spHold(this);
    PostConfTask([spHold, task = m_taskFactory.NewRunnableMethod(&CJoinConfJob::_WaitAppInfoUpdate, dwDiscId)] { task(); },
                 kWaitAppInfoMs, ConfTaskName(&CJoinConfJob::_WaitAppInfoUpdate));
    return S_OK;
}

HRESULT CJoinConfJob::OnAppInfoUpdate(tagConfSessionID sessionID, IConfRoomInfo*) {
    if (!m_bWaiting || !m_bRunning || sessionID.dwUin != m_dwDisID || sessionID.dwType != kSessionDiscuss) return S_OK;
    m_bWaiting = FALSE;
    SendFeedBack(JoinConf(), m_spParam, m_spJobSink);
    return S_OK;
}

void CJoinConfJob::_WaitAppInfoUpdate(DWORD dwDiscId) {
    if (m_bWaiting && m_bRunning) {
        FOLIO_AVLOG(2, kTag, L"_WaitAppInfoUpdate, disc[%lu]: no conference", dwDiscId);
        SendFeedBack(VPCConfJobResult_NoConference, m_spParam, m_spJobSink);
    }
    m_bWaiting = FALSE;
}

BOOL CJoinConfJob::IsConfReady() {
    CJMComPtr<IConfService> spService;
    CJMComPtr<IConfSession> spSession;
    BOOL bCreated = FALSE;
    return GetConfService(spService) && spService &&
                   SUCCEEDED(spService->CreateSession(m_dwDisID, kSessionDiscuss, &spSession, &bCreated)) && spSession
               ? TRUE
               : FALSE;
}

VPCConfJobResult CJoinConfJob::JoinConf() {
    CJMComPtr<IConfService> spService;
    VPCConfJobResult emResult = GetServiceForStart(spService, kTag);
    if (emResult == VPCConfJobResult_Success) {
        CJMComPtr<IConfSession> spSession;
        BOOL bCreated = FALSE;
        DWORD dwState = 0;
        if (FAILED(spService->CreateSession(m_dwDisID, kSessionDiscuss, &spSession, &bCreated)) || !spSession) {
            emResult = VPCConfJobResult_NoConference;
        } else if (SUCCEEDED(spSession->GetSessionState(&dwState)) && dwState != 0) {
            Step(ConfStep::kStartSessionFailAlreadyInRoom);
        } else {
            const BOOL bVideo = m_spParam && m_spParam->HasTaskFlag(ConfTask_Video);
            emResult = StartDiscSession(spService, m_dwDisID, bVideo, nullptr, m_spParam.p(), kTag);
        }
    }
    FOLIO_AVLOG(2, kTag, L"JoinConf, disc[%lu], emRet[%d]", m_dwDisID, emResult);
    return emResult;
}

HRESULT CJoinConfJob::OnFeedBack(VPCConfJobResult) {
    EndRequest(ConfStep::kJoinConfJobOnFeedBack);
    return S_OK;
}
