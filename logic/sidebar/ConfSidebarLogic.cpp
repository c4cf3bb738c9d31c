/*
 * Builds the conference sidebar of a chat, fits it to the session's state and carries out its
 * buttons. GetSidebar creates the control or moves the existing one to a new parent, then lets
 * UpdateMemberListContainer and UpdateUI fill it; when UpdateUI finds nothing to show, the control
 * is hidden and the call fails. Session events do not redraw the control directly but ask the
 * adapter to update its panel. The methods share m_pSidebarCtrl, which is null until the first
 * GetSidebar and again once the control is destroyed. The join, end and go-back clicks act through
 * the conference service or the session.
 */
#include "logic/sidebar/ConfSidebarLogic.h"

#include "ConfGlobalInfo.h"
#include "ConfLogicEvents.h"
#include "ConfStartType.h"
#include "ConfWindowCtrl.h"
#include "IConfEntryServiceMgr.h"
#include "IConfGroupEntry.h"
#include "IConfService.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/HostAccess.h"
#include "base/KeepConnected.h"
#include "base/ZKHelpers.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/JMTimer.h"
#include "hearth/TimeUtil.h"
#include "keelson/ContactUtil.h"
#include "keelson/GroupUtil.h"
#include "logic/base/ConfLogicHelpers.h"
#include "tiller/MsgTip.h"
#include "vovido/SidebarDisplay.h"
#include "vovido/MessageBox.h"
#include "calyx/ChatTip.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|ConfSidebarLogic";
constexpr int kLogLevel = 2;

constexpr LPCWSTR kSidebarLayout = L"CFSidebar.xml|SidebarCtrl";
constexpr LONG kCloseReason = 1000;
constexpr DWORD kCloseGoBack = 15;
// UpdateUI treats state 5 as being in the conference and 1 to 4 as connecting. State 0 stops the
// clock in HandleEvt_OnSessionStateChanged.
constexpr DWORD kStateInConf = 5;
constexpr INT kUIModeChatWindow = 1;
constexpr INT kUIModeMainPanel = 2;
constexpr DWORD kAppSharing = 3;
constexpr DWORD kAppVideo = 2;
constexpr DWORD kShareDocument = 3;
constexpr INT kBlueTipShowMs = 5000;
constexpr UINT kGoBackBoxFlags = 0x41;  // OK and Cancel, with the information icon
constexpr INT kBoxOk = 1;

constexpr LPCWSTR kJoinButtons[] = {L"btnJoinIn1", L"btnJoinIn2"};
constexpr LPCWSTR kEndButtons[] = {L"btnEndAV", L"btnEndAV2"};

// The prompts of the group entry's refusals of a start, by reason.
LPCWSTR CannotStartPrompt(INT nReason) {
    switch (nReason) {
        case 5: return L"Conference_GroupConf_AppBox_StartOrbPhone_Prompt";
        case 4: return L"Conference_GroupConf_AppBox_StartOrbPhone_Prompt2";
        case 6: return L"Conference_GroupConf_AppBox_StartOrbPhone_Prompt3";
        // A reason without a prompt shows no tip, but OnJoinInBtnClick still does not start the
        // session.
        default: return nullptr;
    }
}

// Accepts null because UpdateMemberListContainer goes on when its container was not found.
void SetHidden(IZKElement* pElement, BOOL bHidden) {
    if (pElement != nullptr) pElement->SetHidden(bHidden);
}

// Returns null when the lookup fails, so callers test the pointer and carry on without the combo.
CJMComPtr<NetStateCombo> FindCombo(IZKElement* pSidebar) {
    CJMComPtr<NetStateCombo> spCombo;
    if (!GetElementByName<NetStateCombo>(pSidebar, L"NetStateCombo", &spCombo)) spCombo = nullptr;
    return spCombo;
}

}  // namespace

CConfSidebarLogic::CConfSidebarLogic() {
    if (m_spTimerCallback) m_spTimerCallback->BindOnTimer(&CConfSidebarLogic::OnTimer);
}

CConfSidebarLogic::~CConfSidebarLogic() {
    // The control's listeners go before the control, so hiding and releasing it cannot call back
    // through them. Timers, posted tasks and the tip's close listener are then cut off while the
    // members they use still exist.
    m_listenerHelper.RemoveAllListeners();
    ReleaseSidebarCtrl();
    m_spTimerCallback.Teardown([](auto* pCallback) { JMTimer::EraseTimerCallback(pCallback); });
    m_taskFactory.RevokeAll();
    m_tipCloseHelper.RemoveAllListeners();
}

HRESULT CConfSidebarLogic::OnEvent(LONG nEvent, IJMData* pData) {
    switch (nEvent) {
        case Evt_OnSessionStateChanged: return HandleEvt_OnSessionStateChanged(pData);
        case Evt_ReshowMainPanel: return HandleEvt_ReshowMainPanel();
        case Evt_OnCreateSidebar: return HandleEvt_OnCreateSidebar();
        default: return S_OK;
    }
}

// On success the caller gets its own reference to the control; on failure *ppSidebar is null. An
// existing control is moved only when pParent is a frame; with another parent it stays where it is
// and is just refreshed.
HRESULT CConfSidebarLogic::GetSidebar(IZKElement* pParent, IZKControl** ppSidebar) {
    FOLIO_AVLOG(kLogLevel, kTag, L"[%p]GetSidebar begin. pParent[%p], m_pSidebarCtrl[%p], uin[%lu], RoomID[%lu]", this,
                pParent, m_pSidebarCtrl.p(), GetUin(), GetRoomID());
    if (ppSidebar != nullptr) *ppSidebar = nullptr;
    if (!m_pSidebarCtrl) {
        const HRESULT hr = CreateSidebarCtrl(pParent);
        if (FAILED(hr)) return hr;
    } else if (CJMComPtr<IZKFrame> spFrame = com::QueryTo<IZKFrame>(pParent)) {
        ShowSidebarCtrl(TRUE);
        if (ppSidebar != nullptr) m_pSidebarCtrl.CopyTo(ppSidebar);
        ApplyDisplayCheck();
        FOLIO_AVLOG(kLogLevel, kTag, L"GetSidebar | 展示跑马灯");
        ConfUtil::Misc::ReparentElement(pParent, m_pSidebarCtrl);
    }

    UpdateMemberListContainer();
    CJMStringW strStatus;
    // The branch above may already have handed out a reference, so a failure here must release it
    // and clear the pointer; otherwise the caller would get E_FAIL and leak the control.
    if (!UpdateUI(strStatus)) {
        ShowSidebarCtrl(FALSE);
        if (ppSidebar != nullptr && *ppSidebar != nullptr) {
            (*ppSidebar)->Release();
            *ppSidebar = nullptr;
        }
        FOLIO_AVLOG(kLogLevel, kTag, L"[%p]GetSidebar end, 隐藏跑马灯", this);
        return E_FAIL;
    }
    ShowSidebarCtrl(TRUE);
    // The null test keeps the control from being copied a second time when the branch above
    // already did so, which would leave one reference too many.
    if (ppSidebar != nullptr && *ppSidebar == nullptr) m_pSidebarCtrl.CopyTo(ppSidebar);
    FOLIO_AVLOG(kLogLevel, kTag, L"[%p]GetSidebar end, 展示跑马灯, %s", this, strStatus.GetString());
    return S_OK;
}

HRESULT CConfSidebarLogic::CreateSidebarCtrl(IZKElement* pParent) {
    const CJMStringW strLayout = ConfUtil::GetXtmlConferenceDir() + kSidebarLayout;
    CJMComPtr<IZKControl> spControl;
    if (FAILED(CreateZKElementByXtml<IZKControl>(strLayout.GetString(), &spControl, pParent, nullptr)) || !spControl) {
        FOLIO_AVLOG(kLogLevel, kTag, L"GetSidebar | *** CreateZKObjectByXtml() FAILED, xml=%s", strLayout.GetString());
        return E_FAIL;
    }
    // Stored before the listeners are added, since they are attached through this member. They are
    // added once for each control created; refreshing an existing one does not pass here.
    m_pSidebarCtrl = spControl;
    // When the framework destroys the control, OnSidebarDestroy drops the listeners and the
    // pointer, and the next GetSidebar creates a new control instead of using a dead one.
    m_listenerHelper.AddEventListener(m_pSidebarCtrl, kDestroyEvent, &CConfSidebarLogic::OnSidebarDestroy);
    for (LPCWSTR pszName : kJoinButtons)
        m_listenerHelper.AddEventListenerByName(m_pSidebarCtrl, pszName, kClickEvent, &CConfSidebarLogic::OnJoinInBtnClick);
    for (LPCWSTR pszName : kEndButtons)
        m_listenerHelper.AddEventListenerByName(m_pSidebarCtrl, pszName, kClickEvent, &CConfSidebarLogic::OnEndAVBtnClick);
    m_listenerHelper.AddEventListenerByName(m_pSidebarCtrl, L"btnGoback", kClickEvent,
                                            &CConfSidebarLogic::OnGoBackBtnClick);
    FOLIO_AVLOG(kLogLevel, kTag, L"[%p]GetSidebar, 创建跑马灯控件成功! m_pSidebarCtrl[%p]", this, m_pSidebarCtrl.p());
    // The same account call as the conference toolbar's.
    if (CJMComPtr<NetStateCombo> spCombo = FindCombo(m_pSidebarCtrl)) {
        spCombo->SetNetLevel(0);
        spCombo->SetShowMode(1);
        spCombo->SetNetLevel(41);
        spCombo->SetUin(GetUin(), 0);
    }
    return S_OK;
}

// The sidebar is folded for this chat while the host does not show marquees in full: the
// marquee then stays out of sight.
void CConfSidebarLogic::ApplyDisplayCheck() {
    CJMComPtr<ISidebarDisplayFlagService> spFlags;
    CJMComPtr<ISidebarFoldService> spFold;
    // The starting value 1 means shown in full, and a missing service or failed call also ends the
    // check without hiding. Flags of 3 have bit 0 set and return; flags of 2 go on to ask about
    // the fold. This method hides but never shows.
    DWORD dwFlags = 1, dwFolded = 0;
    if (!m_pSidebarCtrl || !Util::Core::GetService(&spFlags) || !spFlags || FAILED(spFlags->GetFlags(&dwFlags)) ||
        (dwFlags & 1) != 0)
        return;
    if (Util::Core::GetService(&spFold) && spFold && SUCCEEDED(spFold->IsFolded(GetUin(), &dwFolded)) && dwFolded == 1)
        ShowSidebarCtrl(FALSE);
}

// Returns FALSE when the sidebar should not be seen, which makes GetSidebar hide it. strStatus is
// filled once the room info has been read, so the earlier exits leave it as the caller passed it.
BOOL CConfSidebarLogic::UpdateUI(CJMStringW& strStatus) {
    Calyx::CKeepConnected* pKeepConnected = CKeepConnected::GetInstance();
    if (pKeepConnected == nullptr || !pKeepConnected->IsSelfOnline()) {
        FOLIO_AVLOG(kLogLevel, kTag, L"UpdateUI, 不在线");
        return FALSE;
    }
    if (!m_pSidebarCtrl) {
        FOLIO_AVLOG(kLogLevel, kTag, L"UpdateUI, m_pSidebarCtrl=NULL");
        return FALSE;
    }
    CJMComPtr<IConfSession> spSession;
    if (!GetSession(&spSession)) {
        FOLIO_AVLOG(kLogLevel, kTag, L"UpdateUI, GetSession fail");
        return FALSE;
    }
    CJMComPtr<IConfRoomInfo> spRoomInfo;
    if (FAILED(spSession->GetRoomInfo(&spRoomInfo)) || !spRoomInfo) {
        FOLIO_AVLOG(kLogLevel, kTag, L"UpdateUI, GetRoomInfo fail");
        return FALSE;
    }

    // These values stand in when a getter fails: app type 0 hides the sidebar below, and share
    // type 1 selects the screen-sharing logo.
    DWORD dwState = 0, dwAppType = 0, dwShareType = 1;
    BOOL bOnlyMe = FALSE;
    CJMBSTR bsBrief;
    spSession->GetSessionState(&dwState);
    spRoomInfo->get_AppType(&dwAppType);
    spRoomInfo->get_ShareType(&dwShareType);
    if (FAILED(spRoomInfo->get_BriefText(&bsBrief.m_str))) bsBrief.Empty();
    spRoomInfo->IsOnlySelfInRoom(&bOnlyMe);
    const tagConfGlobalInfo* pGlobalInfo = GetGlobalInfoPtr();
    const INT nUIMode = pGlobalInfo != nullptr ? pGlobalInfo->nUIMode : 0;
    const CJMStringW strBrief(bsBrief.m_str != nullptr ? bsBrief.m_str : L"");
    strStatus.Format(L"UpdateUI, eState[%d], eAppType[%d], bsBriefText[%s], bOnlyMe[%d], eMode[%d]", dwState, dwAppType,
                     strBrief.GetString(), bOnlyMe, nUIMode);
    // Being alone in the room hides the sidebar in state 0 but not in state 5, where this member
    // is the one taking part. With others in the room, state 0 passes, so that the join button can
    // be offered. In main panel mode the sidebar is not used.
    if (dwAppType == 0 || strBrief.IsEmpty() || (dwState == 0 && bOnlyMe) || nUIMode == kUIModeMainPanel) {
        FOLIO_AVLOG(kLogLevel, kTag, L"%s", strStatus.GetString());
        return FALSE;
    }

    CJMComPtr<ImageElement> spLogo;
    CJMComPtr<NetStateCombo> spCombo;
    // All nine elements are needed: if the layout lacks one of these names, nothing is changed and
    // the sidebar is hidden.
    CJMComPtr<IZKElement> spBrief, spJoin1, spJoin2, spEnd, spToolbarFrame, spEnd2, spGoBack;
    if (!GetElementByName<ImageElement>(m_pSidebarCtrl, L"imageLogo", &spLogo) ||
        !GetElementByName<NetStateCombo>(m_pSidebarCtrl, L"NetStateCombo", &spCombo) ||
        !GetElementByName<IZKElement>(m_pSidebarCtrl, L"staticBrief", &spBrief) ||
        !GetElementByName<IZKElement>(m_pSidebarCtrl, L"btnJoinIn1", &spJoin1) ||
        !GetElementByName<IZKElement>(m_pSidebarCtrl, L"btnJoinIn2", &spJoin2) ||
        !GetElementByName<IZKElement>(m_pSidebarCtrl, L"btnEndAV", &spEnd) ||
        !GetElementByName<IZKElement>(m_pSidebarCtrl, L"AVToolbarFrame", &spToolbarFrame) ||
        !GetElementByName<IZKElement>(m_pSidebarCtrl, L"btnEndAV2", &spEnd2) ||
        !GetElementByName<IZKElement>(m_pSidebarCtrl, L"btnGoback", &spGoBack)) {
        FOLIO_AVLOG(kLogLevel, kTag, L"UpdateUI, GetElementByName() FAILED!");
        return FALSE;
    }

    const BOOL bInConf = dwState == kStateInConf ? TRUE : FALSE;
    if (bInConf) {
        CJMComPtr<IConfMainPanelLogic> spMainPanel;
        BOOL bPanelShown = FALSE;
        // While the main panel is visible the elements keep their last look, but TRUE still lets
        // GetSidebar show the sidebar.
        if (GetLogic(&spMainPanel) && SUCCEEDED(spMainPanel->IsMainPanelVisible(&bPanelShown)) && bPanelShown)
            return TRUE;
        spToolbarFrame->SetHidden(FALSE);
        CJMComPtr<IConfToolbarLogic> spToolbarLogic;
        CJMComPtr<IJMCFToolbar> spToolbar;
        if (GetToolbarLogic(&spToolbarLogic)) spToolbarLogic->GetToolbar(spToolbarFrame, &spToolbar);
    } else {
        spToolbarFrame->SetHidden(TRUE);
    }

    const CJMStringW strRes = ConfUtil::GetResConferenceDir();
    CJMStringW strLogo;
    CJMStringW strText = strBrief;
    BOOL bShowCombo = FALSE;
    BOOL bShowJoin = FALSE;
    // For video and sharing, the join button is hidden only in state 5; for audio it is hidden
    // while connecting too. In state 2, a video conference shows its brief text with the join
    // button, an audio one the connecting text without it.
    if (dwAppType == kAppSharing || dwAppType == kAppVideo) {
        if (dwAppType == kAppVideo)
            strLogo = strRes + L"Sidebar\\VideoLogo.png";
        else
            strLogo = strRes + (dwShareType == kShareDocument ? L"Sidebar\\FolioLogo.png" : L"Sidebar\\ScreenShareLogo.png");
        bShowJoin = bInConf ? FALSE : TRUE;
    } else {
        strLogo = strRes + L"Sidebar\\AudioLogo.png";
        // The range leaves out 0 and 5. In state 0 the room's brief text stays, and the join
        // button is offered.
        const BOOL bConnecting = dwState >= 1 && dwState <= 4 ? TRUE : FALSE;
        if (bInConf) {
            strText = LoadPluginString(L"Conference_AppInfo_SelfInAudioState");
            bShowCombo = TRUE;
        } else if (bConnecting) {
            strText = LoadPluginString(L"Conference_AppInfo_Connecting");
        }
        bShowJoin = bInConf || bConnecting ? FALSE : TRUE;
    }
    spLogo->SetImage(strLogo.GetString());
    spBrief->SetText(strText.GetString());
    // The combo, whose clock HandleEvt_OnSessionStateChanged runs, appears only for audio in state
    // 5.
    spCombo->SetHidden(bShowCombo ? FALSE : TRUE);
    spJoin1->SetHidden(bShowJoin ? FALSE : TRUE);
    // The second join button stays hidden in every state handled here, though it has the same
    // click handler as the first.
    spJoin2->SetHidden(TRUE);
    // The two end buttons never show together, because bShowJoin is FALSE in state 5. For an
    // administrator of an audio conference, state 0 shows btnEndAV, state 3 neither, and state 5
    // btnEndAV2 with btnGoback.
    const BOOL bAdmin = IsSelfGroupAdminOrCreator(GetUin());
    spEnd->SetHidden(bAdmin && bShowJoin ? FALSE : TRUE);
    spEnd2->SetHidden(bAdmin && bInConf ? FALSE : TRUE);
    spGoBack->SetHidden(bAdmin && bInConf ? FALSE : TRUE);
    return TRUE;
}

// Places the member list according to the UI mode. It needs the window that owns the control, so a
// control not yet in a window is left untouched.
void CConfSidebarLogic::UpdateMemberListContainer() {
    CJMComPtr<IZKFrame> spFrame = com::QueryTo<IZKFrame>(m_pSidebarCtrl.p());
    CJMComPtr<IZKWin> spWin;
    CJMComPtr<IConfAdapterLogic> spAdapter;
    if (!spFrame || FAILED(spFrame->GetOwnerWin(&spWin)) || !spWin || !GetAdapterLogic(&spAdapter)) return;
    CJMComPtr<IZKElement> spContainer;
    GetElementByName<IZKElement>(m_pSidebarCtrl, L"CFSidebarMemberListContainer", &spContainer);
    BOOL bOwnWindow = FALSE;
    // A flag that cannot be read counts as not set, and the container is hidden.
    if (FAILED(spAdapter->GetFlag(2, &bOwnWindow)) || !bOwnWindow) {
        SetHidden(spContainer, TRUE);
        return;
    }
    const tagConfGlobalInfo* pGlobalInfo = GetGlobalInfoPtr();
    if (pGlobalInfo == nullptr) return;
    switch (pGlobalInfo->nUIMode) {
        case kUIModeChatWindow:
            // The container is the parent handed to the adapter for the list, so without it there
            // is nowhere to show the list in this mode.
            if (!spContainer) return;
            spAdapter->ShowIndWndMemberList(TRUE, 1, spContainer, nullptr);
            SetHidden(spContainer, FALSE);
            break;
        case kUIModeMainPanel:
            // The adapter is told to take the list down as well, not just to have its container
            // hidden; the other modes below only hide the container.
            spAdapter->ShowIndWndMemberList(FALSE, 1, nullptr, nullptr);
            SetHidden(spContainer, TRUE);
            break;
        default: SetHidden(spContainer, TRUE); break;
    }
}

// Event 1 repeats the fold check and asks the adapter to update its panel, even without a control,
// since ApplyDisplayCheck tests for one itself. Event 2 concerns the member list and needs the
// control.
HRESULT CConfSidebarLogic::OnSidebarEvent(LONG nEvent) {
    if (nEvent == 1) {
        ApplyDisplayCheck();
        CJMComPtr<IConfAdapterLogic> spAdapter;
        if (GetAdapterLogic(&spAdapter)) spAdapter->UpdateAVPanel();
    } else if (nEvent == 2 && m_pSidebarCtrl) {
        UpdateMemberListContainer();
    }
    return S_OK;
}

HRESULT CConfSidebarLogic::ShowAutoTip(LPCWSTR pszText, DWORD dwTimeoutMs) {
    // Hiding first also erases the timer of the previous tip. Otherwise, with a 5000 ms tip
    // followed by another after 3000 ms, the first timer would close the second tip 2000 ms after
    // it appeared.
    HideAutoTip();
    // A timeout of 0 sets no timer, so the tip stays until it is closed or replaced.
    if (dwTimeoutMs != 0) JMTimer::SetTimeout(dwTimeoutMs, m_spTimerCallback, kTimerAutoTip);
    CJMComPtr<IZKElement> spTip, spText;
    if (!GetElementByName<IZKElement>(m_pSidebarCtrl, L"AutoTip", &spTip) ||
        !GetElementByName<IZKElement>(spTip, L"AutoTipText", &spText))
        return S_OK;
    // The text is set while the tip is still hidden, so the previous text is not shown again. A
    // null text becomes an empty one.
    spText->SetText(pszText != nullptr ? pszText : L"");
    spTip->SetHidden(FALSE);
    return S_OK;
}

// Shared by the timer, the close button and ShowAutoTip. It erases the timer even when no tip
// element is found, so a tip closed by hand leaves no timeout behind.
HRESULT CConfSidebarLogic::HideAutoTip() {
    JMTimer::EraseTimerCallback(m_spTimerCallback, kTimerAutoTip);
    CJMComPtr<IZKElement> spTip;
    if (GetElementByName<IZKElement>(m_pSidebarCtrl, L"AutoTip", &spTip)) spTip->SetHidden(TRUE);
    return S_OK;
}

HRESULT CConfSidebarLogic::OnTimer(DWORD dwTimerId) {
    if (dwTimerId != kTimerAutoTip) return S_OK;
    JMTimer::EraseTimerCallback(m_spTimerCallback, kTimerAutoTip);
    return HideAutoTip();
}

// Acts on the new state alone; the old one is just logged. State 0 stops the clock and 5 starts
// it, and both ask the adapter to update its panel. Other states, such as 1 to 4 while connecting,
// return before that.
HRESULT CConfSidebarLogic::HandleEvt_OnSessionStateChanged(IJMData* pData) {
    if (pData == nullptr) return E_INVALIDARG;
    const DWORD dwStateOld = LogicArg::Get(pData, LogicArg::dwArg0, 0);
    const DWORD dwStateNew = LogicArg::Get(pData, LogicArg::dwArg1, 0);
    FOLIO_AVLOG(kLogLevel, kTag,
                L"[%p]HandleEvt_OnSessionStateChanged | dwStateOld[%lu], dwStateNew[%lu], uin[%lu], RoomID[%lu]", this,
                dwStateOld, dwStateNew, GetUin(), GetRoomID());
    CJMComPtr<NetStateCombo> spCombo = FindCombo(m_pSidebarCtrl);
    if (dwStateNew == 0) {
        if (spCombo) spCombo->StartClock(FALSE);
    } else if (dwStateNew == kStateInConf) {
        if (spCombo) {
            // The start time is the moment of this event and is set before the clock runs, so the
            // clock counts this member's own time in the conference, not the age of the room.
            spCombo->SetStartTime(static_cast<DWORD>(Util::Time::GetRegulatedTime()));
            spCombo->StartClock(TRUE);
        }
    } else {
        return S_OK;
    }
    // Reached for states 0 and 5 even when there is no combo, because the panel needs the update
    // whether or not the sidebar exists.
    CJMComPtr<IConfAdapterLogic> spAdapter;
    if (GetAdapterLogic(&spAdapter)) spAdapter->UpdateAVPanel();
    return S_OK;
}

HRESULT CConfSidebarLogic::HandleEvt_ReshowMainPanel() {
    // TRUE makes a failed visibility query count as hidden. The tab is selected only when the
    // sidebar is really unhidden, so reshowing the main panel does not bring up a tab without
    // content.
    BOOL bHidden = TRUE;
    CJMComPtr<IConfAdapterLogic> spAdapter;
    if (m_pSidebarCtrl && SUCCEEDED(m_pSidebarCtrl->IsHidden(&bHidden)) && !bHidden && GetAdapterLogic(&spAdapter))
        spAdapter->SelectSidebarConfTab();
    return S_OK;
}

HRESULT CConfSidebarLogic::HandleEvt_OnCreateSidebar() {
    FOLIO_AVLOG(kLogLevel, kTag, L"[%p]HandleEvt_OnCreateSidebar | uin[%lu], RoomID[%lu]", this, GetUin(), GetRoomID());
    // Just an unset mode becomes chat window mode; a mode of 2 chosen earlier stays 2.
    if (tagConfGlobalInfo* pGlobalInfo = GetGlobalInfoPtr(); pGlobalInfo != nullptr && pGlobalInfo->nUIMode == 0)
        pGlobalInfo->nUIMode = kUIModeChatWindow;
    CJMComPtr<IConfSession> spSession;
    CJMComPtr<IConfRoomInfo> spRoomInfo;
    CJMComPtr<IJMData> spAppInfo = Util::Data::NewData();
    CJMComPtr<IJMArray> spUins;
    if (GetSession(&spSession) && SUCCEEDED(spSession->GetRoomInfo(&spRoomInfo)) && spRoomInfo && spAppInfo &&
        Util::Data::CreateJMArray(&spUins) && spUins) {
        // Saves a first description of the room with this member alone in it: the user number 1
        // has to match the single account put into the array. App type 1 is neither 2 nor 3, so
        // UpdateUI would treat it as audio.
        spAppInfo->SetDWord("dwAppType", 1);
        spAppInfo->SetDWord("dwUserNum", 1);
        spUins->AddUInt64(Util::Contact::GetSelfUin());
        spAppInfo->SetArray("arUin64", spUins);
        spRoomInfo->SaveAppInfo(spAppInfo);
    }
    // The tip's close button is connected here, not in CreateSidebarCtrl, and through a helper of
    // its own that the destructor clears.
    if (m_pSidebarCtrl)
        m_tipCloseHelper.AddEventListenerByName(m_pSidebarCtrl, L"AutoTipClose", kClickEvent,
                                                &CConfSidebarLogic::OnAutoTipCloseClick);
    return S_OK;
}

// Joins the room of this chat: a group is first asked whether it allows a start, then the join is
// reported, then the service starts the session. The result of the start is not returned; each
// path ends in S_OK.
HRESULT CConfSidebarLogic::OnJoinInBtnClick(DWORD, IZKElement*, IJMData*) {
    Util::Core::SendReport(L"0X8003D70");
    const DWORD dwUin = GetUin();
    const INT nChatType = GetChatType();
    if (nChatType == kChatGroup) {
        CJMComPtr<IConfGroupEntry> spGroupEntry;
        INT nReason = 0;
        // A missing entry service does not block the join; only an explicit refusal does. Chats
        // that are not groups skip the question.
        if (Util::Core::GetService(&spGroupEntry) && spGroupEntry && !spGroupEntry->CanStart(dwUin, &nReason)) {
            if (LPCWSTR pszPrompt = CannotStartPrompt(nReason))
                Util::Calyx::WriteBlueTipEx(dwUin, 1, LoadPluginString(pszPrompt), 2, kBlueTipShowMs, L"", GUID_NULL, 1);
            return S_OK;
        }
    }
    DWORD dwAppType = GetAppType();
    // The share type serves the report alone, and 1 is reported when the room info cannot be read.
    // The report goes out before the service is looked up, so it counts the click and not a
    // successful start.
    DWORD dwShareType = 1;
    CJMComPtr<IConfSession> spSession;
    CJMComPtr<IConfRoomInfo> spRoomInfo;
    if (GetSession(&spSession) && SUCCEEDED(spSession->GetRoomInfo(&spRoomInfo)) && spRoomInfo)
        spRoomInfo->get_ShareType(&dwShareType);
    // The group's usage report of a join from the sidebar, for this group.
    CJMComPtr<IConfEntryServiceMgr> spEntryServices;
    CJMComPtr<IConfEntryGroupDataReportMgr> spReports;
    if (Util::Core::GetService(&spEntryServices) && spEntryServices &&
        SUCCEEDED(spEntryServices->GetGroupDataReportMgr(&spReports)) && spReports)
        spReports->ReportSidebarJoin(dwUin, nChatType, dwAppType, dwShareType);

    CJMComPtr<IConfService> spService;
    CJMComPtr<IJMData> spArgs = Util::Data::NewData();
    if (!Util::Core::GetService(&spService) || !spService || !spArgs) return S_OK;
    spArgs->SetBool("bEnableMic", TRUE);
    // A visitor of a public group enters with a start type of its own; everybody else joins as a
    // member. In both cases the microphone is requested on through the arguments above.
    const DWORD dwStartType = Util::Group::IsVisitorInPublicGroup(dwUin) ? ESTART_VISITOR : ESTART_JOIN;
    spService->StartSession(tagConfSessionID(dwUin, GetSessionType()), dwStartType, nullptr, spArgs, nullptr);
    return S_OK;
}

// Ends the room for every member: only an administrator or the creator of the group may, so
// the right is checked again at the click, whatever the buttons showed.
HRESULT CConfSidebarLogic::OnEndAVBtnClick(DWORD, IZKElement*, IJMData*) {
    const DWORD dwUin = GetUin();
    if (!IsSelfGroupAdminOrCreator(dwUin)) {
        FOLIO_AVLOG(kLogLevel, kTag, L"OnEndAVBtnClick, not an administrator of %lu", dwUin);
        return S_OK;
    }
    CJMComPtr<IConfService> spService;
    CJMComPtr<IConfSession> spSession;
    // The session object is not used further: the call just makes sure that a session exists
    // before its ID and room are handed to the service.
    if (!Util::Core::GetService(&spService) || !spService || !GetSession(&spSession)) return S_OK;
    tagConfSessionID sessionID;
    GetSessionID(&sessionID);
    spService->KickoutEverybody(sessionID, GetRoomID());
    return S_OK;
}

// Leaves the conference, asking first when the main panel is in use. In chat window mode the
// session is closed without a question.
HRESULT CConfSidebarLogic::OnGoBackBtnClick(DWORD, IZKElement*, IJMData*) {
    const DWORD dwUin = GetUin();
    // Read before the box and before the session is closed, because it chooses both the question's
    // wording and the tip written at the end.
    const BOOL bInterview = GetChatType() == kChatDiscuss && ConfUtil::Discuss::IsHrDiscussAttrZero(dwUin) ? TRUE : FALSE;
    const tagConfGlobalInfo* pGlobalInfo = GetGlobalInfoPtr();
    if (pGlobalInfo != nullptr && pGlobalInfo->nUIMode == kUIModeMainPanel) {
        CJMComPtr<IUnknown> spParent;
        CJMComPtr<IConfSession> spSession;
        // The box prefers the session's own control as its parent; when there is none, the chat's
        // frame window takes its place.
        if (!GetSession(&spSession) || FAILED(spSession->GetControl(&spParent)) || !spParent) {
            FOLIO_AVLOG(kLogLevel, kTag, L"OnGoBackBtnClick() -- GetMsgBoxParent Failed!!!");
            CJMComPtr<IZKWin> spWin;
            ConfUtil::GetChatFrameWin(dwUin, GetChatType(), &spWin);
            spParent = spWin.p();
        }
        const CJMStringW strText = LoadPluginString(bInterview ? L"Conference_QuitConf_ConfirmWording"
                                                               : L"Conference_GoBackAIO_ConfirmWording");
        const CJMStringW strTitle = LoadPluginString(L"AV_Frame_Tip");
        // The box runs a loop of its own: this object must outlive it, and when nobody else
        // holds it any more once the box is closed, there is nothing left to go back from.
        GetUnknown()->AddRef();
        const INT nAnswer = Util::Misc::MessageBoxW(spParent, strText.GetString(), strTitle.GetString(), kGoBackBoxFlags);
        // Release comes first so that it also runs when the answer is Cancel; with the operands
        // swapped, a cancelled box would leak a reference. After a count of 0 this object is gone,
        // so the method must return without touching a member.
        if (GetUnknown()->Release() == 0 || nAnswer != kBoxOk) return S_OK;
    }
    Util::Core::SendReport(L"0X8003D6C");
    FOLIO_AVLOG(kLogLevel, kTag, L"OnGoBackBtnClick()");
    CJMComPtr<IConfSession> spSession;
    if (GetSession(&spSession)) spSession->Close(kCloseReason, kCloseGoBack);
    // The account and bInterview are locals read at the top, so the tip can be written after Close
    // without asking the session for anything.
    if (bInterview)
        Util::ChatSession::WriteMsgTipInChatSession(dwUin, kChatDiscuss, 2,
                                                    LoadPluginString(L"Conference_Hr_EndTips_ForInterviewer"), 0);
    return S_OK;
}

HRESULT CConfSidebarLogic::OnAutoTipCloseClick(DWORD, IZKElement*, IJMData*) { return HideAutoTip(); }

HRESULT CConfSidebarLogic::OnSidebarDestroy(DWORD, IZKElement*, IJMData*) {
    FOLIO_AVLOG(kLogLevel, kTag, L"[%p]OnSidebarDestroy | 销毁跑马灯控件 pSidebarCtrl[%p] ,uin[%lu], RoomID[%lu]", this,
                m_pSidebarCtrl.p(), GetUin(), GetRoomID());
    // The listeners are tied to the control being destroyed and go first. Once the pointer is
    // cleared, ShowSidebarCtrl does nothing until GetSidebar creates a control again.
    m_listenerHelper.RemoveAllListeners();
    ReleaseSidebarCtrl();
    return S_OK;
}

// Does nothing without a control, which lets ReleaseSidebarCtrl run from the destructor even if no
// sidebar was ever created.
void CConfSidebarLogic::ShowSidebarCtrl(BOOL bShow) {
    if (m_pSidebarCtrl) m_pSidebarCtrl->SetHidden(bShow ? FALSE : TRUE);
}

void CConfSidebarLogic::ReleaseSidebarCtrl() {
    // Hidden before the reference is dropped, because a caller of GetSidebar may still hold one
    // and keep the control alive on screen.
    ShowSidebarCtrl(FALSE);
    m_pSidebarCtrl = nullptr;
}
