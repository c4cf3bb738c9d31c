// CConfService: ending a group conference for everybody, the embedded-channel commands of a
// buddy call, the tip of a buddy's destroyed room and inviting users into a running room.
#include <utility>

#include "ConfGlobalInfo.h"
#include "base/ConfUtil.h"
#include "base/FolioLog.h"
#include "IConfAdapterLogic.h"
#include "IConfRelationAdapterMgr.h"
#include "base/InviteInfo.h"
#include "core/ConfService.h"
#include "base/CoreUtil.h"
#include "hearth/DataUtil.h"
#include "hearth/TimeUtil.h"
#include "keelson/ContactUtil.h"
#include "keelson/CsProtoSender.h"
#include "keelson/DataReport.h"
#include "keelson/GroupCode.h"
#include "tiller/MsgTip.h"
#include "vovido/MessageBox.h"
#include "zk/ZKElement.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|ConfService";
constexpr LPCWSTR kTagSession = L"CConfSession";

// The end-for-everybody command.
constexpr WORD kCmdKickout = 0x430;
constexpr LPCWSTR kKickoutTypeName = L"carvelo.im.cs.cmd0x430.ReqBody";
constexpr DWORD kReportKickout = 0x800AC6B;
constexpr DWORD kReportChannel = 3;
constexpr DWORD kSubCmd = 1;
constexpr DWORD kBussType = 10;
constexpr DWORD kAuthType = 1;
constexpr DWORD kTerminalType = 5;
constexpr DWORD kDeleteType = 1;
constexpr DWORD kInternalHeadType = 1;
constexpr LPCWSTR kKickoutFailText = L"结束当前通话失败";
constexpr LPCWSTR kKickoutFailCaption = L"提示";

// Embedded-channel commands.
constexpr WORD kEmbedAccept = 1;
constexpr WORD kEmbedRefuse = 2;
constexpr WORD kEmbedCancel = 3;

// The room-destroyed tip.
constexpr DWORD kSwitchNoRoomTips = 7;
constexpr DWORD kTipInterval = 30;  // seconds
constexpr int kTipIcon = 2;
constexpr LPCWSTR kIdBuddyEndConf = L"Conference_Tips_Buddy_EndConf";

// The group's account from the "uint32_auth_key" of a sent command's "msg_opr_head".
DWORD GroupUinOfSentBag(IJMData* pSent) {
    if (pSent == nullptr) return 0;
    CJMComPtr<IJMData> spHead;
    DWORD dwCode = 0;
    if (FAILED(pSent->GetData("msg_opr_head", &spHead)) || !spHead) return 0;
    spHead->GetDWord("uint32_auth_key", &dwCode);
    return Util::Group::GetGroupUinByCode(dwCode);
}

}  // namespace

// --- end for everybody -----------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE CConfService::KickoutEverybody(tagConfSessionID csid, DWORD dwRoomNum) {
    if (m_bKickoutInFlight) {
        FOLIO_AVLOG(2, kTag, L"[%p]KickoutEverybody, dwUin[%lu], eType[%d], dwUin[%d]. Last request is processing. Ignore.",
                    this, csid.dwUin, csid.dwType, dwRoomNum);
        return S_OK;
    }
    m_bKickoutInFlight = TRUE;
    FOLIO_AVLOG(2, kTag, L"[%p]KickoutEverybody, dwUin[%lu], eType[%d], dwUin[%d]", this, csid.dwUin, csid.dwType,
                dwRoomNum);
    Util::DataReport2::DataReport(kReportKickout, 0, 0, nullptr, nullptr, kReportChannel);

    // Every way out that sends nothing clears the mark: no reply would ever clear it.
    auto notSent = [this]() {
        m_bKickoutInFlight = FALSE;
        return E_FAIL;
    };

    CJMComPtr<IJMData> spCmd, spOprHead, spReqBody;
    const BOOL bCmd = CreateCoreData(spCmd);
    const BOOL bHead = CreateCoreData(spOprHead);
    const BOOL bBody = CreateCoreData(spReqBody);
    if (!bCmd || !bHead || !bBody) FOLIO_AVLOG(3, kTag, L"KickoutEverybody create obj Failed");
    if (!spCmd || !spOprHead || !spReqBody) {
        FOLIO_AVLOG(3, kTag, L"KickoutEverybody Parameter Error.");
        return notSent();
    }

    DWORD dwAuthKey = Util::Group::GetGroupCodeByUin(csid.dwUin);
    if (dwAuthKey == 0) {
        FOLIO_LOG(2, kTagSession, L"KickoutEverybody, no group code for dwUin[%lu], the account is used", csid.dwUin);
        dwAuthKey = csid.dwUin;
    }

    CJMStringW strVersion;
    strVersion.Format(L"%lu", GetClientVersionNumber());
    spCmd->SetWord("wCsCmdNo:", kCmdKickout);
    spOprHead->SetDWord("uint32_sub_cmd", kSubCmd);
    spOprHead->SetDWord("uint32_buss_type", kBussType);
    spOprHead->SetDWord("uint32_auth_type", kAuthType);
    spOprHead->SetDWord("uint32_auth_key", dwAuthKey);
    spOprHead->SetUInt64("uint64_uin", Util::Contact::GetSelfUin());
    spOprHead->SetDWord("uint32_terminal_type", kTerminalType);
    spOprHead->SetString("str_client_version", strVersion.GetString());
    spCmd->SetData("msg_opr_head", spOprHead);
    spReqBody->SetDWord("uint32_room_num", dwRoomNum);
    spReqBody->SetDWord("uint32_delete_type", kDeleteType);
    spCmd->SetData("msg_req_0x1", spReqBody);

    CJMComPtr<IJMData> spInternalHead, spCsHead;
    if (FAILED(spCmd->NewData("msg_internal_head", &spInternalHead)) || !spInternalHead) return notSent();
    spInternalHead->SetDWord("uint32_head_type", kInternalHeadType);
    if (FAILED(spInternalHead->NewData("msg_cs_head", &spCsHead)) || !spCsHead) return notSent();
    spCsHead->SetDWord("uint32_subcmd", kSubCmd);
    spCsHead->SetDWord("uint32_command", kCmdKickout);

    CJMComPtr<ICsProtoSender> spSender;
    if (!GetCsProtoSender(spSender) || !spSender) {
        FOLIO_AVLOG(3, kTag, L"KickoutEverybody, no command sender");
        return notSent();
    }
    // The reply or the time-out ends the request; a send that failed gets neither.
    if (FAILED(spSender->Send(spCmd, kKickoutTypeName, m_spNetSendSink))) {
        FOLIO_AVLOG(3, kTag, L"KickoutEverybody, the command was not sent");
        m_bKickoutInFlight = FALSE;
    }
    return S_OK;
}

HRESULT CConfService::OnRecvReply(IJMData* pReply, IJMData* pSent) {
    m_bKickoutInFlight = FALSE;
    if (pReply == nullptr || pSent == nullptr) {
        FOLIO_LOG(2, kTagSession, L"CConfSession | OnRecvReply | 0x430 ReplyData or SendData is NULL!");
        return E_FAIL;
    }
    const DWORD dwGroupUin = GroupUinOfSentBag(pSent);
    CJMComPtr<IJMData> spBody;
    if (FAILED(pReply->GetData("msg_rsp_0x1", &spBody)) || !spBody) {
        FOLIO_LOG(2, kTagSession, L"CConfService | OnRecvReply | 0x430 ReplyData body is Empty!");
        ShowKickoutFailBox(dwGroupUin);
        return S_OK;
    }
    DWORD dwResult = 0;
    spBody->GetDWord("uint32_result", &dwResult);
    if (dwResult != 0) {
        CJMStringW strErrMsg;
        Util::Data::GetJMDataStr(spBody, "str_err_msg", strErrMsg);
        FOLIO_LOG(2, kTagSession, L"CConfService | OnRecvReply | 0x430 dwResult = %lu, errMsg = %s", dwResult,
                  strErrMsg.GetString());
        ShowKickoutFailBox(dwGroupUin);
        return S_OK;
    }
    FOLIO_LOG(2, kTagSession, L"CConfService | OnRecvReply | 0x430 Success");
    return S_OK;
}

HRESULT CConfService::OnTimeOut(IJMData* pSent) {
    FOLIO_LOG(2, kTagSession, L"CConfService | OnTimeOut | 0x430 request time out!");
    m_bKickoutInFlight = FALSE;
    ShowKickoutFailBox(GroupUinOfSentBag(pSent));
    return S_OK;
}

void CConfService::ShowKickoutFailBox(DWORD dwGroupUin) {
    CJMComPtr<IUnknown> spParent;
    for (const auto& [csid, spSession] : m_mapSession) {
        if (csid.dwUin != dwGroupUin || csid.GetChatType() != kChatGroup || !spSession) continue;
        DWORD dwState = 0;
        spSession->GetSessionState(&dwState);
        if (dwState == 0) continue;
        spSession->GetControl(&spParent);
        break;
    }
    if (!spParent) {
        CJMComPtr<IZKWin> spWin;
        if (SUCCEEDED(ConfUtil::GetChatFrameWin(dwGroupUin, kChatGroup, &spWin)) && spWin) spParent = spWin.p();
    }
    Util::Misc::MessageBoxW(spParent, kKickoutFailText, kKickoutFailCaption, MB_OK);
}

// --- embedded-channel commands ---------------------------------------------------------------

HRESULT STDMETHODCALLTYPE CConfService::SendEmbedCmd(WORD wEmbedCmdType, tagConfSessionID csid, IJMData* pData) {
    CJMComPtr<IConfRoomInfo> spRoomInfo;
    DWORD dwRoomID = 0;
    CJMComPtr<IJMBuffer> spKey;
    if (SUCCEEDED(FindRoomInfo(csid.dwUin, static_cast<LONG>(csid.dwType), &spRoomInfo)) && spRoomInfo) {
        spRoomInfo->get_RoomID(&dwRoomID);
        CJMComPtr<IUnknown> spKeyObject;
        if (SUCCEEDED(spRoomInfo->get_AttrObject(&spKeyObject)) && spKeyObject)
            spKey = com::QueryTo<IJMBuffer>(spKeyObject.p());
    }
    FOLIO_AVLOG(2, kTag, L"SendEmbedCmd, wEmbedCmdType[%lu], dwUin[%lu], eType[%lu], dwRoomID[%lu]",
                static_cast<DWORD>(wEmbedCmdType), csid.dwUin, csid.dwType, dwRoomID);

    auto spJob = std::make_unique<AppCs0x97_0x98::CCsJob>();
    DWORD dwKey = 0;
    HRESULT hr = E_FAIL;
    switch (wEmbedCmdType) {
        case kEmbedAccept:
            hr = spJob->AcceptInviteC2C(csid.dwUin, dwRoomID, spKey, m_spCallbackKey, &dwKey);
            break;
        case kEmbedRefuse:
            hr = spJob->RefuseInviteC2C(csid.dwUin, dwRoomID, spKey, m_spCallbackKey, &dwKey);
            break;
        case kEmbedCancel: {
            if (pData == nullptr) return E_INVALIDARG;
            WORD wCancelType = 0;
            pData->GetWord("wCancelType", &wCancelType);
            hr = spJob->CancelInviteC2C(csid.dwUin, wCancelType, dwRoomID, spKey, m_spCallbackKey, &dwKey);
            break;
        }
        default:
            return E_FAIL;
    }
    if (FAILED(hr)) {
        FOLIO_AVLOG(2, kTag, L"SendEmbedCmd, *** FAILED! pRoomInfo[%p]", spRoomInfo);
        return E_FAIL;
    }
    // Each job lives until its own completion, also when another is sent meanwhile.
    m_mapEmbedJobs[dwKey] = std::move(spJob);
    return S_OK;
}

HRESULT CConfService::OnCallback(LONG nResult, DWORD dwKey, IJMData*) {
    FOLIO_AVLOG(2, kTag, L"SendEmbedCmd_OnCallback, nResult[%d], dwKey[%lu]", nResult, dwKey);
    std::unique_ptr<AppCs0x97_0x98::CCsJob> spDone;
    if (auto it = m_mapEmbedJobs.find(dwKey); it != m_mapEmbedJobs.end()) {
        spDone = std::move(it->second);
        m_mapEmbedJobs.erase(it);
    }
    return S_OK;
}

// --- room-destroyed tip ----------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE CConfService::WriteRoomDestroyTips(tagConfSessionID csid, DWORD dwRoomID) {
    if (QueryAutoRefuseSetting(kSwitchNoRoomTips) != 0) return S_FALSE;
    if (csid.dwType != kSessionBuddy) return S_OK;

    const DWORD dwNow = static_cast<DWORD>(Util::Time::GetRegulatedTime());
    auto it = m_mapRoomDestroyTipTime.find(dwRoomID);
    const BOOL bCanWriteTips = it == m_mapRoomDestroyTipTime.end() || it->second + kTipInterval < dwNow;
    FOLIO_AVLOG(2, kTag, L"WriteRoomDestroyTips, dwUin[%lu], dwRoomId[%lu], bCanWriteTips[%d]", csid.dwUin, dwRoomID,
                bCanWriteTips);
    if (!bCanWriteTips) return S_OK;

    m_mapRoomDestroyTipTime[dwRoomID] = dwNow;
    const CJMStringW strTip = LoadPluginString(kIdBuddyEndConf);
    if (!strTip.IsEmpty())
        Util::ChatSession::WriteMsgTipInChatSession(csid.dwUin, csid.GetChatType(), kTipIcon, strTip.GetString(), 0);
    return S_OK;
}

// --- inviting into a running room ------------------------------------------------------------

HRESULT STDMETHODCALLTYPE CConfService::InviteSessionUsers(tagConfSessionID csid, IJMArray* pUsers) {
    CJMComPtr<IConfRoomInfo> spRoomInfo;
    DWORD dwUserCount = 0, dwRoomID = 0;
    CJMComPtr<IUnknown> spKeyObject;
    if (FAILED(FindRoomInfo(csid.dwUin, static_cast<LONG>(csid.dwType), &spRoomInfo)) || !spRoomInfo) return E_FAIL;
    spRoomInfo->get_UserCount(&dwUserCount);
    spRoomInfo->get_RoomID(&dwRoomID);
    spRoomInfo->get_AttrObject(&spKeyObject);
    if (dwUserCount == 0 || dwRoomID == 0 || !spKeyObject || pUsers == nullptr) return E_FAIL;

    CJMComPtr<IConfRelationAdapterMgr> spAdapterMgr;
    if (!GetConfRelationAdapterMgr(spAdapterMgr) || !spAdapterMgr) return S_FALSE;
    BOOL bFlag1 = FALSE, bFlag2 = FALSE;
    if (FAILED(spAdapterMgr->CanInviteSessionUsers(csid, &bFlag1, &bFlag2))) {
        FOLIO_AVLOG(2, kTag, L"InviteSessionUsers, *** FAILED! dwUin[%lu], eType[%d]", csid.dwUin, csid.dwType);
        return S_FALSE;
    }
    auto it = m_mapSession.find(csid);
    if (it == m_mapSession.end() || !it->second) return S_FALSE;
    CJMComPtr<IConfSession> spSession = it->second;
    CJMComPtr<IConfAdapterLogic> spAdapter;
    tagConfGlobalInfo* pGlobalInfo = nullptr;
    if (FAILED(spSession->GetAdapterLogic(&spAdapter)) || !spAdapter) return S_FALSE;
    if (FAILED(spRoomInfo->GetGlobalInfo(&pGlobalInfo)) || pGlobalInfo == nullptr) return S_FALSE;

    CJMComPtr<CInviteInfo> spInvite(new CInviteInfo);
    FillInviteRoomFields(spInvite, spSession, spRoomInfo, pGlobalInfo->nFromType);
    spInvite->bPeerAutoJoin = FALSE;
    spInvite->strAllUins = L"InviteSessionUsers:";
    BuildInviteAccountList(pUsers, FALSE, &spInvite->pInviteAccounts, &spInvite->strAllUins);

    return FAILED(spAdapter->InviteUsers(spInvite)) ? E_FAIL : S_OK;
}
