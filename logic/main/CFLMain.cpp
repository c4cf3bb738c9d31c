/*
 * Steers a conference session from connecting to its end by turning incoming events into start,
 * view and state events for the other logics. A connecting state leads through StartActive to
 * StartSubType, which chooses the event to raise; the started event then sets up the keep-awake
 * timer and either invites users or checks for video. Two flags keep repeated events harmless:
 * m_bStartActive for the announced begin and m_bStarted for the started session.
 * HandleEvt_OnSessionEnded resets both. The timers share one callback, and OnTimer tells them
 * apart by id.
 */
#include "logic/main/CFLMain.h"

#include "ConfLogicEvents.h"
#include "ConfStartType.h"
#include "IJMConferenceEventExt.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "hearth/DataUtil.h"
#include "hearth/JMTimer.h"
#include "logic/base/ConfLogicHelpers.h"
#include "win/Power.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|CFLMain";
constexpr int kLogLevel = 2;

// The engine's member list shows a member with camera video on.
BOOL AnyMemberHasVideo(const CAVGUserRecords& records) {
    for (const tagAVGUserInfo* pInfo : records.Records())
        if (pInfo->IsVideoOpened()) return TRUE;
    return FALSE;
}

}  // namespace

CCFLMain::CCFLMain() {
    if (m_spTimerCallback) m_spTimerCallback->BindOnTimer(&CCFLMain::OnTimer);
    if (m_spConnectionListener) {
        m_spConnectionListener->BindOnConnectionEstablished(&CCFLMain::OnConnectionEstablished);
        m_spConnectionListener->BindOnConnectionBroken(&CCFLMain::OnConnectionBroken);
        m_spConnectionListener->BindOnConnectionClosed(&CCFLMain::OnConnectionClosed);
        // Registered only after its slots are bound, so that the first connection event already
        // finds its handler.
        CoreRegisterExtension(com::IidOf<IJMIMConnectionEventExt>(), nullptr, m_spConnectionListener->GetUnknown());
    }
    StartInviteListeners();
}

CCFLMain::~CCFLMain() {
    StopInviteListeners();
    m_spConnectionListener.Teardown([](auto* pListener) {
        CoreUnregisterExtension(com::IidOf<IJMIMConnectionEventExt>(), pListener->GetUnknown());
    });
    // Names no timer id, unlike the calls elsewhere, because the callback itself is going away and
    // not just one of its timers.
    m_spTimerCallback.Teardown([](auto* pCallback) { JMTimer::EraseTimerCallback(pCallback); });
    m_spMainPanelCtrl = nullptr;
}

HRESULT CCFLMain::OnEvent(LONG nEvent, IJMData* pData) {
    switch (nEvent) {
        case Evt_OnSessionStateChanged: return HandleEvt_OnSessionStateChanged(pData);
        case Evt_OnSessionPreStart:
            FOLIO_AVLOG(kLogLevel, kTag, L"HandleEvt_OnSessionPreStart");
            return S_OK;
        case Evt_OnSessionStarted: return HandleEvt_OnSessionStarted(pData);
        case Evt_OnSessionEnded: return HandleEvt_OnSessionEnded(pData);
        case Evt_OnMainPanelBeCreated: return HandleEvt_OnMainPanelBeCreated();
        case Evt_OnMainPanelDestroy:
            FOLIO_AVLOG(kLogLevel, kTag, L"HandleEvt_OnMainPanelDestry");
            return S_OK;
        case Evt_OnResetRequestView: RaiseResetRequestView(); return S_OK;
        case Evt_OnUserInfoChange: return HandleEvt_OnUserInfoChange(pData);
        case Evt_OnReportField: return HandleEvt_OnReportField(pData);
        case Evt_OnUserListChanged: return HandleEvt_OnUserListChanged();
        case Evt_ShowMainPanel: return ShowMainPanel();
        default: return S_OK;
    }
}

HRESULT CCFLMain::ChangeStartType(LONG eStartType) {
    CJMComPtr<IConfSession> spSession;
    // The session gets the new type first, because StartSubType does not take it as an argument
    // but reads it back with GetStartType. Without a session, StartSubType still runs with
    // whatever type is current.
    if (GetSession(&spSession)) spSession->ChangeStartType(eStartType, TRUE);
    StartSubType();
    return S_OK;
}

HRESULT CCFLMain::UpdateFrameDropCount(ULONGLONG u64Dropped, ULONGLONG u64Total) {
    // The counts replace the earlier ones and are not added up, so the caller has to pass running
    // totals.
    m_report.m_u64DropFrameCnt = u64Dropped;
    m_report.m_u64TotalFrameCnt = u64Total;
    return S_OK;
}

HRESULT CCFLMain::HandleEvt_OnSessionStateChanged(IJMData* pData) {
    const DWORD dwStateOld = LogicArg::Get(pData, LogicArg::dwArg0, 0);
    const DWORD dwStateNew = LogicArg::Get(pData, LogicArg::dwArg1, 0);
    FOLIO_AVLOG(kLogLevel, kTag, L"HandleEvt_OnSessionStateChanged | dwStateOld=%ld, dwStateNew=%ld", dwStateOld,
                dwStateNew);
    switch (dwStateNew) {
        case 0:
            ReportStateNone();
            UpdateAdapterPanel();
            break;
        // Both states lead to the same start, and a session may pass through both: StartActive
        // announces the begin only the first time.
        case 1:
        case 3:
            ReportStartConnection();
            StartActive();
            break;
        case 5: {
            // Reset comes before start, so that figures from an earlier connection do not run into
            // this one.
            ResetStatistics();
            StartStatistics();
            ReportConnected();
            CJMComPtr<IJMData> spArg = Util::Data::NewData();
            // The same event is raised with 2 when the session ends; listeners tell the two cases
            // apart by this argument.
            LogicArg::Set(spArg, LogicArg::u32SubEvtArg, 1);
            RaiseEvent(Evt_OnRoomConnStateChanged, spArg);
            UpdateAdapterPanel();
            break;
        }
        default: break;
    }
    return S_OK;
}

void CCFLMain::StartActive() {
    FOLIO_AVLOG(kLogLevel, kTag, L"StartActive | m_bStartActive=%ld", m_bStartActive);
    if (m_bStartActive) {
        StartSubType();
        return;
    }
    // Set before StartSubType raises its events, so that a call coming back in from a listener
    // takes the short path above and the begin is announced once. The flag stays set until the
    // session ends.
    m_bStartActive = TRUE;
    StartSubType();
    NotifyConfEvt(Conf::emEvt_ConfHasBegin);
}

void CCFLMain::StartSubType() {
    const DWORD dwStartType = GetStartType();
    const DWORD dwAppType = GetAppType();
    FOLIO_AVLOG(kLogLevel, kTag, L"StartSubType | eStartType=%d, eAppType=%d", dwStartType, dwAppType);
    CJMComPtr<IJMData> spArg = Util::Data::NewData();
    LogicArg::Set(spArg, LogicArg::dwArg0, dwStartType);
    LogicArg::Set(spArg, LogicArg::dwArg1, dwAppType);
    // Types 0 and 1 depend on the app type: type 1 with app type 3 raises Evt_OnStartSubType, type
    // 1 with app type 1 raises Evt_OnCreateSidebar. Types 2 to 9 raise Evt_OnStartSubType whatever
    // the app type. From 10 upwards no event is raised and only the panel is updated.
    if (dwStartType <= 1)
        RaiseEvent(dwAppType == 2 || dwAppType == 3 ? Evt_OnStartSubType : Evt_OnCreateSidebar, spArg);
    else if (dwStartType <= 9)
        RaiseEvent(Evt_OnStartSubType, spArg);
    UpdateAdapterPanel();
}

HRESULT CCFLMain::HandleEvt_OnSessionStarted(IJMData*) {
    // A repeated start event only raises the sub-type again; timer, invitations and video check
    // belong to the first one.
    if (m_bStarted) {
        StartSubType();
        return S_OK;
    }
    m_bStarted = TRUE;
    // Any earlier keep-awake timer is erased first, so that one at most is running.
    JMTimer::EraseTimerCallback(m_spTimerCallback, kTimerKeepAwake);
    JMTimer::SetInterval(kKeepAwakePeriodMs, m_spTimerCallback, kTimerKeepAwake);

    BOOL bNeedInviteUser = FALSE;
    CJMComPtr<IConfSession> spSession;
    if (GetSession(&spSession)) {
        BOOL bRoomRequest = FALSE;
        CJMComPtr<IConfRoomInfo> spRoomInfo;
        // Starts at 1 so that only a 0 actually read from the room information leads to inviting.
        // If any step of the condition fails, nobody is invited.
        DWORD dwAttr3 = 1;
        if (SUCCEEDED(spSession->GetRoomRequestFlag(&bRoomRequest)) && bRoomRequest &&
            SUCCEEDED(spSession->GetRoomInfo(&spRoomInfo)) && spRoomInfo &&
            SUCCEEDED(spRoomInfo->get_Attr3(&dwAttr3)) && dwAttr3 == 0)
            bNeedInviteUser = TRUE;
    }
    FOLIO_AVLOG(kLogLevel, kTag, L"HandleEvt_OnSessionStarted, bNeedInviteUser[%d]", bNeedInviteUser);
    // Inviting ends the handling here, so the video check below is skipped for such a session.
    if (bNeedInviteUser) {
        InviteListedUsers();
        return S_OK;
    }
    // Only start type 1 is checked for video. This catches members whose camera was on before the
    // session started; later changes arrive through HandleEvt_OnUserInfoChange.
    if (GetStartType() != 1) return S_OK;

    CJMComPtr<IAVGRoomLogic> spRoom;
    CJMComPtr<IAVGUserList> spList;
    CAVGUserRecords records;
    if (!GetRoomLogic(&spRoom) || FAILED(spRoom->GetUserList(&spList)) || !records.ReadFromList(spList)) return S_OK;
    FOLIO_AVLOG(kLogLevel, kTag, L"HandleEvt_OnSessionStarted | Check if any user has video | UserInfoSize[%d]",
                static_cast<int>(records.Records().size()));
    if (!AnyMemberHasVideo(records)) return S_OK;
    FOLIO_AVLOG(kLogLevel, kTag, L"HandleEvt_OnSessionStarted | User has video | Change subType to ESTART_VIDEO");
    return ChangeStartType(ESTART_VIDEO);
}

HRESULT CCFLMain::HandleEvt_OnUserInfoChange(IJMData* pData) {
    FOLIO_AVLOG(kLogLevel, kTag, L"HandleEvt_OnUserInfoChange");
    CAVGUserRecords records;
    if (!records.ReadFromEvent(pData)) return E_FAIL;
    // One member with video is enough. The change goes one way: when nobody in the event's list
    // has video, the start type is left as it is.
    if (AnyMemberHasVideo(records)) return ChangeStartType(ESTART_VIDEO);
    return S_OK;
}

HRESULT CCFLMain::HandleEvt_OnSessionEnded(IJMData* pData) {
    if (!m_bStarted) return S_OK;
    // Cleared before any event is raised, so that a second end event, even one caused by the calls
    // below, returns at the top.
    m_bStarted = FALSE;
    FOLIO_AVLOG(kLogLevel, kTag, L"HandleEvt_OnSessionEnded | bStartActive=%ld", m_bStartActive);
    JMTimer::EraseTimerCallback(m_spTimerCallback, kTimerKeepAwake);
    JMTimer::EraseTimerCallback(m_spTimerCallback, kTimerInviteWatch);
    // ES_CONTINUOUS alone withdraws the earlier request to keep system and display on. It comes
    // after the timer is erased, since another tick would renew the request. The state belongs to
    // the calling thread, so this has to run on the thread that ran OnTimer.
    SetThreadExecutionState(ES_CONTINUOUS);
    StopStatistics();
    ReportSessionEnded();
    RaiseResetRequestView();
    CJMComPtr<IJMData> spArg = Util::Data::NewData();
    LogicArg::Set(spArg, LogicArg::u32SubEvtArg, 2);
    RaiseEvent(Evt_OnRoomConnStateChanged, spArg);
    RaiseEvent(Evt_OnCnnClose, pData);
    m_spMainPanelCtrl = nullptr;
    // Cleared before the end is announced, so that a session started in response announces its own
    // begin.
    m_bStartActive = FALSE;
    NotifyConfEvt(Conf::emEvt_ConfHasEnd);
    return S_OK;
}

HRESULT CCFLMain::HandleEvt_OnMainPanelBeCreated() {
    // Emptied first, so that a failed lookup leaves no pointer to the previous panel.
    m_spMainPanelCtrl = nullptr;
    CJMComPtr<IZKFrame> spFrame;
    if (SUCCEEDED(GetMainPanelControl(&spFrame)) && spFrame)
        m_spMainPanelCtrl = com::QueryTo<IJMCFMainWinCtrl>(spFrame.p());
    return S_OK;
}

HRESULT CCFLMain::ShowMainPanel() {
    FOLIO_AVLOG(kLogLevel, kTag, L"CCFLMain::ShowMainPanel");
    CJMComPtr<IJMData> spArg = Util::Data::NewData();
    if (!spArg) return E_FAIL;
    LogicArg::Set(spArg, LogicArg::bArg0, TRUE);
    RaiseEvent(Evt_OnShowMainPanel, spArg);
    return S_OK;
}

void CCFLMain::UpdateAdapterPanel() {
    CJMComPtr<IConfAdapterLogic> spAdapter;
    if (GetAdapterLogic(&spAdapter)) spAdapter->UpdateAVPanel();
}

// Withdraws the requests for both video streams by raising the request event with both flags
// FALSE. It serves the reset event as well as the session's end.
void CCFLMain::RaiseResetRequestView() {
    CJMComPtr<IJMData> spArg = Util::Data::NewData();
    if (spArg) {
        spArg->SetBool("bRequestVideo", FALSE);
        spArg->SetBool("bRequestSubVideo", FALSE);
    }
    RaiseEvent(Evt_OnRequestView, spArg);
}

void CCFLMain::NotifyConfEvt(DWORD dwEvent) {
    const DWORD dwUin = GetUin();
    const DWORD dwSessionType = GetSessionType();
    FOLIO_BROADCAST(IJMConferenceEventExt, OnConfEvt(dwUin, dwSessionType, dwEvent, nullptr, nullptr));
}

HRESULT CCFLMain::OnTimer(DWORD dwTimerId) {
    // The invitation timers get the first look; an id handled there does not reach the switch.
    if (OnInviteTimer(dwTimerId)) return S_OK;
    switch (dwTimerId) {
        case kTimerStatistics: OnTimer_StatisticsTip(); break;
        case kTimerReportSample: OnTimer_DoReport(); break;
        // Because of ES_CONTINUOUS the request outlasts the tick and holds until the session's end
        // withdraws it; each tick renews it.
        case kTimerKeepAwake: SetThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED | ES_DISPLAY_REQUIRED); break;
        case kTimerStatisticsReport: OnTimer_StatisticsReport(); break;
        default: break;
    }
    return S_OK;
}
