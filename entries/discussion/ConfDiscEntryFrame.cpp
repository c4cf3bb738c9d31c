// The discussion entry's chat-frame events, the member menu's mute item, the add-member guide
// bubble, the discussion handle and the interview discussions' notices.
#include "entries/discussion/ConfDiscEntry.h"

#include <memory>

#include "ConfLogicEvents.h"
#include "ConfSessionID.h"
#include "DiscFlagMgrLink.h"
#include "IConfDiscMemListNodeMgrLogic.h"
#include "IConfService.h"
#include "IConfSession.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "calyx/AVGUserInfo.h"
#include "calyx/ConfAVGLogic.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "keelson/ContactUtil.h"
#include "keelson/DiscussRemarkMgr.h"
#include "keelson/HrDiscussServices.h"
#include "keelson/Presence.h"
#include "keelson/UserSettings.h"
#include "signalling/DiscFlagMgr.h"
#include "tiller/ChatFrameMgr.h"
#include "vovido/BubbleTip.h"

namespace {

constexpr INT kCfEventMsgHead = 14;
constexpr INT kCfEventActivate = 15;
constexpr INT kCfEventDeactivate = 16;
constexpr INT kCfEventHold = 58;
constexpr INT kCfEventCreated = 61;
constexpr INT kCfEventLayout = 65;

constexpr DWORD kHrStateKind = 14;
constexpr DWORD kSenderUinFloor = 10000;
constexpr LPCWSTR kRegPopTips = L"c_Registry_SS_dwDiscEntryPopTips";
constexpr LPCWSTR kTipAddMember = L"AV_Discuss_NewAddUserBtn";
constexpr DWORD kMuteAudio = 0;

template <class S>
CJMComPtr<S> HostService() {
    CJMComPtr<S> spService;
    if (!Util::Core::GetService(com::IidOf<S>(), spService.ppv())) spService = nullptr;
    return spService;
}

}  // namespace

// --- chat-frame events ----------------------------------------------------------------------

HRESULT CConfDiscEntry::OnChatFrameEvent(DWORD dwUin, INT nEvent, IJMData* pData) {
    if (pData == nullptr) return S_FALSE;
    if (nEvent == kCfEventActivate && m_educationMgr.IsShowing()) {
        CJMComPtr<ChatFrameMgr> spFrameMgr = HostService<ChatFrameMgr>();
        if (spFrameMgr && spFrameMgr->QueryState()) {
            m_educationMgr.Close();
            return S_FALSE;
        }
    }
    INT nFrameType = -1;
    pData->GetInt("nChatFrameType", &nFrameType);
    if (nFrameType != kChatDiscuss && nFrameType != kChatBuddy) return S_FALSE;
    const bool bDiscuss = nFrameType == kChatDiscuss;

    switch (nEvent) {
        case kCfEventHold: break;
        case kCfEventLayout:
            if (bDiscuss) ConfUtil::Discuss::HideHrDiscussFrameButtons(dwUin);
            break;
        case kCfEventMsgHead:
            if (bDiscuss) CustomiseMsgHead(dwUin, pData);
            break;
        case kCfEventCreated:
            if (bDiscuss && ConfUtil::Discuss::IsHrDiscuss(dwUin)) {
                JMTimer::SetTimeout(kHrInfoAfterMs, m_spHrTimer, dwUin);
                if (CJMComPtr<IHrDiscussFrameService> spFrame = HostService<IHrDiscussFrameService>())
                    spFrame->OnHrFrameReady(dwUin, 1);
                if (CJMComPtr<IHrDiscussStateService> spState = HostService<IHrDiscussStateService>())
                    spState->OnHrFrameState(kHrStateKind, dwUin, 0);
                ConfUtil::Discuss::HideHrDiscussFrameButtons(dwUin);
            }
            break;
        case kCfEventActivate:
            if (bDiscuss) CountPopTip();
            if (bDiscuss) SwitchInterviewNodeExt(dwUin, true);
            break;
        case kCfEventDeactivate:
            if (bDiscuss) SwitchInterviewNodeExt(dwUin, false);
            if (bDiscuss && ConfUtil::Discuss::IsHrDiscuss(dwUin)) {
                if (CJMComPtr<IHrDiscussStateService> spState = HostService<IHrDiscussStateService>())
                    spState->OnHrFrameState(kHrStateKind, dwUin, 1);
            }
            break;
        default: break;
    }
    return S_OK;
}

void CConfDiscEntry::SwitchInterviewNodeExt(DWORD dwUin, bool bStart) {
    IDiscFlagMgrLink* pFlagMgr = Folio::GetDiscFlagMgrLink();
    if (pFlagMgr == nullptr || !ConfUtil::Discuss::IsHrDiscuss(dwUin)) return;
    CJMComPtr<IUnknown> spHeld;
    CJMComPtr<IConfDiscMemListNodeMgrLogic> spMgr;
    if (!pFlagMgr->GetMemListNodeMgr(dwUin, std::addressof(spHeld)) || !spHeld ||
        FAILED(spHeld->QueryInterface(com::IidOf<IConfDiscMemListNodeMgrLogic>(), spMgr.ppv())) || !spMgr) {
        return;
    }
    if (bStart) {
        spMgr->StartNodeExt();
    } else {
        spMgr->StopNodeExt(TRUE);
    }
}

void CConfDiscEntry::CountPopTip() {
    CJMComPtr<IRegistryService> spRegistry;
    if (!GetRegistryService(spRegistry) || !spRegistry) return;
    DWORD dwCount = 0;
    spRegistry->GetDWord(kRegPopTips, &dwCount, 0);
    if (dwCount < kMaxPopTips) spRegistry->SetDWord(kRegPopTips, dwCount + 1, 0);
}

void CConfDiscEntry::CustomiseMsgHead(DWORD dwDiscUin, IJMData* pData) {
    CJMComPtr<IJMData> spMsg;
    if (FAILED(pData->GetData("iMsgData", &spMsg)) || !spMsg) return;
    BOOL bSelfMsg = FALSE;
    DWORD dwSender = 0;
    spMsg->GetBool("bSelfMsg", &bSelfMsg);
    spMsg->GetDWord("dwSenderUin", &dwSender);
    if (bSelfMsg || dwSender <= kSenderUinFloor || !ConfUtil::Discuss::IsHrDiscuss(dwDiscUin) ||
        CDiscFlagMgr::GetInstance() == nullptr)
        return;
    spMsg->SetBool("bCustomMsgHead", TRUE);
    if (CJMComPtr<IJMData> spHead = Util::Data::NewData()) {
        spHead->SetString("strMsgHeadFormat", L"$Nick$ $Time$");
        spMsg->SetData("dataCustomMsgHead", spHead);
    }
    spMsg->SetBool("bHeadPicEnableClick", FALSE);
    CJMComPtr<IDiscussRemarkMgr> spNames = HostService<IDiscussRemarkMgr>();
    if (!spNames) return;
    CJMBSTR bsName;
    spNames->GetMemberShowName(dwDiscUin, dwSender, &bsName);
    const LPCWSTR pszName = bsName.m_str != nullptr ? bsName.m_str : L"";
    pData->SetString("bsShowNameByForce", pszName);
    pData->SetString("strSenderShowName", pszName);
}

HRESULT CConfDiscEntry::OnHrTimer(DWORD dwDiscussUin) {
    if (CDiscFlagMgr* pFlagMgr = CDiscFlagMgr::GetInstance()) pFlagMgr->WriteHrConfInfo(dwDiscussUin);
    return S_OK;
}

// --- the member menu ------------------------------------------------------------------------

BOOL CConfDiscEntry::MemberMenuTarget(IJMData* pQuery, DWORD& dwMember, CJMComPtr<IAVGRoomCtrl>& spRoomCtrl) {
    DWORD dwDiscussId = 0;
    dwMember = 0;
    pQuery->GetDWord("dwUin", &dwMember);
    pQuery->GetDWord("dwDiscussId", &dwDiscussId);
    if (dwMember == 0 || dwDiscussId == 0 || dwMember == Util::Contact::GetSelfUin()) return FALSE;
    CJMComPtr<IAVGUserMgr> spUserMgr;
    if (!ConfUtil::GetSessionAVUserMgr(dwDiscussId, kSessionDiscuss, &spUserMgr) || !spUserMgr) return FALSE;
    CJMComPtr<tagAVGUserInfo> spInfo;
    if (FAILED(spUserMgr->GetUserInfo(static_cast<ULONGLONG>(dwMember), &spInfo)) || !spInfo || spInfo->IsOffline())
        return FALSE;
    return ConfUtil::GetSessionAVRoomCtrl(dwDiscussId, kSessionDiscuss, &spRoomCtrl) && spRoomCtrl ? TRUE : FALSE;
}

HRESULT CConfDiscEntry::OnMemberMenuGetProperties(REFGUID, BSTR, IJMData* pQuery, IJMData** ppOut) {
    if (pQuery == nullptr || ppOut == nullptr) return E_FAIL;
    *ppOut = nullptr;
    DWORD dwMember = 0;
    CJMComPtr<IAVGRoomCtrl> spRoomCtrl;
    if (!MemberMenuTarget(pQuery, dwMember, spRoomCtrl)) return E_FAIL;
    BOOL bMuted = FALSE;
    spRoomCtrl->IsUserMuted(static_cast<ULONGLONG>(dwMember), &bMuted);
    CJMComPtr<IJMData> spOut = Util::Data::NewData();
    if (!spOut) return E_FAIL;
    spOut->SetString("text",
                     LoadPluginString(bMuted ? L"Conference_GroupMemberBeMuted" : L"Conference_GroupMemberToMute")
                         .GetString());
    *ppOut = spOut.Detach();
    return S_OK;
}

HRESULT CConfDiscEntry::OnMemberMenuEvent(REFGUID, LONG nEvent, IJMData*, IJMData* pQuery) {
    if (nEvent != 0 || pQuery == nullptr) return E_FAIL;
    DWORD dwMember = 0;
    CJMComPtr<IAVGRoomCtrl> spRoomCtrl;
    if (!MemberMenuTarget(pQuery, dwMember, spRoomCtrl)) return E_FAIL;
    BOOL bMuted = FALSE;
    spRoomCtrl->IsUserMuted(static_cast<ULONGLONG>(dwMember), &bMuted);
    if (bMuted)
        spRoomCtrl->UnmuteUser(static_cast<ULONGLONG>(dwMember), kMuteAudio);
    else
        spRoomCtrl->MuteUser(static_cast<ULONGLONG>(dwMember), kMuteAudio);
    return S_OK;
}

// --- the sidebar's guide question -------------------------------------------------------------

HRESULT CConfDiscEntry::QueryOtherDisUIShowAddMemBtnEdu(DWORD dwDiscussUin, BOOL* pbHandled) {
    if (pbHandled == nullptr) return E_FAIL;
    CJMComPtr<IConfService> spService;
    CJMComPtr<IConfSession> spSession;
    if (!QueryConfService(spService) || !spService ||
        FAILED(spService->GetSession(dwDiscussUin, kSessionDiscuss, &spSession)) || !spSession)
        return S_FALSE;
    CJMComPtr<IJMData> spData = Util::Data::NewData();
    if (!spData) return S_OK;
    spSession->FireEvent(Evt_QueryAddMemBtnEdu, spData);
    CJMComPtr<IUnknown> spFrameObject;
    if (FAILED(spData->GetPtr("pShowEduTipFrame", &spFrameObject)) || !spFrameObject) return S_OK;
    CJMComPtr<IZKFrame> spFrame = com::QueryTo<IZKFrame>(spFrameObject.p());
    if (!spFrame) return S_OK;
    INT nX = 0, nY = 0;
    spData->GetInt("nShowEduTipPointX", &nX);
    spData->GetInt("nShowEduTipPointY", &nY);
    BubbleTipMgr2::PopupGuideBubbleTip(kTipAddMember, spFrame, POINT{nX, nY});
    *pbHandled = TRUE;
    return S_OK;
}

// --- the discussion handle ------------------------------------------------------------------

HRESULT CConfDiscEntry::OnGetDiscussHandle(DWORD dwDiscussUin, IUnknown** ppHandle, BOOL* pbHandled) {
    if (pbHandled == nullptr || *pbHandled || !ConfUtil::Discuss::IsHrDiscuss(dwDiscussUin)) return S_OK;
    *pbHandled = TRUE;
    if (ppHandle != nullptr && m_spDiscussHandle) {
        *ppHandle = m_spDiscussHandle->GetUnknown();
        (*ppHandle)->AddRef();
    }
    if (CJMComPtr<IDiscussRemarkMgr> spNames = HostService<IDiscussRemarkMgr>())
        spNames->PrepareMemberNames(dwDiscussUin, 0, L"Orb");
    if (Util::Contact::IsOnline(Util::Contact::GetSelfUin())) {
        if (CDiscFlagMgr* pFlagMgr = CDiscFlagMgr::GetInstance())
            pFlagMgr->PrepareHrDiscMembers(dwDiscussUin, nullptr, nullptr, nullptr);
    }
    return S_OK;
}

HRESULT CConfDiscEntry::GetSelectContactCtrlInfo(DWORD dwDiscussUin, IJMData** ppInfo, BOOL* pbHandled) {
    if (ppInfo != nullptr) *ppInfo = nullptr;
    if (!ConfUtil::Discuss::IsHrDiscuss(dwDiscussUin)) return S_OK;
    CJMComPtr<IJMData> spInfo = Util::Data::NewData();
    if (!spInfo) return S_OK;
    spInfo->SetBool("bOnlyShowName", TRUE);
    spInfo->SetBool("bDiscussAddPopupMenuDisableShare", TRUE);
    if (ppInfo != nullptr) *ppInfo = spInfo.Detach();
    if (pbHandled != nullptr) *pbHandled = TRUE;
    return S_OK;
}

HRESULT CConfDiscEntry::UpdateDiscMemberName(DWORD dwDiscussUin, IJMArray* pMembers, IJMDiscussNoResultSink* pSink,
                                             BOOL* pbHandled) {
    CDiscFlagMgr* pFlagMgr = CDiscFlagMgr::GetInstance();
    return pFlagMgr != nullptr ? pFlagMgr->PrepareHrDiscMembers(dwDiscussUin, pMembers, pSink, pbHandled) : 0;
}

HRESULT CConfDiscEntry::UpLoadDiscMember(DWORD dwDiscussUin, IJMArray* pRequest, IJMDiscussSink* pSink,
                                         BOOL* pbHandled) {
    if ((pbHandled != nullptr && *pbHandled) || pRequest == nullptr || !ConfUtil::Discuss::IsHrDiscuss(dwDiscussUin))
        return S_OK;
    CJMComPtr<IJMData> spFirst;
    CJMComPtr<IJMArray> spUins;
    DWORD dwCount = 0;
    if (FAILED(pRequest->GetData(0, &spFirst)) || !spFirst || FAILED(spFirst->GetArray("arMemsUin", &spUins)) ||
        !spUins || FAILED(spUins->GetCount(&dwCount)) || dwCount == 0)
        return S_OK;
    CDiscFlagMgr* pFlagMgr = CDiscFlagMgr::GetInstance();
    if (pFlagMgr == nullptr) return S_OK;
    BOOL bHandled = FALSE;
    pFlagMgr->AddMembersToHrDisc(dwDiscussUin, pRequest, pSink, &bHandled);
    if (bHandled && pbHandled != nullptr) *pbHandled = TRUE;
    if (CJMComPtr<IDiscussRemarkMgr> spNames = HostService<IDiscussRemarkMgr>())
        spNames->QueryMemberNames(dwDiscussUin, Util::Contact::GetSelfUin());
    return S_OK;
}
