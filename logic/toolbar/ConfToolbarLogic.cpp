/*
 * Creates and owns the conference toolbar, keeps its buttons in step with the session, and turns
 * their clicks into session events or calls to other logics. GetToolbar builds the toolbar on
 * first use and afterwards moves the same one to a new parent, so layout depends on whether the
 * main panel is visible. Session events update the remembered sharer, full-screen state and view
 * count, from which buttons are enabled or hidden. A timer refreshes the network level while it
 * runs. Share clicks go on to IConfToolbarMgrLogic, while camera, view and full-screen clicks
 * raise events.
 */
#include "logic/toolbar/ConfToolbarLogic.h"

#include <algorithm>
#include <vector>

#include "ConfGlobalInfo.h"
#include "ConfLogicEvents.h"
#include "ConfSessionID.h"
#include "ConfStartType.h"
#include "IConfService.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/HostAccess.h"
#include "base/SelfReference.h"
#include "calyx/AVDeviceState.h"
#include "hearth/DataUtil.h"
#include "keelson/ContactUtil.h"
#include "keelson/DataReport.h"
#include "logic/base/ConfLogicHelpers.h"
#include "tiller/MsgTip.h"
#include "vovido/MessageBox.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|ConfToolbarLogic";
// Identifies the timer when it is set, when it fires and when it is erased, so the three uses must
// stay the same.
constexpr DWORD kNetTimer = 0;
constexpr DWORD kNetTimerMs = 1000;

constexpr LPCWSTR kGoBackBtn = L"GoBackBtn";
constexpr LPCWSTR kEndConfBtn = L"EndConfBtn";
constexpr LPCWSTR kOpenCameraBtn = L"OpenCameraBtn";
constexpr LPCWSTR kScreenShareBtn = L"OpenScreenShareBtn";
constexpr LPCWSTR kWhiteboardBtn = L"OpenWhiteboardShareBtn";
constexpr LPCWSTR kFolioBtn = L"OpenFolioBtn";
constexpr LPCWSTR kFullScreenBtn = L"FullScreenBtn";
constexpr LPCWSTR kSwitchViewBtn = L"SwitchVideoViewBtn";
constexpr LPCWSTR kComboNetState = L"ComboNetState";
constexpr LPCWSTR kVolumeCtrl = L"VolumnCtrl";

constexpr LPCWSTR kBoxTitle = L"AV_Frame_Tip";
constexpr UINT kBoxOkCancel = MB_ICONINFORMATION | MB_OKCANCEL;
constexpr UINT kBoxInfo = MB_ICONINFORMATION;

constexpr INT kUIModeMainPanel = 2;
constexpr LONG kCloseReason = 1000;
constexpr DWORD kCloseGoBack = 15;
// From this many views on, no further share can get its right.
constexpr DWORD kMaxViews = 16;

// The device-state reports of the toolbar: the camera (3), the two loss rates (8 and 9).
constexpr DWORD kDeviceCamera = 3;
constexpr DWORD kCodeCameraOpened = 13;
constexpr DWORD kCodeNoVideoStart = 14;
constexpr DWORD kDeviceUpLoss = 8;
constexpr DWORD kDeviceDownLoss = 9;

constexpr DWORD kReportScreenShareBtn = 0x800A4B6;
constexpr DWORD kReportSplitView = 0x800A036;
constexpr DWORD kReportRoomMuted = 0x800AB7F;
constexpr DWORD kReportChannel = 3;

// The sidebar of an interview discussion keeps its width on the way back.
constexpr DWORD kSidebarEvtMinWidth = 1012;
constexpr LPCWSTR kMinWidth = L"166";

// Lower bounds of line quality in percent. The number of bounds reached is the level, so the five
// entries give levels 0 to 5.
const INT kNetThresholds[] = {75, 80, 85, 90, 95};

CJMComPtr<IJMData> NewBag() { return Util::Data::NewData(); }

void SetAttribute(IZKElement* pElement, LPCWSTR pszName, LPCWSTR pszValue) {
    if (CJMComPtr<IZKAttributeSupporter> spAttributes = com::QueryTo<IZKAttributeSupporter>(pElement))
        spAttributes->SetAttribute(pszName, pszValue);
}

// Accepts a null element, so callers can pass the result of Element() straight in, even for a
// button that the toolbar lacks.
void SetHidden(IZKElement* pElement, BOOL bHidden) {
    if (pElement != nullptr) pElement->SetHidden(bHidden);
}

}  // namespace

// Each handler is bound before its extension is registered, so a broadcast that arrives right
// after registration already finds it. The timer is only bound here and starts in GetToolbar.
CConfToolbarLogic::CConfToolbarLogic() {
    if (m_spRoomInfoExt) {
        m_spRoomInfoExt->BindOnAppInfoUpdate(&CConfToolbarLogic::OnAppInfoUpdate);
        CoreRegisterExtension(com::IidOf<IConfRoomInfoExt>(), nullptr, m_spRoomInfoExt->GetUnknown());
    }
    if (m_spStateExt) {
        m_spStateExt->BindOnUpdateToolbarState(&CConfToolbarLogic::OnUpdateToolbarState);
        CoreRegisterExtension(com::IidOf<ICFUpdateToolbarStateExt>(), nullptr, m_spStateExt->GetUnknown());
    }
    if (m_spTimer) m_spTimer->BindOnTimer(&CConfToolbarLogic::OnTimer);
}

// Ends every route by which a callback could still reach this object: both extensions, the element
// listeners and the timer. The toolbar reference is dropped last, after its listeners are gone.
CConfToolbarLogic::~CConfToolbarLogic() {
    m_spRoomInfoExt.Teardown([](auto* p) { CoreUnregisterExtension(com::IidOf<IConfRoomInfoExt>(), p->GetUnknown()); });
    m_spStateExt.Teardown(
        [](auto* p) { CoreUnregisterExtension(com::IidOf<ICFUpdateToolbarStateExt>(), p->GetUnknown()); });
    m_listenerHelper.RemoveAllListeners();
    m_spTimer.Teardown([](auto* cb) { JMTimer::EraseTimerCallback(cb, kNetTimer); });
    m_pToolbar = nullptr;
}

HRESULT CConfToolbarLogic::OnEvent(LONG nEvent, IJMData* pData) {
    switch (nEvent) {
        case Evt_OnSessionStateChanged: return HandleEvt_OnSessionStateChanged(pData);
        case Evt_OnMainPanelBeCreated: return HandleEvt_OnMainPanelBeCreated();
        case Evt_OnMainPanelDestroy:
            if (m_spTimer) JMTimer::EraseTimerCallback(m_spTimer.p(), kNetTimer);
            return S_OK;
        case Evt_OnShareUinChanged: return HandleEvent_ShareUinChanged(pData);
        case Evt_OnFullScreenChanged:
            // Hides the three buttons during the change. The entered or exited event that follows
            // works out their proper state again through UpdateButtons.
            for (LPCWSTR pszName : {kGoBackBtn, kEndConfBtn, kFullScreenBtn}) SetHidden(Element(pszName), TRUE);
            return S_OK;
        case Evt_OnFullScreenEntered:
        case Evt_OnFullScreenExited:
            // The flag has to be stored first, because UpdateButtons reads it for visibility, face
            // and width.
            m_bFullScreen = nEvent == Evt_OnFullScreenEntered ? TRUE : FALSE;
            UpdateButtons();
            return S_OK;
        case Evt_OnViewCountChange: return HandleEvt_OnViewCountChange();
        default: return S_OK;
    }
}

// --- the toolbar --------------------------------------------------------------------------

HRESULT CConfToolbarLogic::GetExistingToolbar(IJMCFToolbar** ppToolbar) {
    // Never creates a toolbar. E_FAIL tells the caller that there is none yet, or that it passed
    // no place for the result.
    if (ppToolbar == nullptr || !m_pToolbar) return E_FAIL;
    return m_pToolbar.CopyTo(ppToolbar);
}

HRESULT CConfToolbarLogic::GetToolbar(IZKElement* pParent, IJMCFToolbar** ppToolbar) {
    // Cleared at once, so the caller doesn't keep a stale pointer when creation fails below.
    if (ppToolbar != nullptr) *ppToolbar = nullptr;
    if (m_pToolbar) {
        // The existing toolbar is moved only if the new parent is a frame. With another parent, or
        // none, it stays where it is and just its layout is refreshed.
        if (CJMComPtr<IZKFrame> spFrame = com::QueryTo<IZKFrame>(pParent))
            ConfUtil::Misc::ReparentElement(spFrame, com::QueryTo<IZKElement>(m_pToolbar.p()));
        UpdateToolbarLayout();
        if (ppToolbar != nullptr) m_pToolbar.CopyTo(ppToolbar);
        return S_OK;
    }
    if (FAILED(CreateToolbar(pParent))) return E_FAIL;
    // Listeners come before the layout, and both before the adapter adds its own go-back button,
    // which needs the finished toolbar as its parent.
    BindToolbar();
    UpdateToolbarLayout();
    CJMComPtr<IConfAdapterLogic> spAdapter;
    if (GetAdapterLogic(&spAdapter)) spAdapter->CreateGoBackBtn(com::QueryTo<IZKElement>(m_pToolbar.p()));
    if (ppToolbar != nullptr && m_pToolbar) m_pToolbar.CopyTo(ppToolbar);
    const DWORD dwUin = GetUin();
    if (CJMComPtr<NetStateCombo> spCombo = com::QueryTo<NetStateCombo>(Element(kComboNetState).p()))
        spCombo->SetUin(dwUin, 0);
    // A conference that did not start as a video conference reports its camera as not started.
    // Opening the camera later replaces this with kCodeCameraOpened.
    if (GetStartType() != ESTART_VIDEO) DeviceState(kDeviceCamera, kCodeNoVideoStart);
    if (CJMComPtr<IVolumeCtrl> spVolume = com::QueryTo<IVolumeCtrl>(Element(kVolumeCtrl).p())) spVolume->SetUin(dwUin, 0);
    // From here on RefreshNetState runs about once a second, until the main panel is destroyed or
    // this object goes.
    if (m_spTimer) JMTimer::SetInterval(kNetTimerMs, m_spTimer.p(), kNetTimer);
    return S_OK;
}

HRESULT CConfToolbarLogic::CreateToolbar(IZKElement* pParent) {
    CJMComPtr<IJMCFToolbar> spToolbar;
    if (!Util::Core::CreateObject(&spToolbar) || !spToolbar || FAILED(spToolbar->Create(pParent, nullptr)))
        return E_FAIL;
    // Stored only after Create succeeded. A failure leaves m_pToolbar empty, so GetToolbar can try
    // again on its next call.
    m_pToolbar = spToolbar;
    FOLIO_AVLOG(2, kTag, L"[%p]创建GetToolbar | pParent[%p], m_pToolbar[%p]", this, pParent, m_pToolbar.p());
    return S_OK;
}

void CConfToolbarLogic::BindToolbar() {
    CJMComPtr<IZKElement> spToolbar = com::QueryTo<IZKElement>(m_pToolbar.p());
    if (!spToolbar) return;
    // The toolbar can be destroyed along with its parent window. This listener drops the reference
    // then, and the next GetToolbar builds a new one.
    m_listenerHelper.AddEventListener(spToolbar, ZKEvent_Destroy, &CConfToolbarLogic::OnToolbarDestroyed);
    using Handler = HRESULT (CConfToolbarLogic::*)(DWORD, IZKElement*, IJMData*);
    // One row for each button. The full-screen and view buttons have two faces and report through
    // CheckChanged, so their handlers look at the face, while the others use plain clicks.
    const struct {
        LPCWSTR pszName;
        DWORD dwEvent;
        Handler pfn;
    } bindings[] = {
        {kGoBackBtn, ZKEvent_Click, &CConfToolbarLogic::OnGoBackBtnClick},
        {kEndConfBtn, ZKEvent_Click, &CConfToolbarLogic::OnEndConfBtnClick},
        {kOpenCameraBtn, ZKEvent_Click, &CConfToolbarLogic::OnOpenCameraBtnClick},
        {kScreenShareBtn, ZKEvent_Click, &CConfToolbarLogic::OnScreenShareBtnClick},
        {kWhiteboardBtn, ZKEvent_Click, &CConfToolbarLogic::OnWhiteboardBtnClick},
        {kFolioBtn, ZKEvent_Click, &CConfToolbarLogic::OnFolioBtnClick},
        {kFullScreenBtn, ZKEvent_CheckChanged, &CConfToolbarLogic::OnFullScreenBtnClick},
        {kSwitchViewBtn, ZKEvent_CheckChanged, &CConfToolbarLogic::OnSwitchVideoViewBtnClick},
    };
    for (const auto& binding : bindings)
        m_listenerHelper.AddEventListenerByName(spToolbar, binding.pszName, binding.dwEvent, binding.pfn);
    // The end button gets the host's object with its six settings; what they mean is the host's.
    if (!Util::Core::CreateObject(com::IidOf<IZKEndButtonObject>(), com::IidOf<IZKEndButtonObject>(),
                                  m_spEndBtnObject.ppv()) ||
        !m_spEndBtnObject) {
        m_spEndBtnObject = nullptr;
        return;
    }
    m_spEndBtnObject->SetSetting1(-1);
    m_spEndBtnObject->SetSetting2(1);
    m_spEndBtnObject->SetSetting3(3);
    m_spEndBtnObject->SetSetting4(3);
    m_spEndBtnObject->SetSetting5(0);
    m_spEndBtnObject->SetSetting6(1);
}

CJMComPtr<IZKElement> CConfToolbarLogic::Element(LPCWSTR pszName) const {
    // Looks the element up by name each time instead of caching it, so no reference outlives a
    // destroyed toolbar. The result can be empty.
    CJMComPtr<IZKElement> spElement;
    GetElementByName<IZKElement>(com::QueryTo<IZKElement>(m_pToolbar.p()), pszName, &spElement);
    return spElement;
}

CJMComPtr<IConfToolbarMgrLogic> CConfToolbarLogic::ToolbarMgr() const {
    CJMComPtr<IConfToolbarMgrLogic> spMgr;
    if (!FindLogic(&spMgr)) spMgr = nullptr;
    return spMgr;
}

BOOL CConfToolbarLogic::IsAdmin() const {
    // Only a group session can have an administrator here, so other session types give FALSE. The
    // answer is worked out on each call, since the role may change during the conference.
    return GetSessionType() == kSessionGroup && IsSelfGroupAdminOrCreator(GetUin()) ? TRUE : FALSE;
}

void CConfToolbarLogic::DeviceState(DWORD dwDevice, DWORD dwCode) {
    CJMComPtr<IAVDeviceStateMgr> spDevices;
    if (Util::Core::GetService(&spDevices) && spDevices) spDevices->SetDeviceState(GetUin(), dwDevice, dwCode, 0);
}

void CConfToolbarLogic::SendNumberedReport(DWORD dwReportId, DWORD dwValue2, LPCWSTR pszText) {
    Util::DataReport2::DataReport(dwReportId, Util::Contact::GetSelfUin(), dwValue2, pszText, nullptr, kReportChannel);
}

void CConfToolbarLogic::UpdateToolbarLayout() {
    if (!m_pToolbar) return;
    BOOL bMainPanel = FALSE;
    CJMComPtr<IConfMainPanelLogic> spPanelLogic;
    // If visibility can't be read, the toolbar is laid out as the sidebar version. The adapter
    // flag below falls back to FALSE in the same way.
    if (GetLogic(&spPanelLogic) && FAILED(spPanelLogic->IsMainPanelVisible(&bMainPanel))) bMainPanel = FALSE;
    BOOL bIndependent = FALSE;
    CJMComPtr<IConfAdapterLogic> spAdapter;
    if (GetAdapterLogic(&spAdapter) && FAILED(spAdapter->GetFlag(2, &bIndependent))) bIndependent = FALSE;
    const BOOL bAdmin = IsAdmin();

    CJMComPtr<IZKElement> spGoBack = Element(kGoBackBtn);
    // An administrator in the main panel gets both buttons, but in the sidebar neither. Other
    // users get the go-back button in both places and never the end button.
    const BOOL bEndHidden = bMainPanel && bAdmin ? FALSE : TRUE;
    SetHidden(spGoBack, !bMainPanel && bAdmin);
    SetHidden(Element(kEndConfBtn), bEndHidden);
    if (spGoBack) {
        // The go-back button keeps a right margin of 10 when it stands alone. With the end button
        // beside it the margin is 0, and the bottom margin is 8 either way.
        const RECT rcMargins{0, 0, bEndHidden ? 10 : 0, 8};
        spGoBack->SetMargins(&rcMargins);
    }
    // The part above runs on each call because the administrator role may have changed. The rest
    // depends on the mode, so it is skipped while that stays the same. m_bLayoutApplied lets the
    // first call through even if the mode equals the member's starting value.
    if (m_bLayoutApplied && m_bMainPanelMode == bMainPanel) return;
    m_bLayoutApplied = TRUE;
    m_bMainPanelMode = bMainPanel;

    if (bMainPanel) {
        CJMComPtr<IZKFrame> spPanel;
        if (SUCCEEDED(GetMainPanelControl(&spPanel))) {
            CJMComPtr<IZKElement> spLayout =
                GetPanelPart<IZKElement>(com::QueryTo<IJMCFMainWinCtrl>(spPanel.p()), kPanelPartVideoLayout);
            if (spLayout) {
                // Removed before it is added, so returning to the main panel with the same layout
                // element doesn't leave the handler registered twice and run it twice per change.
                m_listenerHelper.RemoveEventListener(spLayout, kLayoutEvt_SplitView);
                m_listenerHelper.AddEventListener(spLayout, kLayoutEvt_SplitView, &CConfToolbarLogic::OnLayoutViewChange);
            }
        }
    }
    SetAttribute(Element(kOpenCameraBtn), L"style",
                 bMainPanel ? L"com.carvelo.calyx:CFShareOpenCameraBtn_White" : L"com.carvelo.calyx:CF_Sidebar_VideoBtn");
    // Screen and whiteboard buttons need both the main panel and the adapter's flag 2. The
    // document button stays hidden in either mode.
    SetHidden(Element(kScreenShareBtn), bMainPanel && bIndependent ? FALSE : TRUE);
    SetHidden(Element(kWhiteboardBtn), bMainPanel && bIndependent ? FALSE : TRUE);
    SetHidden(Element(kFolioBtn), TRUE);
    SetHidden(Element(kSwitchViewBtn), bMainPanel ? FALSE : TRUE);
    CJMComPtr<IZKElement> spVolume = Element(kVolumeCtrl);
    if (bMainPanel) {
        SetAttribute(spVolume, L"micStyle", L"com.carvelo.calyx:Conference_Video_Volumn_MicButton");
        SetAttribute(spVolume, L"spkStyle", L"com.carvelo.calyx:Conference_Video_Volumn_SpkButton");
        SetAttribute(spVolume, L"micStyle2", L"com.carvelo.calyx:Conference_Video_Volumn_MicButton2");
        SetAttribute(spVolume, L"spkStyle2", L"com.carvelo.calyx:Conference_Video_Volumn_SpkButton2");
        SetAttribute(spVolume, L"margins", L"30,60");
    } else {
        SetAttribute(spVolume, L"micStyle", L"com.carvelo.calyx:Conference_Audio_Volumn_MicButton");
        SetAttribute(spVolume, L"spkStyle", L"com.carvelo.calyx:Conference_Audio_Volumn_SpkButton");
        SetAttribute(spVolume, L"margins", L"20,50");
    }
    SetHidden(Element(L"cftoolbar_vert1"), bMainPanel ? FALSE : TRUE);
    SetHidden(Element(L"cftoolbar_vert2"), bMainPanel ? FALSE : TRUE);
}

void CConfToolbarLogic::UpdateButtons() {
    // Repeats the button rules of UpdateToolbarLayout with full screen added, which hides both
    // buttons. It relies on m_bMainPanelMode as that method last stored it, and doesn't ask for
    // the visibility again.
    const BOOL bAdmin = IsAdmin();
    SetHidden(Element(kGoBackBtn), m_bFullScreen || (!m_bMainPanelMode && bAdmin));
    SetHidden(Element(kEndConfBtn), m_bMainPanelMode && bAdmin && !m_bFullScreen ? FALSE : TRUE);
    if (CJMComPtr<IZKElement> spFullScreen = Element(kFullScreenBtn)) {
        // The button appears only if HandleEvt_OnViewCountChange found a view able to fill the
        // screen. Face 1 and the greater width of 80 belong to the state in which the button
        // leaves full screen.
        spFullScreen->SetHidden(m_bCanFullScreen ? FALSE : TRUE);
        spFullScreen->SetFace(m_bFullScreen ? 1 : 0);
        spFullScreen->SetSize(m_bFullScreen ? 80 : 60, 24);
    }
}

DWORD CConfToolbarLogic::ViewCount(std::vector<CJMComPtr<ICFVideoCtrl>>* pViews) const {
    CJMComPtr<IZKFrame> spPanel;
    // No panel, no layout and a failed list all count as 0 views. Callers that must tell these
    // from an empty conference have to check the panel themselves.
    if (FAILED(GetMainPanelControl(&spPanel))) return 0;
    CJMComPtr<ICFVideoLayoutCtrl> spLayout =
        GetPanelPart<ICFVideoLayoutCtrl>(com::QueryTo<IJMCFMainWinCtrl>(spPanel.p()), kPanelPartVideoLayout);
    std::vector<CJMComPtr<ICFVideoCtrl>> views;
    if (!spLayout || FAILED(spLayout->GetVideoCtrlList(&views))) return 0;
    // The count is taken before the list is moved out, because a moved-from vector no longer has a
    // dependable size.
    const DWORD dwCount = static_cast<DWORD>(views.size());
    if (pViews != nullptr) *pViews = std::move(views);
    return dwCount;
}

void CConfToolbarLogic::SetShareButtons(BOOL bEnable, DWORD dwViewCount) {
    const struct {
        LPCWSTR pszName;
        LPCWSTR pszTipId;
    } buttons[] = {
        {kScreenShareBtn, L"Conference_GroupConf_Toolbar_ScreenShareBtn"},
        {kWhiteboardBtn, L"Conference_VideoWin_StartSingleWBoardText"},
        {kFolioBtn, L"Conference_GroupConf_Toolbar_FolioBtn"},
    };
    for (const auto& button : buttons) {
        CJMComPtr<IZKElement> spButton = Element(button.pszName);
        if (!spButton) continue;
        spButton->SetEnabled(bEnable);
        // The tooltip about a full conference appears only when the limit is a reason for
        // disabling. With 16 views and sharing disabled it is shown. With 5 views and another user
        // sharing, the button is disabled but keeps its usual text. The user who is sharing keeps
        // enabled buttons and the usual text at 16 views too.
        const bool bFull = !bEnable && dwViewCount >= kMaxViews;
        spButton->SetTooltip(LoadPluginString(bFull ? L"Conference_GetRightFull" : button.pszTipId).GetString());
    }
}

// --- events -------------------------------------------------------------------------------

HRESULT CConfToolbarLogic::HandleEvt_OnSessionStateChanged(IJMData* pData) {
    if (pData == nullptr) return E_INVALIDARG;
    FOLIO_AVLOG(3, kTag, L"HandleEvt_OnSessionStateChanged | dwStateOld=%ld, dwStateNew=%ld",
                static_cast<LONG>(LogicArg::Get(pData, LogicArg::dwArg0, 0)),
                static_cast<LONG>(LogicArg::Get(pData, LogicArg::dwArg1, 0)));
    return S_OK;
}

HRESULT CConfToolbarLogic::HandleEvt_OnMainPanelBeCreated() {
    // The toolbar may not exist yet when the panel is created. The combo is then simply not found,
    // and RefreshNetState returns at once.
    if (CJMComPtr<IZKElement> spCombo = Element(kComboNetState)) {
        spCombo->SetHidden(FALSE);
        if (CJMComPtr<NetStateCombo> spNet = com::QueryTo<NetStateCombo>(spCombo.p())) spNet->SetShowMode(1);
    }
    RefreshNetState();
    return S_OK;
}

HRESULT CConfToolbarLogic::HandleEvent_ShareUinChanged(IJMData* pData) {
    if (!m_pToolbar) return E_FAIL;
    const ULONGLONG u64Sharer = LogicArg::Get(pData, LogicArg::ul64Arg1, 0);
    LogicArg::Get(pData, LogicArg::ul64Arg3, 0);
    const DWORD dwCount = ViewCount(nullptr);
    const DWORD dwSelf = Util::Contact::GetSelfUin();
    // Remembered because later view-count events and layout changes carry no sharer, yet both
    // handlers depend on who is sharing.
    m_dwSharingUin = static_cast<DWORD>(u64Sharer);
    // Sharing is allowed when nobody shares and there are fewer than 16 views, or when the local
    // user is the sharer. So 15 views with no sharer enable the buttons and 16 disable them, while
    // the sharer can still switch or stop at 16.
    const BOOL bEnable = (u64Sharer == 0 && dwCount < kMaxViews) || u64Sharer == dwSelf ? TRUE : FALSE;
    FOLIO_AVLOG(2, kTag, L"HandleEvent_ShareUinChanged | bEnableShareBtn[%d], u64UinNew[%lu], selfUin[%lu], videoCount[%d]",
                bEnable, m_dwSharingUin, dwSelf, static_cast<INT>(dwCount));
    SetShareButtons(bEnable, dwCount);
    if (CJMComPtr<IZKElement> spSwitch = Element(kSwitchViewBtn)) {
        // A local share excludes the split view: it is switched off for the session, the button
        // shows its normal face, and it stays locked. The next change to another sharer, or to
        // none, unlocks it.
        if (u64Sharer == dwSelf) {
            CJMComPtr<IJMData> spBag = NewBag();
            if (spBag) spBag->SetBool("splitView", FALSE);
            RaiseEvent(Evt_OnSplitView, spBag);
            spSwitch->SetFace(0);
            spSwitch->SetEnabled(FALSE);
        } else {
            spSwitch->SetEnabled(TRUE);
        }
    }
    return S_OK;
}

HRESULT CConfToolbarLogic::HandleEvt_OnViewCountChange() {
    std::vector<CJMComPtr<ICFVideoCtrl>> views;
    CJMComPtr<IZKFrame> spPanel;
    // Checked here because ViewCount answers 0 for a missing panel as well. Without this test such
    // a case would look like an empty conference and enable the share buttons.
    if (FAILED(GetMainPanelControl(&spPanel)) ||
        !GetPanelPart<ICFVideoLayoutCtrl>(com::QueryTo<IJMCFMainWinCtrl>(spPanel.p()), kPanelPartVideoLayout))
        return E_FAIL;
    const DWORD dwCount = ViewCount(&views);
    // One capable view is enough, and a view whose query fails counts as unable. An empty list
    // gives FALSE, which hides the full-screen button in the call that follows.
    m_bCanFullScreen = std::any_of(views.begin(), views.end(), [](const CJMComPtr<ICFVideoCtrl>& spView) {
        BOOL bCan = FALSE;
        return SUCCEEDED(spView->CanFullScreen(&bCan)) && bCan;
    });
    UpdateButtons();
    const DWORD dwSelf = Util::Contact::GetSelfUin();
    // Same rule as in HandleEvent_ShareUinChanged, applied to the remembered sharer, because views
    // can reach or leave the limit while the sharer stays the same.
    const BOOL bEnable = (m_dwSharingUin == 0 && dwCount < kMaxViews) || m_dwSharingUin == dwSelf ? TRUE : FALSE;
    FOLIO_AVLOG(2, kTag, L"HandleEvt_OnViewCountChange | bEnableShareBtn[%d], m_dwSharingUin[%lu], selfUin[%lu], videoCount[%d]",
                bEnable, m_dwSharingUin, dwSelf, static_cast<INT>(dwCount));
    SetShareButtons(bEnable, dwCount);
    return S_OK;
}

// --- the network state --------------------------------------------------------------------

INT CConfToolbarLogic::NetLevelOfLoss(WORD wLossA, WORD wLossB) {
    // Takes the worse direction, and dividing by 100 turns the rate into whole percent, limited to
    // 100. Rates of 1200 and 300 give 12 percent loss and a quality of 88, which reaches 75, 80
    // and 85 and so gives level 3. No loss gives level 5, and 26 percent or more gives 0.
    const INT nPercent = std::min<INT>(std::max(wLossA, wLossB) / 100, 100);
    const INT nQuality = 100 - nPercent;
    return static_cast<INT>(std::count_if(std::begin(kNetThresholds), std::end(kNetThresholds),
                                          [&](INT nThreshold) { return nThreshold <= nQuality; }));
}

void CConfToolbarLogic::RefreshNetState() {
    if (!m_pToolbar) return;
    CJMComPtr<IAVGRoomLogic> spRoom;
    tagAVGNetworkStat stat;
    // When the room or its statistics aren't available, the last shown level and the last reported
    // rates stay as they are.
    if (!GetRoomLogic(&spRoom) || FAILED(spRoom->GetNetworkStat(&stat))) return;
    const INT nLevel = NetLevelOfLoss(stat.wUpLossRate, stat.wDownLossRate);
    if (CJMComPtr<NetStateCombo> spCombo = com::QueryTo<NetStateCombo>(Element(kComboNetState).p()))
        spCombo->SetNetLevel(static_cast<DWORD>(nLevel * 3));
    // The two directions are reported separately and at full precision, unlike the display, which
    // uses only the worse one. The largest WORD times 100 is 6553500, which fits easily into a
    // DWORD.
    DeviceState(kDeviceUpLoss, static_cast<DWORD>(stat.wUpLossRate) * 100);
    DeviceState(kDeviceDownLoss, static_cast<DWORD>(stat.wDownLossRate) * 100);
}

HRESULT CConfToolbarLogic::OnTimer(DWORD dwTimerId) {
    if (dwTimerId == kNetTimer) RefreshNetState();
    return S_OK;
}

// --- the buttons --------------------------------------------------------------------------

HRESULT CConfToolbarLogic::OnToolbarDestroyed(DWORD, IZKElement*, IJMData*) {
    m_pToolbar = nullptr;
    // The sharer is forgotten together with the toolbar, so handlers that read it afterwards start
    // from nobody sharing.
    m_dwSharingUin = 0;
    return S_OK;
}

HRESULT CConfToolbarLogic::OnGoBackBtnClick(DWORD, IZKElement* pElement, IJMData*) {
    // Read up front, together with bInterview, because both are still needed for the chat tip
    // after the session has been closed.
    const DWORD dwUin = GetUin();
    const BOOL bInterview = GetChatType() == kChatDiscuss && ConfUtil::Discuss::IsHrDiscussAttrZero(dwUin);
    if (GetChatType() == kChatDiscuss) {
        if (CJMComPtr<IZKElement> spSidebar = FindAncestorSidebarCtrl(pElement)) {
            CJMComPtr<IJMData> spBag = NewBag();
            if (spBag) {
                // The width is handed over twice: here as an event to the sidebar as it stands
                // now, and below as a property of the panel inside it.
                spBag->SetString("strMinWidth", kMinWidth);
                spBag->SetBool("bCheckSize", TRUE);
                if (CJMComPtr<IZKEventSupporter> spEvents = com::QueryTo<IZKEventSupporter>(spSidebar.p()))
                    spEvents->FireEvent(kSidebarEvtMinWidth, spBag);
            }
            CJMComPtr<IZKElement> spPanel;
            if (GetElementByName<IZKElement>(spSidebar, L"DiscussPluginPanel", &spPanel)) {
                CJMComPtr<IJMData> spProps;
                // Anything but S_OK together with a bag means that the panel has none, so a new
                // one is attached. An existing bag is kept and gains just this one entry.
                if (spPanel->GetPropertyBag(&spProps) != S_OK || !spProps) {
                    spProps = NewBag();
                    spPanel->SetPropertyBag(spProps);
                }
                if (spProps) spProps->SetString("strMinWidth", kMinWidth);
            }
        }
    }
    tagConfGlobalInfo* pGlobal = GetGlobalInfoPtr();
    // The question is asked only while the conference is shown in the main panel. In other modes
    // the click closes the session without a confirmation.
    if (pGlobal != nullptr && pGlobal->nUIMode == kUIModeMainPanel) {
        CJMComPtr<IUnknown> spParent;
        CJMComPtr<IZKFrame> spPanel;
        if (SUCCEEDED(GetMainPanelControl(&spPanel))) {
            spParent = spPanel.p();
        } else {
            FOLIO_AVLOG(2, kTag, L"OnGoBackBtnClick() -- GetMsgBoxParent Failed!!!");
            // Without a main panel the chat window becomes the parent of the box. If that fails
            // too, the box opens with an empty parent.
            CJMComPtr<IZKWin> spChatWin;
            if (SUCCEEDED(ConfUtil::GetChatFrameWin(dwUin, GetChatType(), &spChatWin))) spParent = spChatWin.p();
        }
        const CJMStringW strText =
            LoadPluginString(bInterview ? L"Conference_QuitConf_ConfirmWording" : L"Conference_GoBackAIO_ConfirmWording");
        // The box runs a nested loop in which the session may end and let this object go.
        Folio::CSelfReference selfRef(static_cast<IConfToolbarLogic*>(this));
        const INT nAnswer =
            Util::Misc::MessageBoxW(spParent, strText.GetString(), LoadPluginString(kBoxTitle).GetString(), kBoxOkCancel);
        // Must come before any use of members: if the held reference was the last one, the object
        // is about to go and nothing further may be done with it. An answer other than OK keeps
        // the conference open.
        if (selfRef.ReleaseWasLast() || nAnswer != IDOK) return S_OK;
    }
    CJMComPtr<IConfSession> spSession;
    if (!GetSession(&spSession)) return S_OK;
    Util::Core::SendReport(L"0X8003D6C");
    FOLIO_AVLOG(2, kTag, L"OnGoBackBtnClick()");
    spSession->Close(kCloseReason, kCloseGoBack);
    // Only an interview discussion gets a message in its chat. It is written after Close and needs
    // just the values saved at the top.
    if (bInterview)
        Util::ChatSession::WriteMsgTipInChatSession(dwUin, kChatDiscuss, 2,
                                                    LoadPluginString(L"Conference_Hr_EndTips_ForInterviewer").GetString(),
                                                    0);
    return S_OK;
}

HRESULT CConfToolbarLogic::OnEndConfBtnClick(DWORD, IZKElement*, IJMData*) {
    // The button shows only for an administrator or the creator; the right may have gone since.
    if (!IsAdmin()) {
        FOLIO_AVLOG(2, kTag, L"OnEndConfBtnClick | dwUin[%lu], the user is no administrator or creator any more",
                    GetUin());
        return S_OK;
    }
    // Ending the conference means removing all its members through the service, whose result
    // becomes the result of the click. Without the service the click has no effect.
    CJMComPtr<IConfService> spService;
    if (!GetConfService(spService) || !spService) return S_OK;
    tagConfSessionID sessionID;
    GetSessionID(&sessionID);
    return spService->KickoutEverybody(sessionID, GetRoomID());
}

HRESULT CConfToolbarLogic::OnOpenCameraBtnClick(DWORD, IZKElement*, IJMData*) {
    Util::Core::SendReport(L"0X8003D65");
    BOOL bRoomMuted = FALSE;
    CJMComPtr<IAVGRoomLogic> spRoom;
    if (GetRoomLogic(&spRoom) && spRoom->GetMicOff()) {
        bRoomMuted = TRUE;
        FOLIO_AVLOG(2, kTag, L"CCFLAudio[%p], StartAudioStream, pAvgRoomLogic->GetMicOff = TRUE。全员静音中，不允许开麦",
                    this);
    }
    BOOL bAudioBan = FALSE;
    CJMComPtr<IConfAudioLogic> spAudio;
    if (GetLogic(&spAudio)) bAudioBan = spAudio->GetAudioBan() != 0 ? TRUE : FALSE;
    // Either a muted room or an audio ban blocks the camera, but an administrator passes both. If
    // the room or audio logic can't be reached, its restriction is taken as not set.
    if ((!bRoomMuted && !bAudioBan) || IsAdmin()) {
        CJMComPtr<IConfMainLogic> spMain;
        // The start type changes before the event is raised, so handlers of that event already
        // find a video conference.
        if (FindLogic(&spMain)) spMain->ChangeStartType(ESTART_VIDEO);
        if (m_pToolbar) DeviceState(kDeviceCamera, kCodeCameraOpened);
        CJMComPtr<IJMData> spBag = NewBag();
        if (!spBag) return E_FAIL;
        LogicArg::Set(spBag, StartOrStopArg::bOpenVideo, TRUE);
        LogicArg::Set(spBag, StartOrStopArg::bStartOrStopVideo, TRUE);
        return RaiseEvent(Evt_StartOrStopFunction, spBag);
    }
    CJMComPtr<IUnknown> spParent;
    CJMComPtr<IZKFrame> spPanel;
    if (SUCCEEDED(GetMainPanelControl(&spPanel))) {
        spParent = spPanel.p();
    } else {
        CJMComPtr<IZKWin> spChatWin;
        if (SUCCEEDED(ConfUtil::GetChatFrameWin(GetUin(), GetChatType(), &spChatWin))) spParent = spChatWin.p();
    }
    // Reported only for the muted room. When both restrictions apply, the room's mute also decides
    // the wording of the box.
    if (bRoomMuted) Util::DataReport2::DataReport(kReportRoomMuted, 2, 0, nullptr, nullptr, kReportChannel);
    // Held while the box runs its nested loop, because the session may let this object go
    // meanwhile. Nothing after the box uses a member.
    Folio::CSelfReference selfRef(static_cast<IConfToolbarLogic*>(this));
    Util::Misc::MessageBoxW(spParent, LoadPluginString(bRoomMuted ? L"AV_Quiet_Ban_Cam" : L"AV_Quiet_Ban_Cam2").GetString(),
                            LoadPluginString(kBoxTitle).GetString(), kBoxInfo);
    return S_OK;
}

HRESULT CConfToolbarLogic::OnScreenShareBtnClick(DWORD, IZKElement*, IJMData*) {
    SendNumberedReport(kReportScreenShareBtn, 0, L"CConfToolbarLogic");
    // The click only passes the wish on. The manager's drop menu does the choosing and may run
    // nested loops, so no member is used after the call.
    if (CJMComPtr<IConfToolbarMgrLogic> spMgr = ToolbarMgr()) spMgr->ShareScreen();
    return S_OK;
}

HRESULT CConfToolbarLogic::OnWhiteboardBtnClick(DWORD, IZKElement*, IJMData*) {
    if (CJMComPtr<IConfToolbarMgrLogic> spMgr = ToolbarMgr()) spMgr->StartWhiteboard();
    return S_OK;
}

HRESULT CConfToolbarLogic::OnFolioBtnClick(DWORD, IZKElement*, IJMData*) {
    if (CJMComPtr<IConfToolbarMgrLogic> spMgr = ToolbarMgr()) spMgr->ShareDoc();
    return S_OK;
}

HRESULT CConfToolbarLogic::OnFullScreenBtnClick(DWORD, IZKElement*, IJMData* pParam) {
    INT nFace = 0;
    // Face 1 means that the button was switched on and full screen is wanted. A missing bag or
    // value leaves 0, which is treated as leaving full screen.
    if (pParam != nullptr) pParam->GetInt("nFace", &nFace);
    Util::Core::SendReport(nFace == 1 ? L"0X8004E5F" : L"0X8004E60");
    CJMComPtr<IJMData> spBag = NewBag();
    if (!spBag) return E_FAIL;
    LogicArg::Set(spBag, LogicArg::nEnterType, 0);
    return RaiseEvent(nFace == 1 ? Evt_EnterFullScreen : Evt_ExitFullScreen, spBag);
}

HRESULT CConfToolbarLogic::OnSwitchVideoViewBtnClick(DWORD, IZKElement* pElement, IJMData*) {
    INT nFace = 0;
    // The face has already changed when this event arrives, so it shows the wanted view: 0 for the
    // normal one, any other value for the split one.
    if (pElement != nullptr) pElement->GetFace(&nFace);
    const BOOL bSplit = nFace != 0 ? TRUE : FALSE;
    CJMComPtr<IJMData> spBag = NewBag();
    if (!spBag) return E_FAIL;
    spBag->SetBool("splitView", bSplit);
    RaiseEvent(Evt_OnSplitView, spBag);
    SendNumberedReport(kReportSplitView, static_cast<DWORD>(bSplit), nullptr);
    return S_OK;
}

// Handles the opposite direction to OnSwitchVideoViewBtnClick: the layout has changed its view,
// and the button and the session follow.
HRESULT CConfToolbarLogic::OnLayoutViewChange(DWORD, IZKElement*, IJMData* pParam) {
    BOOL bSplit = FALSE;
    if (pParam != nullptr) pParam->GetBool("splitView", &bSplit);
    // While the local user shares, a change to split view is ignored, in keeping with the locked
    // button. A change back to the normal view still passes.
    if (m_dwSharingUin != 0 && m_dwSharingUin == Util::Contact::GetSelfUin() && bSplit) {
        FOLIO_AVLOG(2, kTag, L"OnLayoutViewChange | Self sharing, will not change to splitView");
        return S_OK;
    }
    CJMComPtr<IZKElement> spSwitch = Element(kSwitchViewBtn);
    INT nFace = 0;
    // Stops when the button already shows the layout's state. A layout change that merely follows
    // a click would otherwise raise Evt_OnSplitView again and be reported twice.
    if (!spSwitch || FAILED(spSwitch->GetFace(&nFace)) || (nFace != 0) == (bSplit != FALSE)) return S_OK;
    // The face is set before the event, so a further layout change set off by that event finds the
    // button matching and ends at the test above.
    spSwitch->SetFace(bSplit ? 1 : 0);
    RaiseEvent(Evt_OnSplitView, pParam);
    SendNumberedReport(kReportSplitView, static_cast<DWORD>(bSplit), nullptr);
    return S_OK;
}
