#include "base/ConfHelpers.h"

#include <cstring>
#include <initializer_list>

#include "ConfChatToolbar.h"
#include "ConfLogic.h"
#include "ConfSessionID.h"
#include "ConfWindowCtrl.h"
#include "ICFToolbarEventExt.h"
#include "IConfMsgRouteMgr.h"
#include "IConfSession.h"
#include "base/ConfUtil.h"
#include "base/ConfUtilSystem.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "calyx/AVServices.h"
#include "calyx/ChatTip.h"
#include "calyx/ConfAVGLogic.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/JMData.h"
#include "hearth/StringTable.h"
#include "keelson/ContactUtil.h"
#include "keelson/HostFeature.h"
#include "base/HostAccess.h"
#include "keelson/Presence.h"
#include "tiller/ChatFrameEvent.h"
#include "tiller/ChatSession.h"
#include "vovido/BubbleTip.h"
#include "vovido/MessageBox.h"
#include "ZKElementHelper.h"
#include "zk/MsgBoxEx.h"
#include "win/WinUser.h"
#include "zk/ZKElement.h"

namespace {

// The host's sidebar and chat-toolbar extension points and the items refreshed there.
FOLIO_DEFINE_GUID(ITEM_BuddySidebarInvitePanel, "{76AD4523-CE6E-46DD-8C4F-404771495440}");
constexpr LPCWSTR kItemTarget = L"default";

// The chat-frame event that selects a sidebar panel, with the panel's id under "guid".
constexpr DWORD kChatFrameEventSelectSidebar = 215;


// Message boxes: information (OK), and information with OK and Cancel.
constexpr UINT kBoxInfo = MB_ICONINFORMATION;
constexpr UINT kBoxInfoOkCancel = MB_ICONINFORMATION | MB_OKCANCEL;
constexpr LPCWSTR kBoxCaption = L"AV_Frame_Tip";
// The switch box's style, and the answer that switches to the screen share.
constexpr DWORD kSwitchBoxStyle = 9;
constexpr INT kSwitchBoxConfirmed = 13;
// The host's own string module.
constexpr LPCWSTR kHostStrings = L"platform";

// The not-online tip: kind 2, shown for 5 seconds.
constexpr INT kTipKind = 2;
constexpr INT kOfflineTipShowMs = 5000;

CJMComPtr<IConfSession> SessionOf(DWORD dwUin, DWORD dwSessionType) {
    CJMComPtr<IConfSession> spSession;
    ConfUtil::GetSession(dwUin, dwSessionType, &spSession);
    return spSession;
}

template <class I>
CJMComPtr<I> FoundLogic(DWORD dwUin, DWORD dwSessionType) {
    CJMComPtr<IConfSession> spSession = SessionOf(dwUin, dwSessionType);
    if (!spSession) return nullptr;
    CJMComPtr<IUnknown> spLogic;
    if (FAILED(spSession->FindLogic(com::IidOf<I>(), &spLogic)) || !spLogic) return nullptr;
    return com::QueryTo<I>(spLogic.p());
}

// The chat window of the session's chat, the parent of its boxes (null when it cannot be had).
CJMComPtr<IZKWin> ChatWindowOf(DWORD dwUin, DWORD dwSessionType) {
    CJMComPtr<IZKWin> spWin;
    ConfUtil::GetChatFrameWin(dwUin, ConfSessionKindToChatType(dwSessionType), &spWin);
    return spWin;
}

INT ShowBox(DWORD dwUin, DWORD dwSessionType, LPCWSTR pszTextId, UINT uType) {
    CJMComPtr<IZKWin> spWin = ChatWindowOf(dwUin, dwSessionType);
    return Util::Misc::MessageBoxW(spWin.p(), LoadPluginString(pszTextId).GetString(), LoadPluginString(kBoxCaption).GetString(),
                                   uType);
}

void UpdateItems(REFIID point, std::initializer_list<GUID> items, IJMData* pData) {
    CJMBSTR bsTarget(kItemTarget);
    for (const GUID& item : items) CoreUpdateExtensionItem(point, item, bsTarget.m_str, pData);
}

CJMComPtr<IJMData> BagWithUin(LPCSTR pszKey, DWORD dwUin) {
    CJMComPtr<IJMData> spData = Util::Data::NewData();
    if (spData) spData->SetDWord(pszKey, dwUin);
    return spData;
}

}  // namespace

DWORD GetConfSessionState(DWORD dwUin, DWORD dwSessionType) {
    CJMComPtr<IConfSession> spSession = SessionOf(dwUin, dwSessionType);
    DWORD dwState = 0;
    if (spSession && FAILED(spSession->GetSessionState(&dwState))) dwState = 0;
    return dwState;
}

DWORD QueryMainPanelLogicState(DWORD dwUin, DWORD dwSessionType) {
    CJMComPtr<IConfMainPanelLogic> spLogic = FoundLogic<IConfMainPanelLogic>(dwUin, dwSessionType);
    if (!spLogic) return 0;
    BOOL bState = FALSE;
    if (FAILED(spLogic->IsMainPanelVisible(&bState))) return 0;
    return static_cast<DWORD>(bState);
}

BOOL IsShareRunningInSession(DWORD dwUin, DWORD dwSessionType, BOOL* pbDocument) {
    CJMComPtr<IConfToolbarMgrLogic> spLogic = FoundLogic<IConfToolbarMgrLogic>(dwUin, dwSessionType);
    if (!spLogic) return FALSE;
    ULONGLONG ullState = 0;
    if (FAILED(spLogic->GetShareState(&ullState))) return FALSE;
    // One 64-bit share type: a value with high bits set is no share kind.
    if (pbDocument != nullptr) *pbDocument = ullState == kShareTypeDocument ? TRUE : FALSE;
    return ullState == kShareTypeScreen || ullState == kShareTypeDocument || ullState == kShareTypeWhiteboard ? TRUE
                                                                                                                 : FALSE;
}

BOOL IsOtherMemberSharing(DWORD dwUin, DWORD dwSessionType, BOOL* pbDocument) {
    CJMComPtr<IAVGUserMgr> spUserMgr;
    if (!ConfUtil::GetSessionAVUserMgr(dwUin, dwSessionType, &spUserMgr) || !spUserMgr) return FALSE;
    CJMComPtr<IAVGUserList> spList;
    DWORD dwCount = 0;
    if (FAILED(spUserMgr->GetMemberList(&spList)) || !spList || FAILED(spList->GetCount(&dwCount))) return FALSE;
    const ULONGLONG u64Self = Util::Contact::GetSelfUin();
    for (DWORD i = 0; i < dwCount; ++i) {
        CJMComPtr<tagAVGUserInfo> spInfo;
        if (FAILED(spList->GetAt(i, &spInfo)) || !spInfo || spInfo->uin == u64Self) continue;
        if (pbDocument != nullptr) *pbDocument = spInfo->IsShareKind3() ? TRUE : FALSE;
        if (spInfo->IsShareKind1() || spInfo->IsShareKind3()) return TRUE;
    }
    return FALSE;
}

BOOL IsSelfAVUserInState(DWORD dwUin, DWORD dwSessionType) {
    CJMComPtr<IAVGUserMgr> spUserMgr;
    if (!ConfUtil::GetSessionAVUserMgr(dwUin, dwSessionType, &spUserMgr) || !spUserMgr) return FALSE;
    CJMComPtr<tagAVGUserInfo> spSelf;
    if (FAILED(spUserMgr->GetUserInfo(Util::Contact::GetSelfUin(), &spSelf)) || !spSelf) return FALSE;
    return spSelf->IsAVJoined() ? TRUE : FALSE;
}

BOOL HasPendingInvite(DWORD dwUin, DWORD dwSessionType) {
    CJMComPtr<IConfMsgRouteMgr> spRouteMgr;
    if (!CoreQueryComponent(com::IidOf<IConfMsgRouteMgr>(), spRouteMgr.ppv()) || !spRouteMgr) return FALSE;
    BOOL bHasInvite = FALSE;
    if (FAILED(spRouteMgr->GetInviteState(dwUin, ConfSessionKindToChatType(dwSessionType), &bHasInvite))) return FALSE;
    return bHasInvite;
}

BOOL IsBuddyAVBusy(DWORD dwUin) {
    CJMComPtr<IBuddyAVStateService> spService;
    if (!GetBuddyAVStateService(spService) || !spService) return FALSE;
    BOOL bBusy = FALSE;
    if (FAILED(spService->GetBuddyAVState(dwUin, 0, &bBusy))) return FALSE;
    return bBusy;
}

BOOL IsSelfOnline(DWORD dwUin, int nChatType) {
    if (Util::Contact::IsOnline(Util::Contact::GetSelfUin())) return TRUE;
    const CJMStringW strText = LoadPluginString(L"Conference_Tips_NotOnlineRequest");
    Util::Calyx::WriteBlueTipEx(dwUin, nChatType, strText.GetString(), kTipKind, kOfflineTipShowMs, L"", GUID_NULL, 1);
    FOLIO_AVLOG(2, L"Calyx", L"IsSelfOnline | %s", strText);
    return FALSE;
}

BOOL CheckCanStartFileShare(DWORD dwUin, DWORD dwSessionType) {
    BOOL bOtherDocument = FALSE;
    if (IsOtherMemberSharing(dwUin, dwSessionType, &bOtherDocument)) {
        ShowBox(dwUin, dwSessionType,
                bOtherDocument ? L"Conference_ErrorTips_FileEntry_OtherFolio"
                               : L"Conference_ErrorTips_FileEntry_OtherScreenShare",
                kBoxInfo);
        return FALSE;
    }
    if (!ConfUtil::DocComm::PPT::CheckForLowQualityPC(tagConfSessionID(dwUin, dwSessionType))) return FALSE;
    BOOL bOwnDocument = FALSE;
    if (IsShareRunningInSession(dwUin, dwSessionType, &bOwnDocument)) return TRUE;
    const LPCWSTR pszAsk = dwSessionType == kSessionDiscuss ? L"Conference_ErrorTips_FileEntry_Discuss"
                                                            : L"Conference_ErrorTips_FileEntry_Buddy";
    return ShowBox(dwUin, dwSessionType, pszAsk, kBoxInfoOkCancel) == IDOK ? TRUE : FALSE;
}

void ConfirmSwitchToScreenShare(LPCWSTR pszText, IZKElement* pParentFrame) {
    CJMComPtr<IJMMsgBoxEx> spBox;
    if (!CreateMsgBoxEx(spBox) || !spBox) return;
    spBox->Create(pParentFrame, 0);
    spBox->SetName(L"MsgBoxEx");
    spBox->SetOkText(LoadPluginString(L"Folio_ScreenShare").GetString());
    spBox->SetCancelText(JMLoadString(L"Cancel", kHostStrings).GetString());
    spBox->SetTitle(JMLoadString(L"TitlePrompt", kHostStrings).GetString());
    spBox->SetPromptText(pszText);
    spBox->SetStyle(kSwitchBoxStyle);
    INT nResult = 0;
    CJMComPtr<IJMData> spResult;
    spBox->DoModal(pParentFrame, &nResult, &spResult);
    if (nResult == kSwitchBoxConfirmed)
        FOLIO_BROADCAST(ICFToolbarEventExt, OnToolbarEventEx(CFToolbarDef::TEvent_ShareScreen, nullptr));
}

void ShowBuddySidebarInvitePanel(DWORD dwUin) {
    CJMComPtr<IJMData> spData = BagWithUin("dwUin", dwUin);
    if (spData) spData->SetInt("nChatFrameType", kChatBuddy);
    UpdateItems(EXT_ChatSidebar, {ITEM_BuddySidebarInvitePanel}, spData);
}

void ShowGroupSidebarConfPanel(DWORD dwGroupUin) {
    CJMComPtr<IJMData> spData = BagWithUin("dwUin", dwGroupUin);
    if (spData) spData->SetInt("nChatFrameType", kChatGroup);
    UpdateItems(EXT_ChatSidebar, {ITEM_GroupSidebarConfPanel}, spData);
}

void RefreshSidebarMarquee() { UpdateItems(EXT_DiscussSidebar, {ITEM_SidebarMarquee}, nullptr); }

void UpdateBuddyConfToolbarItems(DWORD dwUin) {
    UpdateItems(EXT_BuddyChatToolbar, {ITEM_BuddyConfToolbar1, ITEM_BuddyConfToolbar2, ITEM_BuddyConfToolbar3},
                BagWithUin("dwUin", dwUin));
}

void UpdateDiscussConfToolbarItems(DWORD dwDiscussUin) {
    UpdateItems(EXT_DiscussChatToolbar,
                {ITEM_DiscussConfToolbar1, ITEM_DiscussConfToolbar2, ITEM_DiscussConfToolbar3},
                BagWithUin("dwDiscussUin", dwDiscussUin));
}

void SelectGroupSidebarConfTab(DWORD dwGroupUin) {
    CJMComPtr<IJMData> spData = Util::Data::NewData();
    if (spData) spData->SetGUID("guid", ITEM_GroupSidebarConfPanel);
    Util::ChatSession::ChatFrameEvent(dwGroupUin, kChatGroup, kChatFrameEventSelectSidebar, spData);
}

void PopupChatSettingTip(DWORD dwUin, int nChatType) {
    if (!Util::ChatSession::IsChatSessionOpen(dwUin, nChatType)) return;
    CJMComPtr<IZKFrame> spView;
    if (FAILED(Util::ChatSession::GetChatSessionViewFrame(dwUin, nChatType, &spView)) || !spView) return;
    CJMComPtr<IZKElement> spInner;
    if (FAILED(spView->GetChild(0, &spInner)) || !spInner) return;
    CJMComPtr<IZKButton> spButton;
    if (!GetElementByName<IZKButton>(spInner, L"SettingBtn", &spButton) || !spButton) return;
    RECT rc{};
    spButton->GetRect(&rc);
    BubbleTipMgr2::PopupGuideBubbleTip(L"AVSettingBtnTips", spButton, POINT{(rc.left + rc.right) / 2, rc.bottom});
}

BOOL IsHostFeatureOn() {
    CJMComPtr<IHostFeatureComponent> spFeature;
    if (!Util::Core::GetService(&spFeature) || !spFeature) return FALSE;
    BOOL bOn = FALSE;
    if (FAILED(spFeature->IsFeatureOn(&bOn))) return FALSE;
    return bOn;
}

HWND GetConfParentWindow(DWORD dwUin, DWORD dwSessionType, IZKElement** ppFrame) {
    if (ppFrame != nullptr) *ppFrame = nullptr;
    CJMComPtr<IZKElement> spFrame;
    if (CJMComPtr<IConfMainPanelLogic> spPanelLogic = FoundLogic<IConfMainPanelLogic>(dwUin, dwSessionType)) {
        CJMComPtr<IJMCFMainWinCtrl> spPanel;
        if (SUCCEEDED(spPanelLogic->GetMainPanel(&spPanel))) spFrame = GetPanelPart<IZKElement>(spPanel, kPanelPartViewPanel);
    }
    if (!spFrame) {
        const tagConfSessionID sessionID(dwUin, dwSessionType);
        CJMComPtr<IZKFrame> spView;
        if (SUCCEEDED(Util::ChatSession::GetChatSessionViewFrame(dwUin, sessionID.GetChatType(), &spView)) && spView)
            spFrame = com::QueryTo<IZKElement>(spView.p());
    }
    if (!spFrame) return nullptr;
    CJMComPtr<IZKFrame> spAsFrame = com::QueryTo<IZKFrame>(spFrame.p());
    CJMComPtr<IZKWin> spWin;
    HWND hWnd = nullptr;
    if (spAsFrame && SUCCEEDED(spAsFrame->GetOwnerWin(&spWin)) && spWin) spWin->GetHWND(&hWnd);
    if (ppFrame != nullptr) *ppFrame = spFrame.Detach();
    return hWnd;
}

void DestroyHeldWindow(HWND* phWnd) {
    if (phWnd == nullptr || *phWnd == nullptr) return;
    const HWND hWnd = *phWnd;
    *phWnd = nullptr;
    ::DestroyWindow(hWnd);
}

BOOL IsBufferEmpty(const CJMComPtr<IJMBuffer>& spBuffer) {
    if (!spBuffer) return TRUE;
    return spBuffer->GetSize() == 0 ? TRUE : FALSE;
}

void ZeroRecord36(void* pRecord) {
    if (pRecord != nullptr) std::memset(pRecord, 0, 36);
}
