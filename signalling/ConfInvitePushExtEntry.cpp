// The invitation push entry: the object, the intake of an invitation and its completion, the
// automatic refusal and the delayed step report.
#include "signalling/ConfInvitePushExtEntry.h"

#include <utility>

#include "ConfStartType.h"
#include "IConfChoresMgr.h"
#include "IConfMsgRouteMgr.h"
#include "IConfRoomInfo.h"
#include "IConfService.h"
#include "IConfSession.h"
#include "IJMDiscussEventExt.h"
#include "base/ConfHelpers.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "calyx/AVCommEventExt.h"
#include "hearth/DataUtil.h"
#include "hearth/StringTable.h"
#include "hearth/TimeUtil.h"
#include "keelson/DiscussMgr.h"
#include "keelson/GroupCode.h"
#include "signalling/ConfParam.h"
#include "signalling/GetConfRoomID.h"
#include "signalling/InviteRouteBag.h"
#include "signalling/MultiAVReport.h"
#include "tiller/ChatMsgSender.h"
#include "tiller/ChatSession.h"
#include "tiller/MsgPack.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|ConfInvitePushExtEntry";

// Authentication types of a push.
constexpr DWORD kAuthGroup = 1;
constexpr DWORD kAuthDiscuss = 2;
constexpr DWORD kAuthBuddy = 3;

// Media kinds of an invitation and the auto-refuse switch of each.
constexpr BYTE kMediaAudio = 1;
constexpr BYTE kMediaVideo = 2;
constexpr BYTE kMediaShare = 3;
constexpr DWORD kRefuseAudio = 5;
constexpr DWORD kRefuseVideo = 6;
constexpr DWORD kRefuseShare = 7;

// The host's announcement of a discussion it did not know.
constexpr DWORD kEventCreateDiscuss = 101;   // EVENT_CREATE_DISCUSS
constexpr DWORD kTypeDiscOutGroup = 1;       // TYPE_DISC_OUTGROUP

// The host's success of an asynchronous answer.
constexpr LONG kHostSuccess = -2;

// The step of a discussion or group invitation that the timer reports.
constexpr int kStepPushArrived = MultiAVStep_PushArrived;

DWORD Low32(ULONGLONG u64) { return static_cast<DWORD>(u64 & 0xFFFFFFFFu); }

// The chat's account number of a push, by its authentication type.
DWORD AccountOfPush(DWORD dwAuthType, IJMData* pData) {
    switch (dwAuthType) {
        case kAuthBuddy: {
            ULONGLONG u64Uin = 0;
            pData->GetUInt64("u64Uin", &u64Uin);
            return Low32(u64Uin);
        }
        case kAuthDiscuss: {
            DWORD dwDiscUin = 0;
            pData->GetDWord("dwDiscUin", &dwDiscUin);
            return dwDiscUin;
        }
        case kAuthGroup: {
            DWORD dwGroupCode = 0;
            pData->GetDWord("dwGroupUin", &dwGroupCode);
            return Util::Group::GetUinByCode(dwGroupCode);
        }
        default: return 0;
    }
}

// Byte 4 of "bufReserve" when the buffer holds it and it is not 0; audio otherwise.
BYTE MediaKindOf(const InviteRoute::CInviteReserve& reserve) {
    const BYTE byKind = reserve.At(InviteRoute::kReserveStartTypeByte, 0);
    return byKind != 0 ? byKind : kMediaAudio;
}

BOOL IsRefusedByUser(BYTE byMediaKind) {
    switch (byMediaKind) {
        case kMediaShare: return QueryAutoRefuseSetting(kRefuseShare) != 0 ? TRUE : FALSE;
        case kMediaAudio: return QueryAutoRefuseSetting(kRefuseAudio) != 0 ? TRUE : FALSE;
        case kMediaVideo: return QueryAutoRefuseSetting(kRefuseVideo) != 0 ? TRUE : FALSE;
        default: return FALSE;
    }
}

}  // namespace

CConfInvitePushExtEntry::CConfInvitePushExtEntry() {
    m_spInvitePush->BindOnRecvData(&CConfInvitePushExtEntry::InvitePush_OnRecvData);
    m_spRoomDestroyPush->BindOnRecvData(&CConfInvitePushExtEntry::RoomDestroyPush_OnRecvData);
    m_spTermOptSyncPush->BindOnRecvData(&CConfInvitePushExtEntry::TermOptSyncPush_OnRecvData);
    m_spDiscussSink->BindOnCallback(&CConfInvitePushExtEntry::UpdateDiscInfo_OnCallback);
    m_spAppInfoCallback->BindOnCallback(&CConfInvitePushExtEntry::FetchDiscAppInfo_OnCallback);
    m_spRouteSink->BindOnCtrlClick(&CConfInvitePushExtEntry::OnCtrlClick);
    m_spSyncCallback->BindOnCallback(&CConfInvitePushExtEntry::OnSyncJoinOperationResult);
    m_spMobileCallback->BindOnCallback(&CConfInvitePushExtEntry::GetMobileOrbInfo_OnCallback);
    m_spJobSink->BindOnGetConfRoomID(&CConfInvitePushExtEntry::OnGetConfRoomID);
    m_spTimer->BindOnTimer(&CConfInvitePushExtEntry::OnInviteStepTimer);

    CJMComPtr<IConfMsgRouteMgr> spRouteMgr;
    if (GetConfMsgRouteMgr(spRouteMgr) && spRouteMgr) spRouteMgr->SetMsgRouteSink(m_spRouteSink);
}

CConfInvitePushExtEntry::~CConfInvitePushExtEntry() {
    m_pSyncJob.reset();
    // The routing keeps the button sink: from now on it answers E_UNEXPECTED.
    m_spInvitePush.Teardown();
    m_spRoomDestroyPush.Teardown();
    m_spTermOptSyncPush.Teardown();
    m_spDiscussSink.Teardown();
    m_spAppInfoCallback.Teardown();
    m_spRouteSink.Teardown();
    m_spSyncCallback.Teardown();
    m_spMobileCallback.Teardown();
    m_spJobSink.Teardown();
    m_spTimer.Teardown([](auto* pCallback) { JMTimer::EraseTimerCallback(pCallback); });
    m_jobsAppInfo.RemoveAll();
}

HRESULT CConfInvitePushExtEntry::GetExtension(REFIID point, REFGUID, IJMData*, IUnknown** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (point == com::IidOf<IAVGInvitePushExt>())
        *out = static_cast<IAVGInvitePushExt*>(m_spInvitePush.p());
    else if (point == com::IidOf<IAVGRoomDestroyPushExt>())
        *out = static_cast<IAVGRoomDestroyPushExt*>(m_spRoomDestroyPush.p());
    else if (point == com::IidOf<IAVGTermOptSyncPushExt>())
        *out = static_cast<IAVGTermOptSyncPushExt*>(m_spTermOptSyncPush.p());
    if (*out == nullptr) return E_NOINTERFACE;
    (*out)->AddRef();
    return S_OK;
}

// --- intake --------------------------------------------------------------------------------

HRESULT CConfInvitePushExtEntry::InvitePush_OnRecvData(DWORD dwVideoMode, DWORD dwAuthType, IJMData* pData) {
    if (pData == nullptr) return E_INVALIDARG;
    const DWORD dwUin = AccountOfPush(dwAuthType, pData);
    const BYTE byMediaKind = MediaKindOf(InviteRoute::CInviteReserve(pData));

    if (IsRefusedByUser(byMediaKind)) {
        RefuseInvite(MakeConfSessionIDFromRoom(dwUin, dwVideoMode, dwAuthType), pData);
        return S_FALSE;
    }

    FOLIO_AVLOG(2, kTag, L"收到房间邀请信令0x8D | dwVideoMode=%d, dwAuthType=%lu, dwUin=%lu", dwVideoMode, dwAuthType,
                dwUin);
    const tagConfSessionID csid = MakeConfSessionIDFromRoom(dwUin, dwVideoMode, dwAuthType);
    if (HasRunningSession(csid)) {
        FOLIO_AVLOG(2, kTag, L"本地该会话已经存在，忽略该邀请信令。");
        return S_FALSE;
    }
    if (m_mapPendingInvite.count(csid) != 0) {
        FOLIO_AVLOG(2, kTag, L"该邀请信令已经正在处理？不应该啊！忽略该信令。");
        return S_OK;
    }
    m_mapPendingInvite[csid] = pData;

    if (csid.dwType == kSessionDiscuss || csid.dwType == kSessionGroup) {
        m_setStepReport.insert(csid);
        if (m_setStepReport.size() == 1) JMTimer::SetInterval(kStepReportPeriodMs, m_spTimer, kStepReportTimer);
    }

    switch (csid.dwType) {
        case kSessionBuddy: {
            const HRESULT hr = QueryDiscRoomID(csid, pData);
            // Nothing would ever complete it: the chat's later invitations would count as repeats.
            if (FAILED(hr)) m_mapPendingInvite.erase(csid);
            return hr;
        }
        case kSessionDiscuss:
            if (SUCCEEDED(UpdateDiscInfo(dwUin))) return S_OK;
            FOLIO_AVLOG(2, kTag, L"InvitePush_OnRecvData | *** UpdateDiscInfo() failed, dwDiscUin=%lu", dwUin);
            break;
        case kSessionGroup: {
            DWORD dwTime = 0;
            pData->GetDWord("dwTime", &dwTime);
            // Sent before this login: dropped without a word to the user.
            if (Util::Time::GetLoginServerTime() > dwTime) {
                m_mapPendingInvite.erase(csid);
                return S_OK;
            }
            break;
        }
        default:
            m_mapPendingInvite.erase(csid);
            return E_FAIL;
    }
    m_mapPendingInvite.erase(csid);
    SaveInviteRoomData(csid, pData, nullptr);
    return HandleInvite(csid, pData);
}

BOOL CConfInvitePushExtEntry::HasRunningSession(const tagConfSessionID& csid) {
    CJMComPtr<IConfService> spService;
    if (!QueryConfService(spService) || !spService) return FALSE;
    CJMComPtr<IConfSession> spSession;
    if (FAILED(spService->GetSession(csid.dwUin, static_cast<LONG>(csid.dwType), &spSession)) || !spSession)
        return FALSE;
    DWORD dwState = 0;
    if (FAILED(spSession->GetSessionState(&dwState))) return FALSE;
    return dwState != 0 ? TRUE : FALSE;
}

CJMComPtr<IJMData> CConfInvitePushExtEntry::TakePending(const tagConfSessionID& csid) {
    auto it = m_mapPendingInvite.find(csid);
    if (it == m_mapPendingInvite.end()) return nullptr;
    CJMComPtr<IJMData> spData = std::move(it->second);
    m_mapPendingInvite.erase(it);
    return spData;
}

// --- automatic refusal ---------------------------------------------------------------------

void CConfInvitePushExtEntry::RefuseInvite(const tagConfSessionID& csid, IJMData* pData) {
    if (csid.dwType != kSessionBuddy) return;
    // The room number and key that the refusal's sync sends on.
    SaveInviteRoomData(csid, pData, nullptr);
    // As "ignore" on the tip, but the user pressed nothing: no click report.
    if (csid.dwUin != 0) IgnoreInvite(csid.dwUin, kChatBuddy);
    SendAutoRefuseMsg(csid.dwUin, kChatBuddy, 0, JMLoadString(L"KO_AutoRefuseFolio", L"platform"), 0);
}

void CConfInvitePushExtEntry::SendAutoRefuseMsg(DWORD dwUin, int nChatType, DWORD dwFlag, const CJMStringW& strText,
                                                DWORD) {
    if (strText.IsEmpty()) return;
    CJMComPtr<IJMMsgPack> spPack;
    CJMComPtr<IJMData> spFont = Util::Data::NewData();
    if (FAILED(Util::Msg::CreateMsgPack(&spPack)) || !spPack || !spFont) return;
    ConfUtil::FillMsgTextFormat(spPack, strText, FALSE);
    ConfUtil::FillUserChatFont(spFont);
    spPack->SetFontData(spFont);
    CJMComPtr<IJMChatMsgSender> spSender;
    if (!Util::Core::GetService(com::IidOf<IJMChatMsgSender>(), spSender.ppv()) || !spSender) return;
    spSender->SendChatMsg(dwUin, nChatType, dwFlag, spPack, 0);
}

// --- discussion completion -------------------------------------------------------------------

HRESULT CConfInvitePushExtEntry::UpdateDiscInfo(DWORD dwDiscUin) {
    FOLIO_AVLOG(2, kTag, L"UpdateDiscInfo | dwDiscUin=%lu", dwDiscUin);
    CJMComPtr<IDiscussMgr> spDiscussMgr;
    if (!GetDiscussMgr(spDiscussMgr) || !spDiscussMgr) return E_FAIL;
    CJMComPtr<IDiscussMgrEx> spDiscussMgrEx = com::QueryTo<IDiscussMgrEx>(spDiscussMgr.p());
    if (!spDiscussMgrEx) return E_FAIL;
    BOOL bCreated = FALSE;
    if (FAILED(spDiscussMgrEx->AddDiscuss(dwDiscUin, 0, 1, &bCreated, m_spDiscussSink))) return E_FAIL;
    if (bCreated) {
        m_setCreatedDisc.insert(dwDiscUin);
        return S_OK;
    }
    CJMComPtr<IJMDiscuss> spDiscuss;
    if (FAILED(spDiscussMgr->GetDiscuss(dwDiscUin, &spDiscuss)) || !spDiscuss) return E_FAIL;
    return SUCCEEDED(spDiscuss->Refresh(m_spDiscussSink)) ? S_OK : E_FAIL;
}

HRESULT CConfInvitePushExtEntry::UpdateDiscInfo_OnCallback(LONG nResult, DWORD dwDiscUin, IJMData*) {
    FOLIO_AVLOG(3, kTag, L"UpdateDiscInfo_OnCallback | nResult=%ld, dwDiscUin=%lu", nResult, dwDiscUin);
    const bool bCreatedHere = m_setCreatedDisc.erase(dwDiscUin) != 0;
    const tagConfSessionID csid(dwDiscUin, kSessionDiscuss);
    auto it = m_mapPendingInvite.find(csid);
    if (it == m_mapPendingInvite.end()) return S_OK;
    const CJMComPtr<IJMData> spData = it->second;
    if (nResult == kHostSuccess && bCreatedHere)
        FOLIO_BROADCAST(IJMDiscussEventExt, OnDiscussEvent(kEventCreateDiscuss, 0, dwDiscUin, kTypeDiscOutGroup, 0));
    if (FAILED(QueryDiscRoomID(csid, spData))) {
        FOLIO_AVLOG(2, kTag, L"UpdateDiscInfo_OnCallback | *** QueryRoomID() Failed");
        m_mapPendingInvite.erase(csid);
        return E_FAIL;
    }
    return S_OK;
}

// --- room identifier -------------------------------------------------------------------------

HRESULT CConfInvitePushExtEntry::QueryDiscRoomID(const tagConfSessionID& csid, IJMData* pData) {
    if (pData == nullptr) return E_INVALIDARG;
    if (m_mapRoomIdQuery.count(csid) != 0) return E_FAIL;
    DWORD dwVideoMode = 0, dwRoomID = 0;
    pData->GetDWord("dwVideoMode", &dwVideoMode);
    pData->GetDWord("dwRoomID", &dwRoomID);
    FOLIO_AVLOG(2, kTag, L"QueryDiscRoomID | dwUin=%lu eType=%lu", csid.dwUin, csid.dwType);
    // Parked first: without a UI loop the answer comes inside Get.
    m_mapRoomIdQuery[csid] = dwRoomID;
    CGetConfRoomID::Get(NextConfTaskId(), csid.dwType, dwVideoMode, static_cast<ULONGLONG>(csid.dwUin), m_spJobSink);
    return S_OK;
}

HRESULT CConfInvitePushExtEntry::OnGetConfRoomID(VPCConfJobResult, ULONGLONG u64Uin, DWORD dwSessionType,
                                                 DWORD dwNewRoomID) {
    const tagConfSessionID csid(Low32(u64Uin), dwSessionType);
    m_mapRoomIdQuery.erase(csid);
    auto it = m_mapPendingInvite.find(csid);
    if (it == m_mapPendingInvite.end()) {
        // The chat has no room any more: the record forgets the old one.
        CJMComPtr<IConfService> spService;
        CJMComPtr<IConfRoomInfo> spRoom;
        if (dwNewRoomID == 0 && GetConfService(spService) && spService &&
            SUCCEEDED(spService->GetRoomInfo(csid.dwUin, static_cast<LONG>(csid.dwType), &spRoom, nullptr)) && spRoom) {
            spRoom->put_RoomID(0);
            spRoom->put_AttrObject(nullptr);
        }
        return S_OK;
    }
    const CJMComPtr<IJMData> spData = it->second;
    if (dwNewRoomID == 0) {
        m_mapPendingInvite.erase(it);
        return E_FAIL;
    }
    DWORD dwOldRoomID = 0;
    spData->GetDWord("dwRoomID", &dwOldRoomID);
    if (dwOldRoomID != dwNewRoomID) {
        FOLIO_AVLOG(2, kTag, L"OnGetConfRoomID, Room ID NOT matched! dwOldRoomID[%lu], dwNewRoomID[%lu]", dwOldRoomID,
                    dwNewRoomID);
        m_mapPendingInvite.erase(it);
        return S_OK;
    }
    SaveInviteRoomData(csid, spData, nullptr);

    const int nChatType = csid.GetChatType();
    if (csid.dwType == kSessionDiscuss || csid.dwType == kSessionGroup) {
        if (NeedFetchAppInfo(csid.dwUin, nChatType, spData) != 0) {
            if (SUCCEEDED(FetchAppInfo(csid.dwUin, nChatType))) return S_OK;
            FOLIO_AVLOG(2, kTag, L"QueryDiscRoomID_OnCallback | *** FetchAppInfo() FAILED!");
        }
        m_mapPendingInvite.erase(csid);
        return HandleInvite(csid, spData);
    }
    if (csid.dwType == kSessionBuddy) {
        const InviteRoute::CInviteReserve reserve(spData);
        const bool bAutoJoin = reserve.Size() > InviteRoute::kReserveAutoJoinByte &&
                               InviteRoute::IsAutoJoinReason(reserve.At(InviteRoute::kReserveAutoJoinByte, 0));
        m_mapPendingInvite.erase(csid);
        const HRESULT hr = HandleInvite(csid, spData);
        if (!bAutoJoin) ShowBuddySidebarInvitePanel(csid.dwUin);
        return hr;
    }
    return S_OK;
}

// --- application information -----------------------------------------------------------------

DWORD CConfInvitePushExtEntry::NeedFetchAppInfo(DWORD dwUin, int nChatType, IJMData*) {
    const tagConfSessionID csid = MakeConfSessionID(dwUin, nChatType);
    CJMComPtr<IConfService> spService;
    CJMComPtr<IConfRoomInfo> spRoom;
    if (!QueryConfService(spService) || !spService ||
        FAILED(spService->FindRoomInfo(csid.dwUin, static_cast<LONG>(csid.dwType), &spRoom)) || !spRoom)
        return 1;
    DWORD dwNeed = 1;
    spRoom->get_Attr2(&dwNeed);
    return dwNeed;
}

HRESULT CConfInvitePushExtEntry::FetchAppInfo(DWORD dwUin, int nChatType) {
    FOLIO_AVLOG(2, kTag, L"FetchAppInfo | dwUin=%lu nChatType=%d", dwUin, nChatType);
    const tagConfSessionID csid = MakeConfSessionID(dwUin, nChatType);
    if (m_jobsAppInfo.FindJob(csid) != nullptr) return E_FAIL;
    auto pJob = std::make_unique<AppCs0x360::CCsJob>();
    if (FAILED(pJob->FetchAppInfo(dwUin, nChatType, m_spAppInfoCallback, nullptr))) return E_FAIL;
    m_jobsAppInfo.AddJob(csid, std::move(pJob));
    return S_OK;
}

HRESULT CConfInvitePushExtEntry::FetchDiscAppInfo_OnCallback(LONG nResult, DWORD dwKey, IJMData* pReply) {
    if (pReply == nullptr) return E_INVALIDARG;
    DWORD dwUin = 0;
    INT nChatType = -1;
    pReply->GetDWord("dwUin", &dwUin);
    pReply->GetInt("nChatType", &nChatType);
    const tagConfSessionID csid = MakeConfSessionID(dwUin, nChatType);
    // The job goes inside its own answer: the channel holds nothing of it by now.
    m_jobsAppInfo.RemoveJob(csid);
    FOLIO_AVLOG(3, kTag, L"FetchDiscAppInfo_OnCallback | nResult=%ld, dwKey=%lu, dwUin=%lu, nChatType=%d", nResult,
                dwKey, dwUin, nChatType);
    const CJMComPtr<IJMData> spData = TakePending(csid);
    if (!spData) return S_OK;
    if (!ConfUtil::IsChatTargetExist(dwUin, nChatType)) {
        FOLIO_AVLOG(2, kTag, L"FetchDiscAppInfo_OnCallback | *** , dwUin=%lu, nChatType=%d 不存在，忽略该邀请信令。", dwUin,
                    nChatType);
        return E_FAIL;
    }
    if (nResult == kHostSuccess) SaveInviteRoomData(csid, spData, pReply);
    HandleInvite(csid, spData);
    return S_OK;
}

// --- room data and hand-over -------------------------------------------------------------------

BOOL CConfInvitePushExtEntry::SaveInviteRoomData(const tagConfSessionID& csid, IJMData* pInvite, IJMData* pAppInfo) {
    if (pInvite == nullptr) return FALSE;
    CJMComPtr<IConfService> spService;
    CJMComPtr<IConfRoomInfo> spRoom;
    if (!GetConfService(spService) || !spService ||
        FAILED(spService->GetRoomInfo(csid.dwUin, static_cast<LONG>(csid.dwType), &spRoom, nullptr)) || !spRoom)
        return FALSE;
    DWORD dwRoomID = 0, dwVideoMode = 0;
    CJMComPtr<IJMBuffer> spKey;
    pInvite->GetDWord("dwRoomID", &dwRoomID);
    if (FAILED(pInvite->GetBuffer("bufKey", &spKey))) spKey = nullptr;
    pInvite->GetDWord("dwVideoMode", &dwVideoMode);
    spRoom->put_RoomID(dwRoomID);
    spRoom->put_AttrObject(spKey);
    spRoom->put_RoomType(dwVideoMode);
    CJMComPtr<IJMArray> spInfos;
    DWORD dwCount = 0;
    if (pAppInfo != nullptr && SUCCEEDED(pAppInfo->GetArray("arAppInfo", &spInfos)) && spInfos &&
        SUCCEEDED(spInfos->GetCount(&dwCount))) {
        for (DWORD i = 0; i < dwCount; ++i) {
            CJMComPtr<IJMData> spInfo;
            if (SUCCEEDED(spInfos->GetData(i, &spInfo)) && spInfo) spRoom->SaveAppInfo(spInfo);
        }
    }
    return TRUE;
}

HRESULT CConfInvitePushExtEntry::HandleInvite(const tagConfSessionID& csid, IJMData* pData) {
    if (pData == nullptr) return E_INVALIDARG;
    const InviteRoute::CInviteReserve reserve(pData);
    BOOL bNeedAutoJoin = FALSE;
    if (reserve.Size() > InviteRoute::kReserveAutoJoinByte) {
        const BYTE byReason = reserve.At(InviteRoute::kReserveAutoJoinByte, 0);
        const BYTE bySubType = reserve.At(InviteRoute::kReserveStartTypeByte, 0);
        bNeedAutoJoin = InviteRoute::IsAutoJoinReason(byReason) ? TRUE : FALSE;
        FOLIO_AVLOG(2, kTag, L"HandleInvite csid[%u %d], StartReason[%d], subType[%d]， bNeedAutoJoin[%d]", csid.dwUin,
                    csid.dwType, byReason, bySubType, bNeedAutoJoin);
    }
    if (bNeedAutoJoin) {
        // The inviter is turning the one-to-one call into this conference.
        ULONGLONG u64Inviter = 0;
        pData->GetUInt64("u64Uin", &u64Inviter);
        const DWORD dwInviter = Low32(u64Inviter);
        CJMComPtr<IJMData> spStart = Util::Data::NewData();
        DWORD ulNewStartType = ESTART_JOIN;
        if (!spStart || !FindTransFromSession(dwInviter, &ulNewStartType, spStart)) {
            FOLIO_AVLOG(2, kTag, L"HandleInvite u64InviteFromUin[%lu], Cannot find previous ended session!", dwInviter);
        } else {
            FOLIO_AVLOG(2, kTag, L"HandleInvite u64InviteFromUin[%lu], Found previous ended session.", dwInviter);
            WORD wAuthType = 0;
            pData->GetWord("wAuthType", &wAuthType);
            const int nChatType = AVGNetwork::API::AuthTypeToChatType(wAuthType);
            if (!Util::ChatSession::IsChatSessionOpen(csid.dwUin, nChatType)) {
                FOLIO_AVLOG(2, kTag, L"HandleInvite | bNeedAutoJoin = TRUE. OpenChatSession.");
                Util::ChatSession::OpenChatSession(csid.dwUin, nChatType, nullptr);
            }
            StartSession(csid, TRUE, dwInviter, ulNewStartType, spStart);
        }
    }
    CJMComPtr<IConfMsgRouteMgr> spRouteMgr;
    if (!GetConfMsgRouteMgr(spRouteMgr) || !spRouteMgr) return E_FAIL;
    return spRouteMgr->StartMsgRoute(csid.dwUin, csid.GetChatType(), pData);
}

BOOL CConfInvitePushExtEntry::FindTransFromSession(DWORD dwInviter, DWORD* pulNewStartType, IJMData* pOut) {
    if (pulNewStartType == nullptr || pOut == nullptr) return FALSE;
    BOOL bHasSession = FALSE;
    FOLIO_BROADCAST(IJMAVCommEventExt, OnBuddyForceCloseSession(dwInviter, &bHasSession, 0));

    tagLastConfStatus status;
    CJMComPtr<IConfChoresMgr> spChores;
    if (GetConfChoresMgr(spChores) && spChores &&
        FAILED(spChores->GetLastConfStatus(dwInviter, kChatBuddy, &status, TRUE)))
        return FALSE;

    const CJMStringW strFilePath(status.FilePath());
    DWORD ulNewStartType = ESTART_AUDIO;
    if (status.valid == 0) {
        ulNewStartType = ESTART_JOIN;
    } else if (status.bScreenShare) {
        ulNewStartType = ESTART_SCREEN_SHARE;
    } else if (status.bFolio && !strFilePath.IsEmpty()) {
        ulNewStartType = ESTART_DOC_SHARE;
        pOut->SetString("strFilePath", strFilePath);
    } else if (status.bVideo) {
        ulNewStartType = ESTART_VIDEO;
    } else if (status.bAudioMainPanel) {
        ulNewStartType = ESTART_AUDIO_MAINPANEL;
    }
    pOut->SetBool("bEnableMic", status.bAudio);
    pOut->SetBool("bEnableCam", status.bVideo);
    pOut->SetInt("nPPTIndex", status.nPPTIndex);
    pOut->SetDWord("hChooseMonitor", status.hChooseMonitor);
    *pulNewStartType = ulNewStartType;
    FOLIO_AVLOG(2, kTag,
                L"FindTransFromSession -- bAudio[%d], bVideo[%d], bFolio[%d][%s][%d], bScreenShare[%d], dwSaveTime[%u], "
                L"ulNewStartType[%u]",
                status.bAudio, status.bVideo, status.bFolio, strFilePath.GetString(), status.nPPTIndex,
                status.bScreenShare, status.dwSaveTime, ulNewStartType);
    return TRUE;
}

// --- delayed step report -----------------------------------------------------------------------

HRESULT CConfInvitePushExtEntry::OnInviteStepTimer(DWORD dwTimerId) {
    if (dwTimerId != kStepReportTimer) return S_OK;
    if (!m_setStepReport.empty()) {
        const tagConfSessionID csid = *m_setStepReport.begin();
        const int nKind = csid.dwType == kSessionGroup ? kMultiAVChatGroup
                          : csid.dwType == kSessionDiscuss ? kMultiAVChatDiscuss
                                                           : 0;
        CJMComPtr<IConfService> spService;
        CJMComPtr<IConfRoomInfo> spRoom;
        if (nKind != 0 && QueryConfService(spService) && spService &&
            SUCCEEDED(spService->FindRoomInfo(csid.dwUin, static_cast<LONG>(csid.dwType), &spRoom)) && spRoom) {
            DWORD dwAppType = 0;
            spRoom->get_AppType(&dwAppType);
            if (dwAppType == 0)
                FOLIO_AVLOG(2, kTag, L"上报的时候没有拿到音视频的类型，漏报");
            else
                MultiAVReport::ReportStep(FALSE, kStepPushArrived, dwAppType == 1 ? TRUE : FALSE, nKind, 0, nullptr,
                                          nullptr);
        }
        m_setStepReport.erase(csid);
    }
    if (m_setStepReport.empty()) JMTimer::EraseTimerCallback(m_spTimer);
    return S_OK;
}
