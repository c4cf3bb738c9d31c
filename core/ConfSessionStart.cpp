// CConfSession: the call set-up, from no conference to being in the conference.
#include <new>
#include <utility>

#include "base/ConfUtil.h"
#include "base/FolioLog.h"
#include "IAVGSessionExtEvt.h"
#include "IConfService.h"
#include "signalling/MultiAVReport.h"
#include "basalt/BslNet.h"
#include "calyx/AppCs0x01_0x02.h"
#include "calyx/AppCs0x05_0x06.h"
#include "calyx/AppCs0xC1_0xC2.h"
#include "calyx/ChatTip.h"
#include "calyx/ConfAVGLogic.h"
#include "core/ConfSession.h"
#include "base/CoreUtil.h"
#include "DiscFlagMgrLink.h"
#include "core/InterfaceServerList.h"
#include "base/SelfReference.h"
#include "hearth/DataUtil.h"
#include "hearth/JMTimer.h"
#include "hearth/TimeUtil.h"

namespace {

constexpr wchar_t kTag[] = L"Calyx|ConfSession";

// Replies of the command jobs.
constexpr LONG kJobReplyData = -2;
constexpr LONG kJobTimeout = -5;
// Results of the room callbacks.
constexpr LONG kRoomSuccess = 0;
// The value -2 is a timeout here but means "data arrived" for the command jobs, so a result must
// be compared with the constants of its own kind.
constexpr LONG kRoomTimeout = -2;

// Result codes of a failed step.
constexpr LONG kResultTimeout = 1001;
// The code a reply handler starts with; it stays when a step fails without a more precise reason,
// for example when the follow-up request cannot be sent.
constexpr LONG kResultFailed = 10000;
// Used when a failure arrives without the object that would carry its code and message.
constexpr LONG kResultNoData = 10001;

// Step codes.
constexpr LONG kStepAppRequestSent = 100;
// The steps are kept in m_nLastStep, which ShowErrMsg logs. A requested call goes through 100 and
// 200, an accepted one through 300 and 400; both then share 500 and 700.
constexpr LONG kStepAppRequestReplied = 200;
constexpr LONG kStepAppAcceptSent = 300;
constexpr LONG kStepAppAcceptReplied = 400;
constexpr LONG kStepAudioStateAsked = 500;
constexpr LONG kStepAudioStateReplied = 700;

// The requests of the step log (step 3) and how they failed besides a code.
enum ERequestStep : DWORD {
    kRequestApp = 1,
    kRequestNewRoom = 2,
    kRequestAppAccept = 3,
    kRequestEnterRoom = 4,
    kRequestAudioState = 5,
};
// These two texts take the place of a decimal code in the first text of a step report.
constexpr wchar_t kStepNotSent[] = L"111";
constexpr wchar_t kStepWrongState[] = L"222";

// Sub-commands and formats of the error prompt.
constexpr DWORD kSubCmdAppRequest = 2;
// The sub-commands are also keys of the prompt table behind ShowErrMsg, which has entries for 2, 6
// and 14. A value changed here without the table loses its own prompt.
constexpr DWORD kSubCmdAppAccept = 6;
constexpr DWORD kSubCmdNewRoom = 10;
constexpr DWORD kSubCmdEnterRoom = 14;
constexpr DWORD kSubCmdAudioState = 37;
constexpr wchar_t kFmtAppSvrErr[] = L"IDS_FMT_APPSVR_ERR";
constexpr wchar_t kFmtRoomSvrErr[] = L"IDS_FMT_ROOMSVR_ERR";
constexpr wchar_t kIdsErrTimeout[] = L"IDS_ERR_TIMEOUT";

// The phone-conference wait.
constexpr DWORD kPstnCheckMs = 500;
// The limit is compared with a count that starts at 1, because the query made in Start is counted
// as well.
constexpr DWORD kPstnCheckMax = 3;
// Also the value the state variable holds before each query, so a query that succeeds without
// setting it is treated as not ready.
constexpr INT kDiscStateUnknown = -2;
constexpr INT kDiscStateNotReady = -1;
constexpr wchar_t kDiscConfTip[] = L"Conference_DsicConf_Text";

constexpr DWORD kTickMs = 800;

CJMStringW DecimalText(LONG nValue) {
    CJMStringW text;
    text.Format(L"%d", nValue);
    return text;
}

// The room info takes the two 64-bit ids as four 32-bit halves: 0x0000000500000007 is split into
// low part 7 and high part 5.
DWORD LowPart(ULONGLONG u) { return static_cast<DWORD>(u & 0xFFFFFFFFull); }
DWORD HighPart(ULONGLONG u) { return static_cast<DWORD>(u >> 32); }

}  // namespace

// --- Start ---------------------------------------------------------------------------------

HRESULT CConfSession::Start(LONG nStartType, IJMData* pArgs) {
    FOLIO_AVLOG(2, kTag, L"ConfSession[%p], Start, SessionState[%d], IConfRoomInfo[%p], StartType[%d]", this,
                m_dwSessionState, m_spRoomInfo, nStartType);
    // The room info must be set before a start: ApplyStartOptions and the steps after it use it
    // without another check.
    if (!m_spRoomInfo) return E_FAIL;
    // Stored before the options are read, because ApplyStartOptions derives the camera default
    // from it and BeginAppRequestOrAccept chooses between request and accept by it.
    m_dwStartType = static_cast<DWORD>(nStartType);
    ApplyStartOptions(pArgs);
    CreateStartLogics(ConfSessionStartList());

    tagConfSessionID sessionID;
    m_spRoomInfo->get_SessionID(&sessionID);
    // Sessions other than discussions have no phone conference to look up and go straight on with
    // both ids 0.
    if (sessionID.dwType != kSessionDiscuss) return BeginAppRequestOrAccept(0, 0);

    // A discussion may hold a phone conference whose ids go with the request.
    constexpr wchar_t kFunc[] = L"CConfSession::Start";
    FOLIO_AVLOG(2, kTag, L"[%s]|Type = ECONFST_DISCUSS_AV", kFunc);
    m_dwPstnCheckCount = 0;
    INT nDiscState = kDiscStateUnknown;
    // A failed query does not stop the call; it goes on as if there were no phone conference.
    if (FAILED(ConfUtil::Discuss::GetPstnConfDiscConfState(sessionID.dwUin, &nDiscState))) {
        FOLIO_AVLOG(2, kTag, L"[%s]|ConfUin[%I64u],get pstn conf disc confstate failed.", kFunc,
                    static_cast<ULONGLONG>(sessionID.dwUin));
        return BeginAppRequestOrAccept(0, 0);
    }
    // The request is put off and S_OK returned at once. From here OnCheckPstnConfTimer asks again
    // every 500 ms and makes the request itself, so nothing more may be sent on this path.
    if (nDiscState == kDiscStateUnknown || nDiscState == kDiscStateNotReady) {
        m_dwPstnCheckCount = 1;
        JMTimer::SetInterval(kPstnCheckMs, m_spPstnCheckTimer, kPstnCheckTimerId);
        FOLIO_AVLOG(2, kTag, L"[%s]conf disc is not ready,start to check timer,nConfDiscState[%d].", kFunc,
                    nDiscState);
        return S_OK;
    }
    IDiscFlagMgrLink* pDiscFlagMgr = Folio::GetDiscFlagMgrLink();
    if (pDiscFlagMgr == nullptr) {
        FOLIO_AVLOG(2, kTag, L"[%s]pDiscFlagMgr is null.", kFunc);
        return BeginAppRequestOrAccept(0, 0);
    }
    // When the lookup is accepted, the request waits for OnGetConfIdByDiscId, which brings the
    // ids. When it is refused, no answer is expected and the request goes out now without them.
    if (pDiscFlagMgr->GetConfId(sessionID.dwUin, m_spJobSink)) return S_OK;
    return BeginAppRequestOrAccept(0, 0);
}

// Sets the defaults first, lets pArgs override them, then copies the result to the global info.
// The file path and the monitor go to the room info directly, so they are written even when the
// global info is already filled.
void CConfSession::ApplyStartOptions(IJMData* pArgs) {
    BOOL bPeerAutoJoin = FALSE;
    INT nFromType = 0;
    // The camera starts on for type 2 alone, and the caller's wish is read for types 3 to 6 alone.
    // A type 1 start with bEnableCam set to TRUE therefore keeps the camera off, and type 2 keeps
    // it on.
    BOOL bEnableCam = m_dwStartType == 2 ? TRUE : FALSE;
    BOOL bEnableMic = TRUE;
    INT nPPTIndex = 0;
    BOOL bInvited = FALSE;
    CJMComPtr<IJMArray> spInviteUins;
    if (pArgs != nullptr) {
        CJMStringW strFilePath;
        // An absent or empty path is not written, so a path already in the room info stays.
        if (Util::Data::GetJMDataStr(pArgs, "strFilePath", strFilePath) && !strFilePath.IsEmpty()) {
            CJMBSTR bsFilePath(strFilePath.GetString());
            m_spRoomInfo->put_FilePath(bsFilePath.m_str);
        }
        pArgs->GetBool("bPeerAutoJoin", &bPeerAutoJoin);
        pArgs->GetInt("nFromType", &nFromType);
        DWORD hChooseMonitor = 0;
        // Written just when the argument is present; otherwise the 0 of the local variable would
        // replace an earlier choice.
        if (SUCCEEDED(pArgs->GetDWord("hChooseMonitor", &hChooseMonitor))) m_spRoomInfo->put_ChooseMonitor(hChooseMonitor);
        if (m_dwStartType >= 3 && m_dwStartType <= 6) pArgs->GetBool("bEnableCam", &bEnableCam);
        pArgs->GetBool("bEnableMic", &bEnableMic);
        pArgs->GetInt("nPPTIndex", &nPPTIndex);
        pArgs->GetBool("bInvited", &bInvited);
        pArgs->GetArray("arrInviteUins", &spInviteUins);
    }

    tagConfGlobalInfo* pGlobal = nullptr;
    GetGlobalInfo(&pGlobal);
    // The first start that gets here fixes the options. While bFilled is set, a later start leaves
    // them as they are, whatever its arguments say.
    if (pGlobal == nullptr || pGlobal->bFilled) return;
    pGlobal->bFilled = 1;
    pGlobal->bEnableMic = bEnableMic;
    pGlobal->bEnableCam = bEnableCam;
    pGlobal->nPPTIndex = nPPTIndex;
    if (pGlobal->pInviteUins.p() != spInviteUins.p()) pGlobal->pInviteUins = spInviteUins;
    pGlobal->bInvited = bInvited;
    pGlobal->bPeerAutoJoin = bPeerAutoJoin;
    pGlobal->nFromType = nFromType;
}

// --- the phone-conference wait ---------------------------------------------------------------

HRESULT CConfSession::OnCheckPstnConfTimer(DWORD dwTimerId) {
    // Runs the repeated query that Start set up. Each tick either leaves the timer running for
    // another try or removes it and decides who begins the request.
    if (dwTimerId != kPstnCheckTimerId) return S_OK;
    constexpr wchar_t kFunc[] = L"CConfSession::OnCheckPstnConfTimer";
    if (!m_spRoomInfo) {
        FOLIO_AVLOG(2, kTag, L"[%s]|m_pRoomInfo is null.", kFunc);
        // With no room info there is nothing to request, so the timer is removed and the call
        // set-up goes no further from here.
        JMTimer::EraseTimerCallback(m_spPstnCheckTimer, kPstnCheckTimerId);
        return S_OK;
    }
    tagConfSessionID sessionID;
    m_spRoomInfo->get_SessionID(&sessionID);
    if (sessionID.dwType != kSessionDiscuss) {
        FOLIO_AVLOG(2, kTag, L"[%s]|m_pRoomInfo is not ECONFST_DISCUSS_AV.", kFunc);
        // The session may have become another type since Start; the wait then ends without a
        // request.
        JMTimer::EraseTimerCallback(m_spPstnCheckTimer, kPstnCheckTimerId);
        return S_OK;
    }
    const ULONGLONG u64ConfUin = sessionID.dwUin;
    INT nDiscState = kDiscStateUnknown;
    BOOL bNeedBeginRequest = FALSE;
    if (FAILED(ConfUtil::Discuss::GetPstnConfDiscConfState(sessionID.dwUin, &nDiscState))) {
        FOLIO_AVLOG(2, kTag, L"[%s]|dwConfUin[%I64u],get pstn conf disc confstate failed.", kFunc, u64ConfUin);
        bNeedBeginRequest = TRUE;
    } else {
        FOLIO_AVLOG(2, kTag, L"[%s]nConfDiscState[%d].", kFunc, nDiscState);
        if (nDiscState == kDiscStateUnknown || nDiscState == kDiscStateNotReady) {
            // The count is 1 after Start. Ticks one and two find 1 and 2, raise it to 2 and 3 and
            // wait on; tick three finds 3 and gives up, about 1500 ms after the timer was set.
            if (m_dwPstnCheckCount != kPstnCheckMax) {
                ++m_dwPstnCheckCount;
                FOLIO_AVLOG(2, kTag, L"[%s]|nConfDiscState[%d],m_ulCheckPstnConfCnt[%lu].", kFunc, nDiscState,
                            m_dwPstnCheckCount);
                return S_OK;  // asked again on the next tick
            }
            FOLIO_AVLOG(2, kTag, L"[%s]|dwConfUin[%I64u],check pstn cnt is max,result is failed.", kFunc, u64ConfUin);
            // Giving up concerns the phone conference alone: the user gets a tip, and the call is
            // still requested, without conference ids.
            Util::Calyx::WriteBlueTipEx(sessionID.dwUin, sessionID.GetChatType(), LoadPluginString(kDiscConfTip), 2,
                                        5000, L"", GUID_NULL, 1);
            bNeedBeginRequest = TRUE;
        } else if (IDiscFlagMgrLink* pDiscFlagMgr = Folio::GetDiscFlagMgrLink()) {
            // As in Start, an accepted lookup leaves the request to OnGetConfIdByDiscId;
            // requesting here as well would begin the call twice.
            bNeedBeginRequest = pDiscFlagMgr->GetConfId(u64ConfUin, m_spJobSink) ? FALSE : TRUE;
        } else {
            FOLIO_AVLOG(2, kTag, L"[%s]pDiscFlagMgr is null.", kFunc);
            bNeedBeginRequest = TRUE;
        }
    }
    // The waiting case has returned above, so a decision has been made. The timer goes before the
    // request, or the next tick would decide once more.
    JMTimer::EraseTimerCallback(m_spPstnCheckTimer, kPstnCheckTimerId);
    FOLIO_AVLOG(2, kTag, L"[%s]nConfDiscState[%d],bNeedBeginRequest[%d],m_ulCheckPstnConfCnt[%lu].", kFunc, nDiscState,
                bNeedBeginRequest, m_dwPstnCheckCount);
    if (bNeedBeginRequest) BeginAppRequestOrAccept(0, 0);
    return S_OK;
}

HRESULT CConfSession::OnGetConfIdByDiscId(VPCConfJobResult, ULONGLONG uConfUin, ULONGLONG uConfId,
                                          ULONGLONG uPstnAppId) {
    FOLIO_AVLOG(2, kTag, L"[%s]|uConfUin[%I64u],uConfId[%I64u],uPstnAppId[%I64u]", L"CConfSession::OnGetConfIdByDiscId",
                uConfUin, uConfId, uPstnAppId);
    // The job result is not looked at: the ids are passed on as they come, so the call set-up
    // continues after a lookup whatever its outcome.
    BeginAppRequestOrAccept(uConfId, uPstnAppId);
    return S_OK;
}

// --- the requests to the application server ----------------------------------------------------

HRESULT CConfSession::BeginAppRequestOrAccept(ULONGLONG uConfId, ULONGLONG uPstnAppId) {
    FOLIO_AVLOG(2, kTag, L"[%s]|uConfId[%I64u],uPstnAppId[%I64u]", L"CConfSession::BeginAppRequestOrAccept", uConfId,
                uPstnAppId);
    // The common entry of the paths from Start, the timer and the id lookup. The check is repeated
    // because the latter two arrive later, when the room info may be gone.
    if (!m_spRoomInfo) return E_FAIL;
    tagConfSessionID sessionID;
    m_spRoomInfo->get_SessionID(&sessionID);
    if (IDiscFlagMgrLink* pDiscFlagMgr = Folio::GetDiscFlagMgrLink()) pDiscFlagMgr->OnSessionBegin(sessionID.dwUin);

    // Outside state 0 a call is already being set up or running. No second request is sent then;
    // the stored start type is handed to ChangeStartType instead.
    if (m_dwSessionState != 0) return ChangeStartType(static_cast<LONG>(m_dwStartType), FALSE);

    DWORD dwRoomID = 0;
    m_spRoomInfo->get_RoomID(&dwRoomID);
    CJMComPtr<IJMBuffer> spKey = RoomKey();
    DWORD dwAppType = kRoomAppNone;
    m_spRoomInfo->get_AppType(&dwAppType);
    // Kind 1 marks the initiator for the step log. A room without an application gives 1, one with
    // an application but 0 users gives 1 too, and one with 3 users gives 2.
    if (dwAppType == kRoomAppNone) {
        m_dwInitiatorKind = 1;
    } else {
        DWORD dwUserCount = 0;
        m_spRoomInfo->get_UserCount(&dwUserCount);
        m_dwInitiatorKind = dwUserCount == 0 ? 1 : 2;
    }
    // Cleared for the new call; SetSessionState reads the room's type into it when state 5 is
    // reached.
    m_dwAppTypeAtStart = 0;

    // Accepting needs a known room id, its key and start type 0. With room 7 and a key, type 0
    // accepts while type 1 sends a request; if the id or the key is missing, type 0 requests as
    // well.
    if (dwRoomID == 0 || !spKey || m_dwStartType != 0) return AppRequest(uConfId, uPstnAppId, sessionID.dwUin);
    return AppAcceptAndSync(dwRoomID, uConfId, uPstnAppId, spKey);
}

HRESULT CConfSession::AppRequest(ULONGLONG uConfId, ULONGLONG uPstnAppId, DWORD dwUin) {
    // The stored job doubles as the mark of a request under way. S_FALSE tells the caller that
    // nothing new was sent; AppRequest_OnCallback clears the job.
    if (m_pAppRequestJob) return S_FALSE;
    m_nLastStep = kStepAppRequestSent;
    std::unique_ptr<AppCs0x01_0x02::CCsJob> pJob(new (std::nothrow) AppCs0x01_0x02::CCsJob);
    if (!pJob) return E_OUTOFMEMORY;
    pJob->SetConfId(uConfId, uPstnAppId);
    FOLIO_AVLOG(2, kTag, L"ConfSession[%p], AppRequest, 开始向App申请开通多人通话。 Uin[%lu]", this, dwUin);
    // The logic gets a plain pointer and the job stays owned here. If sending fails, or there is
    // no adapter logic, the job is destroyed on return and the session state is unchanged.
    const HRESULT hr = m_spAdapterLogic ? m_spAdapterLogic->RequestRoom(pJob.get(), dwUin, m_spAppRequestReply)
                                        : E_FAIL;
    if (FAILED(hr)) {
        ReportStep(3, kRequestApp, kStepNotSent, L"");
        FOLIO_AVLOG(2, kTag, L"ConfSession[%p], AppRequest, 申请开通多人通话, 发送请求失败", this);
        return E_FAIL;
    }
    // The ids are kept in the room info because AppRequest_OnCallback needs them to create the
    // room and takes them from there, not from the reply.
    if (m_spRoomInfo)
        m_spRoomInfo->put_AttrQuad(LowPart(uConfId), HighPart(uConfId), LowPart(uPstnAppId), HighPart(uPstnAppId));
    // The job is stored before the state changes: handlers of the change may drop the session, so
    // no member may be touched after SetSessionState.
    m_pAppRequestJob = std::move(pJob);
    SetSessionState(1);
    return S_OK;
}

HRESULT CConfSession::AppAccept(DWORD dwRoomID, ULONGLONG uConfId, ULONGLONG uPstnAppId, IJMBuffer* pKey) {
    // The same rule as in AppRequest: one accept at a time, with S_FALSE for a repeated call.
    if (m_pAppAcceptJob) return S_FALSE;
    m_nLastStep = kStepAppAcceptSent;
    std::unique_ptr<AppCs0x05_0x06::CCsJob> pJob(new (std::nothrow) AppCs0x05_0x06::CCsJob);
    if (!pJob) return E_OUTOFMEMORY;
    FOLIO_AVLOG(2, kTag, L"ConfSession[%p], AppAccept, 开始从App接受多人通话。 RoomID[%lu]", this, dwRoomID);
    // Until the send has succeeded nothing of the session but m_nLastStep has changed, so after a
    // failure the accept can be tried again.
    if (FAILED(pJob->RequestRoomSvrPC(dwRoomID, pKey, m_spAppAcceptReply))) {
        ReportStep(3, kRequestAppAccept, kStepNotSent, L"");
        FOLIO_AVLOG(2, kTag, L"ConfSession[%p], AppAccept, 接受多人通话失败，发送请求失败。", this);
        return E_FAIL;
    }
    if (m_spRoomInfo)
        m_spRoomInfo->put_AttrQuad(LowPart(uConfId), HighPart(uConfId), LowPart(uPstnAppId), HighPart(uPstnAppId));
    m_pAppAcceptJob = std::move(pJob);
    // State 3 is what AppAccept_OnCallback expects; in another state it discards the reply.
    SetSessionState(3);
    return S_OK;
}

HRESULT CConfSession::AppAcceptAndSync(DWORD dwRoomID, ULONGLONG uConfId, ULONGLONG uPstnAppId, IJMBuffer* pKey) {
    // A handler of the state change may drop the session.
    const Folio::TWeakRef<CConfSession> spWeakThis = m_weakThis.GetWeakRef();
    // AppAccept changes the state and so runs handlers; this is why the weak reference is taken
    // before the call and not after it.
    const HRESULT hr = AppAccept(dwRoomID, uConfId, uPstnAppId, pKey);
    // Compared with S_OK and not tested with SUCCEEDED, because S_FALSE means an accept is already
    // under way and its join has been dealt with by the earlier call.
    if (hr == S_OK && spWeakThis->IsAlive()) SyncJoinOperation(dwRoomID);
    return hr;
}

void CConfSession::SyncJoinOperation(DWORD dwRoomID) {
    FOLIO_AVLOG(2, kTag, L"SyncJoinOperation dwRoomID %u", dwRoomID);
    // A new join replaces an earlier one still waiting for its reply, so at most one sync job is
    // held.
    m_pSyncJob.reset();
    std::unique_ptr<AppCs0xC1_0xC2::CCsJob> pJob(new (std::nothrow) AppCs0xC1_0xC2::CCsJob);
    if (!pJob) return;
    CJMComPtr<IJMBuffer> spKey = RoomKey();
    constexpr DWORD kOperationJoin = 1;
    // The sync is an extra to the call: a failure to send it is not reported, leaves m_pSyncJob
    // empty and does not stop the set-up.
    if (FAILED(pJob->SyncOperation(kOperationJoin, dwRoomID, spKey, m_spSyncReply))) return;
    m_pSyncJob = std::move(pJob);
}

HRESULT CConfSession::SyncJoin_OnCallback(LONG, DWORD, IJMData*) {
    // The result is ignored; the reply serves to release the job.
    m_pSyncJob.reset();
    return S_OK;
}

// --- the replies of the application server -------------------------------------------------------

HRESULT CConfSession::AppRequest_OnCallback(LONG nResult, DWORD, IJMData* pReply) {
    // Released before any check, so that even a discarded or failed reply leaves AppRequest free
    // to send again.
    m_pAppRequestJob.reset();
    // A reply that comes after the session was closed or moved on finds another state. It is
    // logged as a step with the wrong-state text and must not change the session.
    if (m_dwSessionState != 1) {
        ReportStep(3, kRequestApp, kStepWrongState, L"");
        FOLIO_AVLOG(2, kTag,
                    L"ConfSession[%p], AppRequest_OnCallback, 申请开通多人通话失败，本地session状态不正确。 SessionState[%d]",
                    this, m_dwSessionState);
        return S_FALSE;
    }

    // This code is reported if the reply counts as data but the next step cannot be taken. That
    // path shows the prompt without a step report, unlike the failures handled further down.
    LONG nCode = kResultFailed;
    CJMStringW strErrMsg;
    if (nResult == kJobReplyData && pReply != nullptr && m_spRoomInfo) {
        m_nLastStep = kStepAppRequestReplied;
        CJMComPtr<IJMBuffer> spKey;
        pReply->GetBuffer("bufKey", &spKey);
        // The key goes into the room info first, because SyncJoinOperation fetches it from there
        // through RoomKey once the room exists.
        m_spRoomInfo->put_AttrObject(spKey);
        CJMComPtr<IJMArray> spIPv4Servers;
        pReply->GetArray("arRoomServer", &spIPv4Servers);
        CJMComPtr<IJMArray> spIPv6Servers = IPv6ServersOf(pReply);
        DWORD dwNetType = 0;
        pReply->GetDWord("uint32_interface_net_type", &dwNetType);
        // Both lists are decoded for the session's own use; the undecoded arrays still go to
        // RequestNewRoom below.
        ParseInterfaceServers(spIPv4Servers, spIPv6Servers);
        BYTE cVideoMode = 0;
        pReply->GetByte("cVideoMode", &cVideoMode);
        m_spRoomInfo->put_RoomType(cVideoMode);
        StoreLocation(pReply);

        CJMComPtr<IConfAVGLogic> spAVLogic;
        if (GetAVLogic(&spAVLogic)) {
            DWORD dwRoomUin = 0;
            m_spRoomInfo->get_Uin(&dwRoomUin);
            ULONGLONG uConfId = 0, uPstnAppId = 0;
            m_spRoomInfo->get_AttrQuad(&uConfId, &uPstnAppId);
            FOLIO_AVLOG(2, kTag,
                        L"ConfSession[%p], AppRequest_OnCallback, 开始向接口机申请创建房间。 RoomUin[%lu], "
                        L"uConfId[%I64u],uPstnAppId[%I64u], InterfaceNetType[%d]",
                        this, dwRoomUin, uConfId, uPstnAppId, dwNetType);
            // The flag is TRUE for net type 2 alone; a reply without the field leaves 0 and gives
            // FALSE.
            if (SUCCEEDED(spAVLogic->RequestNewRoom(spKey, spIPv4Servers, spIPv6Servers, dwNetType == 2 ? TRUE : FALSE,
                                                    cVideoMode, uConfId, m_spRoomRequestCallback, 0))) {
                // State 2 is entered once the room request is out, and RoomRequest_OnCallback
                // checks for it. If sending fails, state 1 remains, which lets FailReply below
                // close the session.
                SetSessionState(2);
                return S_OK;
            }
            FOLIO_AVLOG(2, kTag, L"ConfSession[%p], AppRequest_OnCallback, 向接口机申请创建房间, 发送请求失败。", this);
        }
    } else if (nResult != kJobReplyData) {
        // A timeout of the job, -5, becomes 1001, the code for which ShowErrMsg uses the message
        // as the title of its tip.
        if (nResult == kJobTimeout) {
            nCode = kResultTimeout;
            strErrMsg = LoadPluginString(kIdsErrTimeout);
            FOLIO_AVLOG(2, kTag, L"ConfSession[%p], AppRequest_OnCallback, 申请开通多人通话失败，请求超时。", this);
        } else if (pReply == nullptr) {
            nCode = kResultNoData;
            FOLIO_AVLOG(2, kTag, L"ConfSession[%p], AppRequest_OnCallback, 申请开通多人通话失败，Server未知错误。", this);
        } else {
            // Preset with 10000, which stands unless the reply supplies its own code.
            INT nRetCode = kResultFailed;
            pReply->GetInt("nRetCode", &nRetCode);
            nCode = nRetCode;
            Util::Data::GetJMDataStr(pReply, "strRetMsg", strErrMsg);
            FOLIO_AVLOG(2, kTag,
                        L"ConfSession[%p], AppRequest_OnCallback, 申请开通多人通话失败，Server返回错误码[%ld], strErrMsg[%s]",
                        this, nCode, strErrMsg);
        }
        ReportStep(3, kRequestApp, DecimalText(nCode), L"");
    }
    // Every failure of this handler in state 1 ends here. Passing 1 twice means that the session
    // is closed if it is still in state 1 after the prompt.
    return FailReply(nCode, kFmtAppSvrErr, kSubCmdAppRequest, strErrMsg, 1, 1);
}

HRESULT CConfSession::AppAccept_OnCallback(LONG nResult, DWORD dwKey, IJMData* pReply) {
    FOLIO_AVLOG(2, kTag,
                L"ConfSession[%p], AppAccept_OnCallback, 接受多人通话回包。 nResult[%d], dwKey[%lu], SessionState[%d]",
                this, nResult, dwKey, m_dwSessionState);
    m_pAppAcceptJob.reset();
    // As for the request, a late reply is discarded, here unless the state is 3.
    if (m_dwSessionState != 3) {
        ReportStep(3, kRequestAppAccept, kStepWrongState, L"");
        return S_FALSE;
    }

    LONG nCode = kResultFailed;
    CJMStringW strErrMsg;
    if (nResult == kJobReplyData && pReply != nullptr && m_spRoomInfo) {
        m_nLastStep = kStepAppAcceptReplied;
        CJMComPtr<IJMBuffer> spKey;
        pReply->GetBuffer("bufKey", &spKey);
        // The key of the reply replaces the one the accept was sent with; EnterRoom gets the new
        // one too.
        m_spRoomInfo->put_AttrObject(spKey);
        CJMComPtr<IJMArray> spIPv4Servers;
        pReply->GetArray("arRoomServer", &spIPv4Servers);
        StoreLocation(pReply);
        DWORD dwRoomID = 0, dwVideoMode = 0, dwRoomUin = 0;
        m_spRoomInfo->get_RoomID(&dwRoomID);
        // The room exists already, so its id and video mode come from the room info, whereas the
        // request path takes the mode from the reply and learns the id later.
        m_spRoomInfo->get_RoomType(&dwVideoMode);
        ULONGLONG uConfId = 0, uPstnAppId = 0;
        m_spRoomInfo->get_AttrQuad(&uConfId, &uPstnAppId);
        m_spRoomInfo->get_Uin(&dwRoomUin);
        CJMComPtr<IJMArray> spIPv6Servers = IPv6ServersOf(pReply);
        DWORD dwNetType = 0;
        pReply->GetDWord("uint32_interface_net_type", &dwNetType);
        ParseInterfaceServers(spIPv4Servers, spIPv6Servers);
        FOLIO_AVLOG(2, kTag,
                    L"ConfSession[%p], AppAccept_OnCallback, 开始从接口机获取房间。 RoomID[%lu], uConfId[%I64u], "
                    L"VideoMode[%d], RoomUin[%lu], InterfaceNetType[%d]",
                    this, dwRoomID, uConfId, dwVideoMode, dwRoomUin, dwNetType);
        CJMComPtr<IConfAVGLogic> spAVLogic;
        if (GetAVLogic(&spAVLogic) &&
            SUCCEEDED(spAVLogic->EnterRoom(dwRoomID, uConfId, spKey, spIPv4Servers, spIPv6Servers,
                                           dwNetType == 2 ? TRUE : FALSE, dwVideoMode, m_spRoomAcceptCallback, 0))) {
            // State 4 makes RoomAccept_OnCallback accept the answer; the created room uses state 2
            // in the same role.
            SetSessionState(4);
            return S_OK;
        }
        FOLIO_AVLOG(2, kTag, L"ConfSession[%p], AppAccept_OnCallback, 从接口机获取房间, 发送请求失败", this);
    } else if (nResult != kJobReplyData) {
        if (nResult == kJobTimeout) {
            nCode = kResultTimeout;
            strErrMsg = LoadPluginString(kIdsErrTimeout);
        } else if (pReply == nullptr) {
            nCode = kResultNoData;
        } else {
            INT nRetCode = kResultFailed;
            pReply->GetInt("nRetCode", &nRetCode);
            nCode = nRetCode;
            Util::Data::GetJMDataStr(pReply, "strRetMsg", strErrMsg);
        }
        ReportStep(3, kRequestAppAccept, DecimalText(nCode), L"");
    }
    // After a failed send the state is still 3, so FailReply can close the session.
    return FailReply(nCode, kFmtAppSvrErr, kSubCmdAppAccept, strErrMsg, 3, 3);
}

// --- the replies of the rooms --------------------------------------------------------------------

HRESULT CConfSession::RoomRequest_OnCallback(LONG nResult, const tagAVGRoomErrInfo* pErr,
                                             const tagAVGRoomRequestInfo* pRoom) {
    // A zeroed record stands in for a missing one, so that the log line can read its fields when
    // pRoom is null.
    const tagAVGRoomRequestInfo room = pRoom != nullptr ? *pRoom : tagAVGRoomRequestInfo{};
    FOLIO_AVLOG(2, kTag,
                L"ConfSession[%p], RoomRequest_OnCallback, 向接口机申请创建房间回包, EAVGCALLBACK_RESULT[%d], RoomID[%lu], "
                L"bCreater[%d], dwTime[%lu], cMicOff[%d], SessionState[%d]",
                this, nResult, room.RoomID, room.bCreater, room.dwTime, room.cMicOff, m_dwSessionState);
    // The state stays 2 through this callback and the switch to audio that follows; it changes
    // next in ChangeToAudioState_OnCallback or when the session closes.
    if (m_dwSessionState != 2) {
        ReportStep(3, kRequestNewRoom, kStepWrongState, L"");
        return S_FALSE;
    }

    LONG nCode = kResultFailed;
    CJMStringW strErrMsg;
    // A success without its room record is taken as a failure without a precise code.
    if (nResult == kRoomSuccess && m_spRoomInfo && pRoom != nullptr) {
        m_spRoomInfo->put_RoomID(room.RoomID);
        m_spRoomInfo->put_CreateTime(room.dwTime);
        m_spRoomInfo->put_Attr3(room.dwAttr3);
        m_bRoomRequestCreator = room.bCreater != 0 ? TRUE : FALSE;
        // The join is synced here because the room id is known from now on. On the accept path
        // AppAcceptAndSync has done this earlier, with an id it already had.
        SyncJoinOperation(room.RoomID);
        CJMComPtr<IAVGUserMgr> spUserMgr;
        GetAVUserMgrOfSession(this, &spUserMgr);
        CopyRoomMode(spUserMgr);
        FOLIO_AVLOG(2, kTag, L"ConfSession[%p], RoomRequest_OnCallback, 开始向接口机申请切换到语音态。", this);
        // TRUE means that the request is out and its callback continues the set-up. FALSE falls
        // through to FailReply with code 10000.
        if (ChangeToAudioState(spUserMgr)) return S_OK;
        FOLIO_AVLOG(2, kTag, L"ConfSession[%p], RoomRequest_OnCallback, 申请切换到语音态, 发送请求失败。", this);
    } else if (nResult != kRoomSuccess) {
        if (nResult == kRoomTimeout) {
            nCode = kResultTimeout;
            strErrMsg = LoadPluginString(kIdsErrTimeout);
            FOLIO_AVLOG(2, kTag, L"ConfSession[%p], RoomRequest_OnCallback, 向接口机申请创建房间失败，请求超时。", this);
        } else if (pErr == nullptr) {
            nCode = kResultNoData;
            FOLIO_AVLOG(2, kTag, L"ConfSession[%p], RoomRequest_OnCallback, 向接口机申请创建房间失败，server未知错误。",
                        this);
        } else {
            // The server's own code and text are taken over unchanged, so ShowErrMsg can show them
            // in the generic tip.
            nCode = pErr->emErrCode;
            strErrMsg = pErr->strErrMsg;
            FOLIO_AVLOG(2, kTag,
                        L"ConfSession[%p], RoomRequest_OnCallback, 向接口机申请创建房间失败，emErrCode[%d], strErrMsg[%s]",
                        this, nCode, strErrMsg);
        }
        ReportStep(3, kRequestNewRoom, DecimalText(nCode), L"");
    }
    return FailReply(nCode, kFmtRoomSvrErr, kSubCmdNewRoom, strErrMsg, 2, 2);
}

HRESULT CConfSession::RoomAccept_OnCallback(LONG nResult, const tagAVGRoomErrInfo* pErr, DWORD RoomID, DWORD,
                                            DWORD dwTime, BYTE MicOff) {
    FOLIO_AVLOG(2, kTag,
                L"ConfSession[%p], RoomAccept_OnCallback, 从接口机获取房间失回包, EAVGCALLBACK_RESULT[%d], RoomID[%lu], "
                L"dwTime[%lu], MicOff[%d], SessionState[%d]",
                this, nResult, RoomID, dwTime, MicOff, m_dwSessionState);
    // State 4 is set by AppAccept_OnCallback; an answer in another state is logged and dropped.
    if (m_dwSessionState != 4) {
        ReportStep(3, kRequestEnterRoom, kStepWrongState, L"");
        return S_FALSE;
    }

    LONG nCode = kResultFailed;
    CJMStringW strErrMsg;
    if (nResult == kRoomSuccess && m_spRoomInfo) {
        // The id and time are stored before the event, so handlers of kEvtRoomEntered find them in
        // the room info.
        m_spRoomInfo->put_RoomID(RoomID);
        m_spRoomInfo->put_CreateTime(dwTime);
        // A handler of the event may drop the session.
        const Folio::TWeakRef<CConfSession> spWeakThis = m_weakThis.GetWeakRef();
        CJMComPtr<IJMData> spEmpty = Util::Data::NewData();
        FireEvent(kEvtRoomEntered, spEmpty);
        // If a handler dropped the session, this object is gone: return at once, without reaching
        // FailReply or any member.
        if (!spWeakThis->IsAlive()) return E_FAIL;
        CJMComPtr<IAVGUserMgr> spUserMgr;
        GetAVUserMgrOfSession(this, &spUserMgr);
        CopyRoomMode(spUserMgr);
        FOLIO_AVLOG(2, kTag, L"ConfSession[%p], RoomAccept_OnCallback, 开始向接口机申请切换到语音态", this);
        if (ChangeToAudioState(spUserMgr)) return S_OK;
        FOLIO_AVLOG(2, kTag, L"ConfSession[%p], RoomAccept_OnCallback, 申请切换到语音态, 发送请求失败", this);
    } else if (nResult != kRoomSuccess) {
        if (nResult == kRoomTimeout) {
            nCode = kResultTimeout;
            strErrMsg = LoadPluginString(kIdsErrTimeout);
        } else if (pErr == nullptr) {
            nCode = kResultNoData;
        } else {
            nCode = pErr->emErrCode;
            strErrMsg = pErr->strErrMsg;
        }
        ReportStep(3, kRequestEnterRoom, DecimalText(nCode), L"");
    }
    // Closes the session if it is still in state 4, the state this step waits in.
    return FailReply(nCode, kFmtRoomSvrErr, kSubCmdEnterRoom, strErrMsg, 4, 4);
}

BOOL CConfSession::ChangeToAudioState(IAVGUserMgr* pUserMgr) {
    // Marked before the attempt, so a failure to send is logged as step 500 too.
    m_nLastStep = kStepAudioStateAsked;
    return pUserMgr != nullptr && pUserMgr->ChangeAVState(AVGState_Audio, m_spChangeAVStateCallback) ? TRUE : FALSE;
}

HRESULT CConfSession::ChangeToAudioState_OnCallback(LONG nResult, const tagAVGChangeStateErrInfo* pErr, LONG ChangeReq,
                                                    LONG ChangeRes, LONG AVStateType) {
    FOLIO_AVLOG(2, kTag,
                L"ConfSession[%p], ChangeToAudioState_OnCallback, 申请切换到语音态回包, EAVGCALLBACK_RESULT[%d], "
                L"ChangeReq[%d], ChangeRes[%d], AVStateType[%d], SessionState[%d]",
                this, nResult, ChangeReq, ChangeRes, AVStateType, m_dwSessionState);
    // Both ways into the room end here: a created room arrives in state 2, an entered one in state
    // 4.
    if (m_dwSessionState != 2 && m_dwSessionState != 4) {
        ReportStep(3, kRequestAudioState, kStepWrongState, L"");
        return S_FALSE;
    }

    LONG nCode = kResultFailed;
    CJMStringW strErrMsg;
    // Success alone is not enough; the change must also have given AVGState_AudioOn. Success with
    // another ChangeRes enters neither branch and fails with 10000, without a step report.
    if (nResult == kRoomSuccess && ChangeRes == AVGState_AudioOn) {
        m_nLastStep = kStepAudioStateReplied;
        CJMComPtr<IUnknown> spLogic;
        CJMComPtr<IConfStateLogic> spStateLogic;
        // A missing state logic counts as a failure of the step: the code then reaches FailReply
        // with 10000 although the room has switched.
        if (SUCCEEDED(GetLogic(com::IidOf<IConfStateLogic>(), &spLogic)) && spLogic)
            spStateLogic = com::QueryTo<IConfStateLogic>(spLogic.p());
        if (spStateLogic) {
            // The state logic and the handlers of the state change may drop the session.
            const Folio::TWeakRef<CConfSession> spWeakThis = m_weakThis.GetWeakRef();
            // The state logic enters audio before the session turns to 5. Each of the two calls
            // may end the session, hence a check after each.
            spStateLogic->EnterAudioState();
            if (!spWeakThis->IsAlive()) return E_FAIL;
            SetSessionState(5);
            if (!spWeakThis->IsAlive()) return E_FAIL;
            // Must follow the change to 5, because ReportStep sets the multi-party flag in that
            // state alone.
            ReportStep(4, 0, L"", L"");
            return S_OK;
        }
    } else if (nResult != kRoomSuccess) {
        if (nResult == kRoomTimeout) {
            nCode = kResultTimeout;
            strErrMsg = LoadPluginString(kIdsErrTimeout);
            FOLIO_AVLOG(2, kTag, L"ConfSession[%p], ChangeToAudioState_OnCallback, 申请切换到语音态失败，请求超时。",
                        this);
        } else if (pErr == nullptr) {
            nCode = kResultNoData;
            FOLIO_AVLOG(2, kTag, L"ConfSession[%p], ChangeToAudioState_OnCallback, 申请切换到语音态失败，server未知错误。",
                        this);
        } else {
            nCode = pErr->nErrCode;
            strErrMsg = pErr->strErrMsg;
            FOLIO_AVLOG(2, kTag,
                        L"ConfSession[%p], ChangeToAudioState_OnCallback, 申请切换到语音态失败，nErrCode[%d], "
                        L"strErrMsg[%s]",
                        this, nCode, strErrMsg);
        }
        ReportStep(3, kRequestAudioState, DecimalText(nCode), L"");
    }
    // Two states are passed because the call may be waiting in 2 or in 4, depending on how the
    // room was reached.
    return FailReply(nCode, kFmtRoomSvrErr, kSubCmdAudioState, strErrMsg, 2, 4);
}

// --- the common failure path ---------------------------------------------------------------

HRESULT CConfSession::FailReply(LONG nCode, LPCWSTR pszFmtId, DWORD dwSubCmd, const CJMStringW& strErrMsg,
                                DWORD dwState1, DWORD dwState2) {
    // Common end of the failed replies: keeps the code, shows the prompt, then closes the session
    // through the service. The two states are those in which the failed step may have been
    // waiting.
    m_nLastResult = nCode;
    {
        // Showing the message may run the loop, and whoever holds the session may drop it.
        Folio::CSelfReference selfRef(static_cast<IConfSession*>(this));
        ShowErrMsg(pszFmtId, dwSubCmd, nCode, strErrMsg);
        // When the holders let go during the prompt, this reference was the last and the object is
        // gone, so no member may be read afterwards.
        if (selfRef.ReleaseWasLast()) return E_FAIL;
    }
    // The prompt may have let other events run. If a failure in state 2 finds state 0 afterwards,
    // the session has already been closed and is not closed a second time.
    if (m_dwSessionState != dwState1 && m_dwSessionState != dwState2) return S_OK;
    tagConfSessionID sessionID;
    if (m_spRoomInfo) m_spRoomInfo->get_SessionID(&sessionID);
    CJMComPtr<IConfService> spService;
    if (QueryConfService(spService) && spService) spService->CloseSession(sessionID, nCode, 0);
    return S_OK;
}

// --- the states ----------------------------------------------------------------------------

HRESULT CConfSession::SetSessionState(LONG nState) {
    const DWORD dwOld = m_dwSessionState;
    const DWORD dwNew = static_cast<DWORD>(nState);
    // Setting the current state again has no effect: no watch call, no event and no restarted
    // timer.
    if (dwNew == dwOld) return S_OK;
    // Stored before anyone is told, so a handler that asks for the state gets the new one.
    m_dwSessionState = dwNew;
    // The watch comes before the event, so CConfSessionMap's count already fits when a handler
    // asks whether a session runs.
    if (m_pStateWatch != nullptr) m_pStateWatch->OnSessionStateChanged(dwOld, dwNew);

    // Every handler below may drop the session: nothing of it is touched once it is gone.
    const Folio::TWeakRef<CConfSession> spWeakThis = m_weakThis.GetWeakRef();
    {
        CJMComPtr<IJMData> spArgs = Util::Data::NewData();
        if (spArgs) {
            spArgs->SetDWord("dwArg0", dwOld);
            spArgs->SetDWord("dwArg1", dwNew);
            tagConfGlobalInfo* pGlobal = nullptr;
            GetGlobalInfo(&pGlobal);
            // The extra argument is present just for a close with bCloseStatus1 set; handlers must
            // expect it to be missing.
            if (pGlobal != nullptr && pGlobal->bCloseStatus1) spArgs->SetInt("nArg0", 1);
        }
        FireEvent(kEvtStateChanged, spArgs);
    }
    if (!spWeakThis->IsAlive()) return S_OK;

    if (dwNew == 0) {
        // Dropping the key makes RoomKey return null, so the next begin sends a request and does
        // not accept with an old key.
        if (m_spRoomInfo) m_spRoomInfo->put_AttrObject(nullptr);
        CJMComPtr<IConfService> spService;
        if (QueryConfService(spService) && spService) spService->CheckMutexAndPrompt(FALSE, tagConfSessionID(), 0);
        if (!spWeakThis->IsAlive()) return S_OK;
        // The tick timer is set on the way into state 5, so a session that ends from an earlier
        // state has none to remove.
        if (dwOld == 5) JMTimer::EraseTimerCallback(m_spTickTimer, kTickTimerId);
        return S_OK;
    }
    if (dwNew != 5) return S_OK;

    // Remembered for IsStepAudio, which uses it to classify a call of start type 0.
    if (m_spRoomInfo) m_spRoomInfo->get_AppType(&m_dwAppTypeAtStart);
    // The clock and the start event belong to a call set up through a room, from state 2 or 4.
    // Reaching 5 from elsewhere leaves the start time and timer as they are.
    if (dwOld != 2 && dwOld != 4) return S_OK;
    // The base of the durations OnTimer sends, so it is taken before the timer is set.
    m_dwStartTime = static_cast<DWORD>(Util::Time::GetRegulatedTime());
    {
        CJMComPtr<IJMData> spArgs = NewShareArgs();
        FireEvent(kEvtShareArgs, spArgs);
    }
    if (!spWeakThis->IsAlive()) return S_OK;
    JMTimer::SetInterval(kTickMs, m_spTickTimer, kTickTimerId);

    tagConfSessionID sessionID;
    if (m_spRoomInfo) m_spRoomInfo->get_SessionID(&sessionID);
    CJMComPtr<IJMData> spEvtInfo = Util::Data::NewData();
    if (spEvtInfo) {
        spEvtInfo->SetDWord("dwUin", sessionID.dwUin);
        spEvtInfo->SetInt("nType", static_cast<INT>(sessionID.dwType));
    }
    // The last act of the change: the receivers may drop the session, and nothing of it is used
    // afterwards.
    FOLIO_BROADCAST(IAVGSessionExtEvt, OnSessionEvt(SessionExtEvt::SEE_SessionStart, spEvtInfo));
    return S_OK;
}

HRESULT CConfSession::OnTimer(DWORD) {
    // A tick that still arrives after the call has left state 5 sends no event.
    if (m_dwSessionState != 5) return S_OK;
    // The event carries the time since the start, in the unit of GetRegulatedTime: a start at 1000
    // and a present time of 1065 give 65.
    CJMComPtr<IJMData> spArgs = Util::Data::NewData();
    if (spArgs)
        spArgs->SetDWord("dwArg0", static_cast<DWORD>(Util::Time::GetRegulatedTime()) - m_dwStartTime);
    FireEvent(kEvtTick, spArgs);
    return S_OK;
}

// --- the interface servers -------------------------------------------------------------------

BOOL CConfSession::ParseInterfaceServers(IJMArray* arRoomServer, IJMArray* rpt_interface_addr) {
    // The caller gets TRUE whatever the lists contain; the decoded servers are kept in
    // m_interfaceServers.
    m_interfaceServers.Decode(arRoomServer, rpt_interface_addr);
    return TRUE;
}

// --- small pieces ----------------------------------------------------------------------------

CJMComPtr<IJMBuffer> CConfSession::RoomKey() const {
    // Null stands for no room info, no stored object or an object that is not a buffer.
    // BeginAppRequestOrAccept takes each of these as a room it cannot accept.
    if (!m_spRoomInfo) return nullptr;
    CJMComPtr<IUnknown> spObject;
    m_spRoomInfo->get_AttrObject(&spObject);
    return spObject ? com::QueryTo<IJMBuffer>(spObject.p()) : nullptr;
}

void CConfSession::StoreLocation(IJMData* pReply) {
    tagConfGlobalInfo* pGlobal = nullptr;
    GetGlobalInfo(&pGlobal);
    if (pGlobal == nullptr || pReply == nullptr) return;
    // Pairs each key of the reply with the member it fills, so a further location field needs one
    // more row and no other change.
    const std::pair<LPCSTR, CJMComPtr<IJMBuffer> tagConfGlobalInfo::*> kFields[] = {
        {"bytes_isp", &tagConfGlobalInfo::pIsp},
        {"bytes_country", &tagConfGlobalInfo::pCountry},
        {"bytes_province", &tagConfGlobalInfo::pProvince},
        {"bytes_city", &tagConfGlobalInfo::pCity},
    };
    for (const auto& [pszKey, pField] : kFields) {
        // A new pointer for each key: one that the reply lacks clears its field, so no part of an
        // earlier location stays beside the new one.
        CJMComPtr<IJMBuffer> spBuffer;
        pReply->GetBuffer(pszKey, &spBuffer);
        (pGlobal->*pField) = nullptr;
        (pGlobal->*pField) = spBuffer;
    }
}

CJMComPtr<IJMArray> CConfSession::IPv6ServersOf(IJMData* pReply) const {
    CJMComPtr<IJMArray> spServers;
    // The IPv6 list is read when the machine has an IPv6 or dual stack. With IPv4 alone the result
    // is null even if the reply has such servers.
    const INT nStack = bslnet_getipstack();
    if (pReply != nullptr && (nStack == BSL_IPSTACK_IPV6 || nStack == BSL_IPSTACK_DUAL))
        pReply->GetArray("rpt_interface_addr", &spServers);
    return spServers;
}

void CConfSession::CopyRoomMode(IAVGUserMgr* pUserMgr) {
    if (pUserMgr == nullptr || !m_spRoomInfo) return;
    tagAVGRoomDesc desc;
    pUserMgr->GetRoomDesc(&desc);
    // Modes 1 to 4 are kept and others stored as 0: 4 stays 4, 5 becomes 0.
    m_spRoomInfo->put_Attr1(desc.dwMode >= 1 && desc.dwMode <= 4 ? desc.dwMode : 0);
}

// --- the step log ----------------------------------------------------------------------------

BOOL CConfSession::IsStepInitiator() const { return m_dwInitiatorKind == 1 ? TRUE : FALSE; }

// Start types 1, 7 and 8 are audio by themselves. Type 0 joins an existing call, so the answer
// comes from the room's application; the remaining types count as not audio.
BOOL CConfSession::IsStepAudio() const {
    switch (m_dwStartType) {
        case 1:
        case 7:
        case 8: return TRUE;
        case 0: {
            DWORD dwAppType = m_dwAppTypeAtStart;
            // If no application type was remembered, as may be the case before state 5, the room
            // info is asked for the present one.
            if (dwAppType == kRoomAppNone && m_spRoomInfo) m_spRoomInfo->get_AppType(&dwAppType);
            return dwAppType == kRoomAppAudio ? TRUE : FALSE;
        }
        default: return FALSE;
    }
}

void CConfSession::ReportStep(int nStep, DWORD dwValue, const CJMStringW& strText1, const CJMStringW& strText2) {
    // The room info supplies the chat kind and the account, so a step without it goes unreported.
    if (!m_spRoomInfo) return;
    tagConfSessionID sessionID;
    m_spRoomInfo->get_SessionID(&sessionID);
    int nChatKind = 0;
    if (sessionID.dwType == kSessionDiscuss) nChatKind = kMultiAVChatDiscuss;
    if (sessionID.dwType == kSessionGroup) nChatKind = kMultiAVChatGroup;
    if (nChatKind == 0) return;  // buddy calls have their own log
    const BOOL bInitiator = IsStepInitiator();
    const BOOL bAudio = IsStepAudio();
    MultiAVReport::ReportStep(bInitiator, nStep, bAudio, nChatKind, dwValue, strText1.GetString(),
                              strText2.GetString());
    // In state 5 the report also sets the session flag, with the same audio and initiator values
    // as were logged. Earlier steps leave the flag alone, since the call may still fail.
    if (m_dwSessionState == 5)
        SetMultiAVSessionFlag(bAudio, sessionID.dwUin, nChatKind == kMultiAVChatDiscuss ? TRUE : FALSE, bInitiator);
}
