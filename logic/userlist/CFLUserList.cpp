#include "logic/userlist/CFLUserList.h"

#include <vector>

#include "ConfLogicEvents.h"
#include "IConfPSTNUserMgr.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/HostAccess.h"
#include "calyx/CscMgr.h"
#include "hearth/DataUtil.h"
#include "logic/base/ConfLogicHelpers.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|CFLUserList";
constexpr int kLogLevel = 2;
constexpr INT kTopToolsSubElement = 15;
constexpr LONG kCloseReason = 1000;
constexpr DWORD kClosePeerLeft = 14;

// The share kind of a share state: 1 and 4 as they are, every other non-zero state a screen
// share (3); 0 none.
DWORD ShareKindOf(BYTE cState) {
    if (cState == 0) return 0;
    return cState == 1 || cState == 4 ? cState : 3;
}

}  // namespace

CCFLUserList::CCFLUserList() {
    if (m_spJoinedUserExt) m_spJoinedUserExt->BindOnGetConfJoinedUserList(&CCFLUserList::OnGetConfJoinedUserList);
}

CCFLUserList::~CCFLUserList() {
    EndConnection();
    m_spJoinedUserExt.Teardown();
    ClearMembers();
}

HRESULT CCFLUserList::OnEvent(LONG nEvent, IJMData* pData) {
    switch (nEvent) {
        case Evt_OnSessionEnded: return HandleEvt_OnSessionEnded();
        case Evt_OnRoomConnStateChanged: return HandleEvt_OnRoomConnStateChanged(pData);
        case Evt_OnMainPanelBeCreated: return HandleEvt_OnMainPanelBeCreated();
        case Evt_OnMainPanelDestroy: m_spMemStateLogic = nullptr; return S_OK;
        case Evt_OnUserUpdate19: return HandleEvt_OnUserUpdate19(pData);
        case Evt_OnUserJoined:
        case Evt_OnUserInfoChange: return HandleEvt_OnUserInfoChange(pData);
        case Evt_OnUserAudioStateChange: return HandleEvt_OnUserAudioStateChange(pData);
        case Evt_OnFullScreenEntered:
        case Evt_OnFullScreenExited: UpdateTopFrame(); return S_OK;
        case Evt_OnShareCtrlEvent: return HandleEvt_OnShareCtrlEvent(pData);
        case Evt_StopCurrentShare: return HandleEvt_StopCurrentShare(pData);
        case Evt_OnUserUin83: return HandleEvt_OnUserUin83(pData);
        default: return S_OK;
    }
}

HRESULT CCFLUserList::GetSharer(ULONGLONG* pu64Uin, DWORD* pdwKind) {
    if (pu64Uin == nullptr) return E_INVALIDARG;
    *pu64Uin = uLastShareUin;
    if (pdwKind != nullptr) *pdwKind = m_dwShareKind;
    return S_OK;
}

void CCFLUserList::SetSharer(ULONGLONG u64Uin, DWORD dwKind) {
    if (u64Uin == uLastShareUin) return;
    ULONGLONG u64Old = uLastShareUin;
    if (u64Old != 0 && u64Uin != 0) {
        CJMComPtr<IJMData> spEnd = Util::Data::NewData();
        LogicArg::Set(spEnd, LogicArg::ul64Arg0, u64Old);
        LogicArg::Set(spEnd, LogicArg::ul64Arg1, 0);
        u64Old = 0;
        uLastShareUin = 0;
        m_dwShareKind = 0;
        RaiseEvent(Evt_OnShareUinChanged, spEnd);
    }
    uLastShareUin = u64Uin;
    m_dwShareKind = dwKind;
    CJMComPtr<IJMData> spArg = Util::Data::NewData();
    LogicArg::Set(spArg, LogicArg::ul64Arg0, u64Old);
    LogicArg::Set(spArg, LogicArg::ul64Arg1, u64Uin);
    LogicArg::Set(spArg, LogicArg::ul64Arg3, dwKind);
    RaiseEvent(Evt_OnShareUinChanged, spArg);
}

HRESULT CCFLUserList::HandleEvt_OnUserInfoChange(IJMData* pData) {
    CAVGUserRecords records;
    if (!records.ReadFromEvent(pData)) return E_FAIL;
    FOLIO_AVLOG(kLogLevel, kTag, L"HandleEvt_OnUserInfoChange, uLastShareUin[%I64u], nSize[%d]", uLastShareUin,
                static_cast<int>(records.Records().size()));
    const ULONGLONG u64Self = Util::Calyx::GetSelfUin();
    bool bOtherMember = false;
    for (tagAVGUserInfo* pInfo : records.Records()) {
        const BYTE cState = pInfo->ShareState();
        if (pInfo->uin == uLastShareUin) {
            if (cState != 1 && cState != 3 && cState != 4) {
                FOLIO_AVLOG(kLogLevel, kTag, L"[%I64u] EndShare ScreenOrPpt!", pInfo->uin);
                SetSharer(0, 0);
            }
        } else if (cState != 0) {
            if (cState == 1 || cState == 4)
                FOLIO_AVLOG(kLogLevel, kTag, L"[%I64u] PptSharePpt!", pInfo->uin);
            else
                FOLIO_AVLOG(kLogLevel, kTag, L"[%I64u] BeginShareScreen!, HasScreenShare[%d]", pInfo->uin,
                            cState == 3 ? 1 : 0);
            SetSharer(pInfo->uin, ShareKindOf(cState));
        }

        auto it = m_members.find(pInfo->uin);
        if (it == m_members.end()) {
            FOLIO_AVLOG(kLogLevel, kTag, L"UserJoin: uin[%I64u], cFlag[0x%02x], cClientType[%d], dwSort[%d]",
                        pInfo->uin, pInfo->cFlag, pInfo->cClientType, pInfo->dwSort);
            pInfo->AddRef();
            m_members[pInfo->uin] = pInfo;
        } else {
            FOLIO_AVLOG(kLogLevel, kTag, L"UserInfoChange: uin[%I64u], cFlag[0x%02x], cClientType[%d], dwSort[%d]",
                        pInfo->uin, pInfo->cFlag, pInfo->cClientType, pInfo->dwSort);
            if (it->second != pInfo) it->second->CopyFrom(pInfo);
        }
        AddPhoneMember(*pInfo);
        if (pInfo->uin != u64Self) bOtherMember = true;
    }
    if (bOtherMember && m_bFirstList) {
        m_bFirstList = FALSE;
        RaiseEvent(Evt_OnUserListChanged, Util::Data::NewData());
    }
    FOLIO_AVLOG(kLogLevel, kTag, L"HandleEvt_OnUserInfoChange, end");
    OnConfJoinedUserListChanged();
    return S_OK;
}

HRESULT CCFLUserList::HandleEvt_OnUserUpdate19(IJMData* pData) {
    CAVGUserRecords records;
    if (!records.ReadFromEvent(pData)) return E_FAIL;
    // The close below may release this logic with the session's list.
    CJMComPtr<IConfUserListLogic> spSelf(this);
    for (tagAVGUserInfo* pInfo : records.Records()) {
        auto it = m_members.find(pInfo->uin);
        if (it == m_members.end() || it->second->cFlag == tagAVGUserInfo::kStateLeft) continue;
        it->second->cFlag = tagAVGUserInfo::kStateLeft;
        if (pInfo->uin == uLastShareUin) SetSharer(0, 0);
        AddPhoneMember(*pInfo);
    }
    OnConfJoinedUserListChanged();

    CJMComPtr<IConfSession> spSession;
    CJMComPtr<IConfAdapterLogic> spAdapter;
    BOOL bOneToOne = FALSE;
    if (GetSession(&spSession) && GetAdapterLogic(&spAdapter) && SUCCEEDED(spAdapter->GetOneToOneFlag(&bOneToOne)) &&
        bOneToOne) {
        spAdapter = nullptr;
        spSession->Close(kCloseReason, kClosePeerLeft);  // nothing of this logic is touched after it
    }
    return S_OK;
}

void CCFLUserList::AddPhoneMember(const tagAVGUserInfo& info) {
    if (info.dwUinType != 1) return;
    CJMComPtr<IConfPSTNUserMgr> spPstn;
    if (!Util::Core::GetService(&spPstn) || !spPstn) return;
    tagConfSessionID csid;
    GetSessionID(&csid);
    tagPSTNUserInfo user;
    user.u64Uin = info.uin;
    user.cStatus = static_cast<BYTE>(info.dwPstnStatus & 0xFF);
    spPstn->AddPSTNUserList(csid, {user});
}

void CCFLUserList::OnConfJoinedUserListChanged() {
    const DWORD dwTick = GetTickCount();
    ConfJoinedUserList list;
    std::map<ULONGLONG, DWORD> joinTicks;
    for (const auto& [u64Uin, pInfo] : m_members) {
        if (pInfo->IsQuit()) continue;
        tagConfJoinedUserInfo user;
        const BYTE cState = pInfo->ShareState();
        user.u64Uin = u64Uin;
        user.bSharing = cState == 3 || cState == 1 ? TRUE : FALSE;
        user.bScreenShare = cState == 3 ? TRUE : FALSE;
        user.bShareKind1 = cState == 1 ? TRUE : FALSE;
        user.bVideoOn = pInfo->IsVideoOpened() ? TRUE : FALSE;
        auto itSpeak = m_speaking.find(u64Uin);
        user.dwSpeak = itSpeak != m_speaking.end() ? itSpeak->second : 0;
        auto itTick = m_joinTicks.find(u64Uin);
        user.dwJoinTick = itTick != m_joinTicks.end() ? itTick->second : dwTick;
        joinTicks[u64Uin] = user.dwJoinTick;
        user.bPhoneState = pInfo->dwPstnStatus != 0 ? TRUE : FALSE;
        list.push_back(user);
    }
    // A member not listed now gets a new join tick when it comes back.
    m_joinTicks = std::move(joinTicks);
    m_joinedUsers = std::move(list);
    tagConfSessionID csid;
    GetSessionID(&csid);
    const ConfJoinedUserList copy = m_joinedUsers;
    FOLIO_BROADCAST(IConfJoinedUserInfoExt, OnConfJoinedUserListChanged(csid, copy));
}

HRESULT CCFLUserList::HandleEvt_OnUserAudioStateChange(IJMData* pData) {
    if (pData == nullptr) return E_INVALIDARG;
    const DWORD dwUin = LogicArg::Get(pData, LogicArg::dwArg0, 0);
    const DWORD dwSpeak = LogicArg::Get(pData, LogicArg::dwArg1, 0);
    m_speaking[dwUin] = dwSpeak;
    FOLIO_AVLOG(kLogLevel, kTag, L"[CCFLUserList::HandleEvt_OnUserAudioStateChangeUin[%lu] dwSpeak[%lu]", dwUin,
                dwSpeak);
    for (tagConfJoinedUserInfo& user : m_joinedUsers) {
        auto it = m_speaking.find(user.u64Uin);
        if (it != m_speaking.end()) user.dwSpeak = it->second;
    }
    tagConfSessionID csid;
    GetSessionID(&csid);
    const ConfJoinedUserList copy = m_joinedUsers;
    FOLIO_BROADCAST(IConfJoinedUserInfoExt, OnConfJoinedUserStateChanged(csid, copy));
    return S_OK;
}

HRESULT CCFLUserList::HandleEvt_OnRoomConnStateChanged(IJMData* pData) {
    if (pData == nullptr) return E_INVALIDARG;
    switch (LogicArg::Get(pData, LogicArg::u32SubEvtArg, 0)) {
        case 1:
            ClearMembers();
            m_speaking.clear();
            m_bFirstList = TRUE;
            if (!m_bJoinedUserExtRegistered && m_spJoinedUserExt)
                m_bJoinedUserExtRegistered = CoreRegisterExtension(com::IidOf<IConfJoinedUserInfoExt>(), nullptr,
                                                                   m_spJoinedUserExt->GetUnknown()) != FALSE;
            InitUsrList();
            return S_OK;
        case 2: EndConnection(); return S_OK;
        default: return E_FAIL;
    }
}

void CCFLUserList::EndConnection() {
    ClearMembers();
    m_speaking.clear();
    m_bFirstList = TRUE;
    m_spMemStateLogic = nullptr;
    if (m_bJoinedUserExtRegistered && m_spJoinedUserExt)
        CoreUnregisterExtension(com::IidOf<IConfJoinedUserInfoExt>(), m_spJoinedUserExt->GetUnknown());
    m_bJoinedUserExtRegistered = false;
}

HRESULT CCFLUserList::InitUsrList() {
    FOLIO_AVLOG(kLogLevel, kTag, L"[InitUsrList]");
    CJMComPtr<IAVGAudioLogic> spAudio;
    DWORD dwCount = 0;
    if (GetAudioLogic(&spAudio) && SUCCEEDED(spAudio->GetMemberCount(&dwCount))) {
        for (DWORD i = 0; i < dwCount; ++i) {
            ULONGLONG u64Uin = 0;
            if (SUCCEEDED(spAudio->GetMemberUin(i, &u64Uin))) m_speaking[u64Uin] = 0;
        }
    }
    CJMComPtr<IConfAdapterLogic> spAdapter;
    CJMComPtr<IJMArray> spMembers;
    if (!GetAdapterLogic(&spAdapter) || FAILED(spAdapter->GetMemberList(&spMembers)) || !spMembers) return E_FAIL;
    DWORD dwMembers = 0;
    if (FAILED(spMembers->GetCount(&dwMembers))) return E_FAIL;
    for (DWORD i = 0; i < dwMembers; ++i) {
        CJMComPtr<IJMData> spMember;
        DWORD dwUin = 0;
        if (FAILED(spMembers->GetData(i, &spMember)) || !spMember || FAILED(spMember->GetDWord("dwUin", &dwUin)) ||
            dwUin == 0)
            continue;
        AddBareMember(dwUin);
    }
    return S_OK;
}

void CCFLUserList::AddBareMember(ULONGLONG u64Uin) {
    if (m_members.count(u64Uin) != 0) return;
    auto* pInfo = new tagAVGUserInfo();
    pInfo->uin = u64Uin;
    m_members[u64Uin] = pInfo;
}

void CCFLUserList::ClearMembers() {
    for (auto& [u64Uin, pInfo] : m_members) pInfo->Release();
    m_members.clear();
}

HRESULT CCFLUserList::HandleEvt_OnMainPanelBeCreated() {
    CJMComPtr<IZKFrame> spPanel;
    GetMainPanelControl(&spPanel);
    if (!m_spMemStateLogic && Util::Core::CreateObject(&m_spMemStateLogic) && m_spMemStateLogic) {
        tagConfSessionID csid;
        GetSessionID(&csid);
        m_spMemStateLogic->SetSessionID(&csid);
        CJMComPtr<IConfAdapterLogic> spAdapter;
        if (GetAdapterLogic(&spAdapter)) spAdapter->AttachMemberList(spPanel, m_spMemStateLogic);
    }
    CJMComPtr<IJMCFMainWinCtrl> spCtrl = com::QueryTo<IJMCFMainWinCtrl>(spPanel.p());
    CJMComPtr<IUnknown> spSub;
    CJMComPtr<IZKFrame> spTopFrame;
    DWORD dwChildren = 0;
    if (spCtrl && SUCCEEDED(spCtrl->GetMainWinElement(kTopToolsSubElement, &spSub)) && spSub &&
        GetElementByName<IZKFrame>(com::QueryTo<IZKElement>(spSub.p()), L"TopToolsFrame", &spTopFrame) &&
        SUCCEEDED(spTopFrame->GetChildCount(&dwChildren)) && dwChildren == 0 && m_spMemStateLogic) {
        CJMComPtr<ICFVideoInfoPanel> spInfoPanel;
        if (Util::Core::CreateObject(&spInfoPanel) && spInfoPanel && SUCCEEDED(spInfoPanel->Create(spTopFrame, 0)))
            m_spMemStateLogic->AttachInfoPanel(spInfoPanel, 0, nullptr);
    }
    UpdateTopFrame();
    return S_OK;
}

void CCFLUserList::UpdateTopFrame() {
    CJMComPtr<IConfAdapterLogic> spAdapter;
    BOOL bOwnWindow = FALSE;
    if (!GetAdapterLogic(&spAdapter) || FAILED(spAdapter->GetFlag(2, &bOwnWindow)) || !bOwnWindow) return;
    CJMComPtr<IZKFrame> spPanel;
    CJMComPtr<IUnknown> spSub;
    CJMComPtr<IZKFrame> spTopFrame;
    if (FAILED(GetMainPanelControl(&spPanel))) return;
    CJMComPtr<IJMCFMainWinCtrl> spCtrl = com::QueryTo<IJMCFMainWinCtrl>(spPanel.p());
    if (!spCtrl || FAILED(spCtrl->GetMainWinElement(kTopToolsSubElement, &spSub)) || !spSub ||
        !GetElementByName<IZKFrame>(com::QueryTo<IZKElement>(spSub.p()), L"TopToolsFrame", &spTopFrame))
        return;
    const tagConfGlobalInfo* pGlobal = GetGlobalInfoPtr();
    const BOOL bFullScreen = pGlobal == nullptr || pGlobal->bFullScreen;
    spTopFrame->SetHidden(bFullScreen);
}

HRESULT CCFLUserList::HandleEvt_OnShareCtrlEvent(IJMData* pData) {
    if (!m_spMemStateLogic || pData == nullptr) return S_OK;
    CJMComPtr<ICFVideoInfoPanel> spCtrl = com::QueryTo<ICFVideoInfoPanel>(LogicArg::Get(pData, LogicArg::PtrKey{"pCtrl"}).p());
    INT nType = -1;
    pData->GetInt("nType", &nType);
    if (spCtrl) m_spMemStateLogic->AttachInfoPanel(spCtrl, nType, pData);
    return S_OK;
}

HRESULT CCFLUserList::HandleEvt_StopCurrentShare(IJMData* pData) {
    if (pData == nullptr) return E_INVALIDARG;
    ULONGLONG u64Uin = 0;
    pData->GetUInt64("ul64UserUin", &u64Uin);
    if (u64Uin == 0) return S_OK;
    if (u64Uin == uLastShareUin) {
        FOLIO_AVLOG(kLogLevel, kTag, L"Stop Curent share.");
        SetSharer(0, 0);
    }
    auto it = m_members.find(u64Uin);
    if (it != m_members.end()) {
        it->second->Release();
        m_members.erase(it);
    }
    return S_OK;
}

HRESULT CCFLUserList::HandleEvt_OnUserUin83(IJMData* pData) {
    if (pData == nullptr) return E_INVALIDARG;
    ULONGLONG u64Uin = 0;
    if (SUCCEEDED(pData->GetUInt64("ul64UserUin", &u64Uin))) AddBareMember(u64Uin);
    return S_OK;
}

HRESULT CCFLUserList::HandleEvt_OnSessionEnded() {
    SetSharer(0, 0);
    CJMComPtr<IConfPSTNUserMgr> spPstn;
    if (Util::Core::GetService(&spPstn) && spPstn) {
        tagConfSessionID csid;
        GetSessionID(&csid);
        spPstn->RemoveAllPSTNUser(csid);
    }
    return S_OK;
}

HRESULT CCFLUserList::OnGetConfJoinedUserList(tagConfSessionID csid, ConfJoinedUserList* pList) {
    tagConfSessionID own;
    GetSessionID(&own);
    if (csid.dwUin != own.dwUin || csid.dwType != own.dwType || pList == nullptr) return E_FAIL;
    *pList = m_joinedUsers;
    return S_OK;
}
