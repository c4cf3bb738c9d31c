/*
 * Runs the user's own screen share from the request to the end. A request opens the preselection
 * window, or asks first and leaves a pending request when something is already shared. From there
 * the steps arrive as events in OnShareScreenEvent: a choice goes to OnChosen, which asks for the
 * right and shows the matching UI, and the started event goes to Start, which opens the stream and
 * the preview. Stop reverses this, and InitShareUI and UninitShareUI frame it all. m_rcShare and
 * m_eShareMode carry the choice between these steps, while the preview renderer is shared with the
 * engine's thread under m_previewMu.
 */
#include "screenshare/share/CFLShareScreenLogic.h"

#include <algorithm>

#include "ChooseWindow.h"
#include "ConfGlobalInfo.h"
#include "ConfLogic.h"
#include "ConfLogicEvents.h"
#include "IConfAdapterLogic.h"
#include "base/ConfHelpers.h"
#include "base/ConfUtilSystem.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "calyx/AVDeviceState.h"
#include "calyx/AVGAbilityOption.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/FmtString.h"
#include "keelson/ContactUtil.h"
#include "vovido/MessageBox.h"
#include "win/Window.h"
#include "win/WinUser.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|CFLShareScreenLogic";
constexpr int kLogLevel = 2;

constexpr LONG kSubTypeScreen = 1;
constexpr DWORD kStartTypeScreenShare = 4;
constexpr DWORD kStartTypeVideo = 2;

// OnChosen and Stop both switch on these values, the one to show a mode's UI and the other to hide
// it, so a new mode needs a case in each.
constexpr DWORD kModeRegion = 1;
constexpr DWORD kModeWindow = 2;
constexpr DWORD kModeMonitor = 3;

// The states GetShareState can report and SwitchToScreenShare knows. A value without a constant,
// such as 2, gets no question there and goes straight to the pending request.
constexpr ULONGLONG kShareNone = 0;
constexpr ULONGLONG kShareScreen = 1;
constexpr ULONGLONG kShareDocument = 3;
constexpr ULONGLONG kShareWhiteboard = 4;

// The data report's business sections.
constexpr int kSectionLogging = 1;
constexpr int kSectionChosen = 4;
constexpr int kSectionStarted = 5;
constexpr int kCloseReasonClosing = 3;
constexpr int kCloseReasonStopped = 4;

// The end reasons of a session after which no abnormal end is counted.
constexpr LONG kEndReasonNormal1 = 1000;
constexpr LONG kEndReasonNormal2 = 1003;
// Stands in the end reason before the session is asked. As it is neither 1000 nor 1003, a session
// that leaves the value untouched counts as an abnormal end.
constexpr LONG kPresetEndReason = 10000;

// The chat frame is at least this wide when the conference window is shown beside it.
constexpr int kChatFrameMinWidth = 834;

// The video layout's events the logic listens to; 0x10066 makes a view the current one.
constexpr DWORD kLayoutEvtFirst = 0x10065;
constexpr DWORD kLayoutEvtLast = 0x1006A;

// The device service's notice of a conference started (device 3, state 14).
constexpr DWORD kDeviceCamera = 3;
constexpr DWORD kDeviceStateConf = 14;

constexpr LPCWSTR kReportRightGranted = L"0X800605B";
constexpr LPCWSTR kReportRightRefused = L"0X800605A";
constexpr LPCWSTR kReportStart = L"0X800605C";
constexpr LPCWSTR kReportStop = L"0X800605D";
constexpr LPCWSTR kReportReleased = L"0X8006060";
constexpr LPCWSTR kReportReleaseFailed = L"0X800605F";
constexpr LPCWSTR kReportLogCreate = L"0X8006057";
constexpr LPCWSTR kReportLogJoin = L"0X8006058";
constexpr LPCWSTR kReportAbnormalEnd = L"0X8006065";
constexpr LPCWSTR kReportRegion = L"0X800400F";
constexpr LPCWSTR kReportWindow = L"0X8004010";
constexpr LPCWSTR kReportMonitor = L"0X8004011";

constexpr LPCWSTR kIdBoxTitle = L"AV_Frame_Tip";

template <class I>
CJMComPtr<I> CreateByIid() {
    CJMComPtr<I> sp;
    if (!Util::Core::CreateObject(com::IidOf<I>(), com::IidOf<I>(), sp.ppv())) return nullptr;
    return sp;
}

// Monitor handles travel through the data bags as a DWORD. Going through UINT_PTR fills the upper
// half with zeros in a 64-bit process: 0x00010001 becomes the handle 0x10001. HandleOf is the way
// back and keeps the low 32 bits.
HMONITOR MonitorOf(DWORD dwHandle) { return reinterpret_cast<HMONITOR>(static_cast<UINT_PTR>(dwHandle)); }
DWORD HandleOf(HMONITOR hMonitor) { return static_cast<DWORD>(reinterpret_cast<UINT_PTR>(hMonitor)); }

// The whole rectangle of the monitor; empty when it is gone.
RECT MonitorRect(HMONITOR hMonitor) {
    MONITORINFO info{};
    // GetMonitorInfoW fails unless the size is filled in beforehand. rcMonitor includes the
    // taskbar, unlike the work area in the same structure.
    info.cbSize = sizeof(info);
    if (hMonitor == nullptr || !GetMonitorInfoW(hMonitor, &info)) return RECT{};
    return info.rcMonitor;
}

// One flag names the function and the other says start or stop. The bag with bOpenShareScreen TRUE
// and bStartOrStopShareScreen FALSE is what OnStartOrStopFunction takes as an order to stop.
CJMComPtr<IJMData> FlagBag(const char* pszWhich, const char* pszStartOrStop, BOOL bStart) {
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (spBag) {
        spBag->SetBool(pszWhich, TRUE);
        spBag->SetBool(pszStartOrStop, bStart);
    }
    return spBag;
}

}  // namespace

CCFLShareScreenLogic::CCFLShareScreenLogic() : m_preWindow(static_cast<IConfSubVideoLogicBase*>(this)) {}

// While the COM object is still whole: the teardown raises events through the session.
void CCFLShareScreenLogic::FinalRelease() {
    // The share ends first, while the preselection window still has its sink. The sink is then
    // taken away before Close, so that closing the window reports nothing to an object on its way
    // out.
    UninitShareUI();
    m_preWindow.SetSink(nullptr);
    m_preWindow.Close();
}

CCFLShareScreenLogic::~CCFLShareScreenLogic() {
    // Just the two sinks are left for the destructor; work that calls other objects belongs in
    // FinalRelease.
    m_spShareSink.Teardown();
    m_spJoinedUserExt.Teardown();
}

// --- events ---

HRESULT CCFLShareScreenLogic::OnEvent(LONG nEvent, IJMData* pData) {
    switch (nEvent) {
        case Evt_OnSessionStarted: return OnStarted(pData);
        case Evt_OnSessionEnded: return OnConfEnd(L"OnSessionEnded");
        case Evt_OnMainPanelBeCreated: InitShareUI(); return S_OK;
        case Evt_OnMainPanelDestroy: return OnConfEnd(L"OnMainPanelDestroy");
        case Evt_OnUserListChanged:
            if (m_spShareUI) m_spShareUI->UpdateToolbar(1, pData);
            return S_OK;
        case Evt_OnVolumeCtrlSync:
            if (m_spShareUI) m_spShareUI->UpdateToolbar(2, pData);
            return S_OK;
        case Evt_OnEndReportData: return OnEndReportData(pData);
        case Evt_StartOrStopFunction: return OnStartOrStopFunction(pData);
        default: return CCFLSubVideoLogicBase::OnEvent(nEvent, pData);
    }
}

HRESULT CCFLShareScreenLogic::OnStarted(IJMData* pData) {
    // A rectangle from an earlier session must not reach this one: OnEndReportData would report
    // its size even if nothing was shared.
    m_rcShare = RECT{};
    StartLog(TRUE);
    HRESULT hr = S_OK;
    if (GetStartType() == kStartTypeScreenShare) {
        DWORD dwMonitor = 0;
        // A missing monitor makes the result E_FAIL, but the controls below are prepared all the
        // same, since the conference itself has started.
        if (pData == nullptr || FAILED(pData->GetDWord(StartOrStopArg::hChooseMonitor.pszName, &dwMonitor))) {
            hr = E_FAIL;
        } else {
            SwitchToScreenShare(kModeMonitor, MonitorOf(dwMonitor));
        }
    }
    PrepareControls();
    return hr;
}

// Each control is optional: whatever the main window does not have is skipped.
void CCFLShareScreenLogic::PrepareControls() {
    const DWORD dwUin = GetUin();
    CJMComPtr<IJMCFMainWinCtrl> spMain = MainWinCtrl();
    CJMComPtr<NetStateCombo> spCombo;
    if (spMain && FindChildControl(spMain, &spCombo)) spCombo->SetUin(dwUin, 0);
    // Conferences started as video are left out of this notice to the device service.
    if (GetStartType() != kStartTypeVideo) {
        CJMComPtr<IAVDeviceStateMgr> spDevices;
        if (Util::Core::GetService(com::IidOf<IAVDeviceStateMgr>(), spDevices.ppv()) && spDevices)
            spDevices->SetDeviceState(dwUin, kDeviceCamera, kDeviceStateConf, 0);
    }
    CJMComPtr<IVolumeCtrl> spVolume;
    if (spMain && FindChildControl(spMain, &spVolume)) {
        spVolume->SetUin(dwUin, 0);
        spVolume->InitCtrl(1);
    }
}

HRESULT CCFLShareScreenLogic::OnStartOrStopFunction(IJMData* pData) {
    if (pData == nullptr) return E_INVALIDARG;
    // The same event also serves other functions, such as documents and the whiteboard. Without
    // the screen-share flag it is not meant for this logic and is answered with S_OK.
    if (!LogicArg::Get(pData, StartOrStopArg::bOpenShareScreen, FALSE)) return S_OK;
    if (!LogicArg::Get(pData, StartOrStopArg::bStartOrStopShareScreen, FALSE)) {
        if (m_bSharing) {
            Stop();
            ReleaseSubVideoRight(kSubTypeScreen);
        }
        return S_OK;
    }
    DWORD dwMonitor = 0;
    // A start has to name a monitor; an absent value is an error here and not a wish for the
    // primary one.
    if (FAILED(pData->GetDWord(StartOrStopArg::hChooseMonitor.pszName, &dwMonitor))) return E_FAIL;
    return SwitchToScreenShare(kModeMonitor, MonitorOf(dwMonitor));
}

HRESULT CCFLShareScreenLogic::OnEndReportData(IJMData* pData) {
    if (pData == nullptr) return E_INVALIDARG;
    // The size comes from the last known rectangle: 100, 50, 1380, 770 reports 1280 by 720. It is
    // 0 by 0 when nothing was chosen since the session started.
    const LONG nWidth = m_rcShare.right - m_rcShare.left;
    const LONG nHeight = m_rcShare.bottom - m_rcShare.top;
    LogicArg::Set(pData, LogicArg::ul64Arg0, static_cast<ULONGLONG>(static_cast<LONGLONG>(nWidth)));
    LogicArg::Set(pData, LogicArg::ul64Arg1, static_cast<ULONGLONG>(static_cast<LONGLONG>(nHeight)));
    return S_OK;
}

HRESULT CCFLShareScreenLogic::OnConfEnd(LPCWSTR pszWhat) {
    CJMComPtr<IConfSession> spSession;
    // Has to run before UninitShareUI, whose Stop clears m_bSharing. Session end and panel
    // destruction both lead here, and that cleared flag keeps the second from counting the same
    // end again.
    if (m_bSharing && GetSession(&spSession)) {
        LONG nStage = 0, nEndReason = kPresetEndReason;
        spSession->GetLastStep(&nStage, &nEndReason);
        FOLIO_AVLOG(kLogLevel, kTag, L"[%p]%s, eLocErrStage[%d], nEndReason[%d]", this, pszWhat, nStage, nEndReason);
        if (nEndReason != kEndReasonNormal1 && nEndReason != kEndReasonNormal2) Util::Core::SendReport(kReportAbnormalEnd);
    }
    UninitShareUI();
    return S_OK;
}

// --- the share request ---

HRESULT CCFLShareScreenLogic::SwitchToScreenShare(DWORD eShareMode, HMONITOR hChooseMonitor) {
    CJMComPtr<IConfToolbarMgrLogic> spToolbarMgr;
    if (!GetLogic(&spToolbarMgr)) return E_FAIL;
    ULONGLONG ullState = kShareNone;
    spToolbarMgr->GetShareState(&ullState);
    FOLIO_AVLOG(kLogLevel, kTag, L"[%p]SwitchToScreenShare, eShareMode[%lu], shareState[%I64u]", this, eShareMode,
                ullState);
    // Nothing is shared, so the preselection window opens at once. The monitor handle travels in
    // the event's lParam.
    if (ullState == kShareNone) {
        return OnShareScreenEvent(ShareEvt_OpenPreWindow, eShareMode,
                                  static_cast<LONG_PTR>(reinterpret_cast<UINT_PTR>(hChooseMonitor)));
    }

    // Stays null for a state without a question of its own; the message box and the stop event are
    // then both skipped.
    LPCWSTR pszText = nullptr;
    CJMComPtr<IJMData> spStop;
    switch (ullState) {
        case kShareDocument:
            pszText = L"Conference_ErrorTips_DocToScreen";
            spStop = FlagBag("bChangeFolio", "bStartOrStopFolio", FALSE);
            break;
        case kShareScreen:
            pszText = L"Conference_ErrorTips_NowSharingScreen";
            spStop = FlagBag("bOpenShareScreen", "bStartOrStopShareScreen", FALSE);
            break;
        case kShareWhiteboard:
            pszText = L"Conference_ErrorTips_WBoardToScreen";
            spStop = FlagBag("bChangeSingleWBoard", "bStartOrStopSingelWBoard", FALSE);
            break;
        default: break;
    }
    if (pszText != nullptr) {
        const HWND hOwner = GetConfParentWindow(GetUin(), GetSessionType(), nullptr);
        const INT nAnswer = Util::Misc::MessageBoxByHwnd(hOwner, LoadPluginString(pszText).GetString(),
                                                         LoadPluginString(kIdBoxTitle).GetString(),
                                                         MB_OKCANCEL | MB_ICONINFORMATION);
        // Anything but OK leaves the running share untouched and records no request.
        if (nAnswer != IDOK) return S_OK;
        RaiseEvent(Evt_StartOrStopFunction, spStop);
    }

    // The new share is not opened here. Mode and monitor are left in the global information as a
    // pending request, with the document path emptied because a screen has none.
    if (tagConfGlobalInfo* pGlobal = GetGlobalInfoPtr()) {
        CJMComPtr<IJMData> spPending = Util::Data::NewData();
        if (spPending) {
            LogicArg::Set(spPending, StartOrStopArg::eShareMode, eShareMode);
            LogicArg::Set(spPending, StartOrStopArg::hChooseMonitor, HandleOf(hChooseMonitor));
        }
        pGlobal->nPendingSubVideoType = kSubTypeScreen;
        pGlobal->strPendingDocPath = L"";
        pGlobal->pPendingShareData = spPending;
    }
    return S_OK;
}

// --- the right ---

HRESULT CCFLShareScreenLogic::OnGetSubVideoRightRet(LONG subType, ULONGLONG result) {
    FOLIO_AVLOG(kLogLevel, kTag, L"[%p]OnGetSubVideoRightRet, subType[%d], retType[%I64u], bInit[%d]", this, subType,
                result, m_bInit);
    // Answers about other kinds of sub video are ignored, as are those that arrive after
    // UninitShareUI has cleared m_bInit.
    if (!m_bInit || subType != kSubTypeScreen) return S_OK;
    if (result == 0) {
        Util::Core::SendReport(kReportRightGranted);
        return S_OK;
    }
    Util::Core::SendReport(kReportRightRefused);
    // Results 1 and 3 end a running share. Other refusals, such as 2, are reported and leave it as
    // it is.
    if (result == 1 || result == 3) Stop();
    return S_OK;
}

HRESULT CCFLShareScreenLogic::OnReleaseSubVideoRightRet(LONG subType, ULONGLONG result) {
    if (!m_bInit || subType != kSubTypeScreen) return S_OK;
    if (result == 0) {
        Util::Core::SendReport(kReportReleased);
    } else if (result == 1 || result == 3) {
        Util::Core::SendReport(kReportReleaseFailed);
    }
    return S_OK;
}

// --- the UI ---

CJMComPtr<IJMCFMainWinCtrl> CCFLShareScreenLogic::MainWinCtrl() const {
    CJMComPtr<IConfSession> spSession;
    CJMComPtr<IUnknown> spControl;
    // Null stands for no session, no control yet or a control of another type; callers treat the
    // three alike.
    if (!GetSession(&spSession) || FAILED(spSession->GetControl(&spControl)) || !spControl) return nullptr;
    return com::QueryTo<IJMCFMainWinCtrl>(spControl.p());
}

CJMComPtr<ICFVideoLayoutCtrl> CCFLShareScreenLogic::VideoLayout() const {
    return GetPanelPart<ICFVideoLayoutCtrl>(MainWinCtrl(), kPanelPartVideoLayout);
}

CJMComPtr<IZKElement> CCFLShareScreenLogic::PanelElement(LPCWSTR pszName) const {
    CJMComPtr<IZKElement> spElement;
    if (!m_spSharingPanel || !GetElementByName<IZKElement>(m_spSharingPanel, pszName, &spElement)) return nullptr;
    return spElement;
}

// Each choice gets a fresh panel. The new one has no sink yet: InitShareUI and OnChosen advise it
// themselves, and another caller would have to do the same.
BOOL CCFLShareScreenLogic::RenewSharingPanel() {
    ReleaseSharingPanel();
    CJMComPtr<ICFShareScreenCtrl> spPanel = CreateByIid<ICFShareScreenCtrl>();
    if (!spPanel) {
        FOLIO_AVLOG(kLogLevel, kTag, L"[%p]the sharing panel cannot be made", this);
        return FALSE;
    }
    spPanel->Create(nullptr, nullptr);
    m_spSharingPanel = spPanel;
    return TRUE;
}

void CCFLShareScreenLogic::ReleaseSharingPanel() {
    if (!m_spSharingPanel) return;
    // The pointer is moved out of the member first, so anything that runs during Unadvise sees no
    // panel.
    CJMComPtr<ICFShareScreenCtrl> spOld = std::move(m_spSharingPanel);
    spOld->Unadvise(m_spShareSink);
}

HRESULT CCFLShareScreenLogic::InitShareUI() {
    // Start calls this as well, so a second call has to be harmless; renewing the panel here would
    // throw away the one OnChosen has just advised.
    if (m_bInit) return S_OK;
    CJMComPtr<ICFVideoLayoutCtrl> spLayout = VideoLayout();
    // Without a layout or a panel m_bInit stays false, so a later call can try again. The share UI
    // below is optional, which is why its users test the pointer.
    if (!spLayout || !RenewSharingPanel()) return E_FAIL;
    // The slot is filled before the sink is handed to the share UI or the panel, so their first
    // event already has a handler. The joined-user extension below follows the same order: bind,
    // then register.
    m_spShareSink->BindOnShareScreenEvent(&CCFLShareScreenLogic::OnShareScreenEvent);
    m_spShareUI = CreateByIid<ICFShareScreenUI>();
    if (m_spShareUI) {
        m_spShareUI->Advise(m_spShareSink);
        m_spShareUI->SetRegionWindow(&m_preWindow);
    }
    m_spSharingPanel->Advise(m_spShareSink);

    m_spJoinedUserExt->BindOnConfJoinedUserListChanged(&CCFLShareScreenLogic::OnConfJoinedUserListChanged);
    m_bJoinedUserRegistered =
        CoreRegisterExtension(com::IidOf<IConfJoinedUserInfoExt>(), nullptr, m_spJoinedUserExt->GetUnknown());

    for (DWORD dwEvent = kLayoutEvtFirst; dwEvent <= kLayoutEvtLast; ++dwEvent)
        m_listenerHelper.AddEventListener(spLayout, dwEvent, &CCFLShareScreenLogic::OnPanelEvent);
    m_bInit = TRUE;
    m_bSharing = FALSE;
    return S_OK;
}

void CCFLShareScreenLogic::UninitShareUI() {
    if (!m_bInit) return;
    // Cleared first: a nested call then returns at once, and answers about the right that come in
    // during the teardown are ignored.
    m_bInit = FALSE;
    m_listenerHelper.RemoveAllListeners();
    // Stop still needs the share UI to hide it and the panel to take it out of the layout, so both
    // are released further down.
    Stop();
    // CloseReview also updates the toolbar, so it runs while the share UI exists.
    if (m_spPreviewRender && m_spShareUI) OnShareScreenEvent(ShareEvt_CloseReview, 0, 0);
    if (CJMComPtr<ICFShareScreenUI> spUI = std::move(m_spShareUI)) spUI->Unadvise(m_spShareSink);
    ReleaseSharingPanel();
    // Emptied after both senders have been unadvised; the slot has to stay filled while Stop may
    // still cause events.
    m_spShareSink->EmptySlots();
    if (m_bJoinedUserRegistered) {
        CoreUnregisterExtension(com::IidOf<IConfJoinedUserInfoExt>(), m_spJoinedUserExt->GetUnknown());
        m_bJoinedUserRegistered = FALSE;
    }
    m_spJoinedUserExt->EmptySlots();
    CJMComPtr<IAVSDKVideoRender> spRender;
    {
        std::lock_guard<std::mutex> lock(m_previewMu);
        // Catches a renderer that the review step above did not take, for instance when there was
        // no share UI. The pointer is taken under the lock and used outside it, so the engine's
        // thread is not held up by RemoveUin.
        spRender = std::move(m_spPreviewRender);
    }
    if (spRender) spRender->RemoveUin(0);
}

// --- the share-screen events ---

HRESULT CCFLShareScreenLogic::OnShareScreenEvent(LONG nEvent, UINT_PTR wParam, LONG_PTR lParam) {
    if (nEvent != ShareEvt_RectChanged)
        FOLIO_AVLOG(kLogLevel, kTag, L"[%p]OnShareScreenEvent, nEvent[%d], wParam[%Iu], lParam[%Id]", this, nEvent,
                    wParam, lParam);
    switch (nEvent) {
        // "Choose again" on the sharing panel: the share menu's listeners start the choice anew.
        case ShareEvt_ChooseAgain: FOLIO_BROADCAST(IReStartScreenShareSink, ReStartScreenShare()); return S_OK;
        case ShareEvt_Chosen: return OnChosen(static_cast<DWORD>(wParam), lParam);
        case ShareEvt_Started: {
            // Start may have to run InitShareUI, which replaces the panel. The clock is therefore
            // set afterwards, on the panel that stays.
            Start();
            if (m_spSharingPanel) {
                CJMComPtr<IJMData> spBag = Util::Data::NewData();
                if (spBag) {
                    spBag->SetDWord("strBeginTime", static_cast<DWORD>(lParam));
                    spBag->SetDWord("nShareMode", m_eShareMode);
                }
                m_spSharingPanel->SetClockState(1, spBag);
            }
            return S_OK;
        }
        case ShareEvt_Stop: return Stop();
        case ShareEvt_Stopped:
            RaiseShareScreenInfo(FALSE);
            // With lParam 1 the mode is kept; with any other value it is forgotten.
            if (lParam != 1) m_eShareMode = 0;
            return S_OK;
        // lParam is the address of the sender's rectangle. SetShareAbility copies it into
        // m_rcShare, so it has to be valid just for the length of the call.
        case ShareEvt_RectChanged: return SetShareAbility(wParam, reinterpret_cast<const RECT*>(lParam));
        case ShareEvt_OpenReview: OpenReview(); return S_OK;
        case ShareEvt_CloseReview: CloseReview(); return S_OK;
        case ShareEvt_EncodeMode:
            if (CJMComPtr<IAVGScreenVideo> spVideo = ScreenVideo()) spVideo->SetEncodeSwitch(wParam == 1 ? TRUE : FALSE);
            return S_OK;
        case ShareEvt_ShowMainWin: return OnShowMainWin(lParam);
        case ShareEvt_AudioCommand: return RaiseEvent(Evt_OnAudioDeviceEvent, reinterpret_cast<IJMData*>(wParam));
        case ShareEvt_MemberCommand: return RaiseEvent(Evt_OnShareCtrlEvent, reinterpret_cast<IJMData*>(wParam));
        case ShareEvt_OpenPreWindow:
            // Stored before the window opens, because OnChosen later compares its lParam with this
            // handle in monitor mode.
            m_hChooseMonitor = reinterpret_cast<HMONITOR>(static_cast<UINT_PTR>(lParam));
            m_preWindow.Show(static_cast<LONG>(wParam), m_hChooseMonitor);
            return S_OK;
        default: return S_OK;
    }
}

HRESULT CCFLShareScreenLogic::OnChosen(DWORD eShareMode, LONG_PTR lParam) {
    if (!RenewSharingPanel()) return S_OK;
    m_spSharingPanel->Advise(m_spShareSink);
    StartLog(FALSE);
    m_dataReport.SetBusinessSection(kSectionChosen);
    // Read before the request, so that the state afterwards can show whether the request changed
    // anything. The machine check below runs just when there was no right before and there is none
    // after.
    const INT nRightBefore = RightState();
    GetSubVideoRight(kSubTypeScreen);
    // A machine rated too low for a share gets no right: it is told so and nothing opens.
    if (nRightBefore == emGRState_None && RightState() == emGRState_None) {
        tagConfSessionID sessionID;
        GetSessionID(&sessionID);
        if (!ConfUtil::ScreenShare::CheckForLowQualityPC(sessionID)) {
            FOLIO_AVLOG(kLogLevel, kTag, L"[%p]OnChosen, the machine cannot share the screen", this);
            return S_OK;
        }
    }

    m_eShareMode = eShareMode;
    m_dwShareData = 0;
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    switch (eShareMode) {
        case kModeWindow: {
            // In window mode lParam is the window's handle, and the rectangle is where that window
            // stands at this moment. Later moves arrive as ShareEvt_RectChanged.
            m_dwShareData = static_cast<UINT_PTR>(lParam);
            GetWindowRect(reinterpret_cast<HWND>(m_dwShareData), &m_rcShare);
            Util::Core::SendReport(kReportWindow);
            if (spBag) LogicArg::Set(spBag, ShareArg::dwShareData, static_cast<ULONGLONG>(m_dwShareData));
            if (m_spShareUI) m_spShareUI->Show(ShareUI_Window, TRUE, nullptr, spBag);
            break;
        }
        case kModeRegion: {
            // In region mode lParam is the address of a RECT; with 0 the rectangle already in
            // m_rcShare is kept.
            if (lParam != 0) m_rcShare = *reinterpret_cast<const RECT*>(lParam);
            Util::Core::SendReport(kReportRegion);
            if (spBag) {
                // The bag carries the address of the member and no copy, so a reader sees later
                // changes of m_rcShare and must not use it after this object is gone.
                LogicArg::Set(spBag, ShareArg::dwShareRect, static_cast<ULONGLONG>(reinterpret_cast<UINT_PTR>(&m_rcShare)));
                LogicArg::Set(spBag, ShareArg::dwShareData, static_cast<ULONGLONG>(lParam));
            }
            if (m_spShareUI) m_spShareUI->Show(ShareUI_Region, TRUE, nullptr, spBag);
            break;
        }
        case kModeMonitor: {
            Util::Core::SendReport(kReportMonitor);
            m_rcShare = MonitorRect(m_hChooseMonitor);
            // lParam is either the chosen monitor's own handle, meaning the whole monitor, or the
            // address of a RECT. The comparison has to come first, because a handle must not be
            // read as an address. A 0 that does not match keeps the previous m_rcMonitorShare,
            // while m_rcShare is the whole monitor in each case.
            if (lParam == static_cast<LONG_PTR>(reinterpret_cast<UINT_PTR>(m_hChooseMonitor))) {
                m_rcMonitorShare = m_rcShare;
            } else if (lParam != 0) {
                m_rcMonitorShare = *reinterpret_cast<const RECT*>(lParam);
            }
            if (spBag) {
                tagConfGlobalInfo* pGlobal = GetGlobalInfoPtr();
                const BOOL bWaiting = pGlobal != nullptr && pGlobal->bWaitingAnswer;
                spBag->SetBool("bIsWaitingFirstUserJoin", bWaiting);
                CJMComPtr<IConfAdapterLogic> spAdapter;
                if (bWaiting && GetAdapterLogic(&spAdapter)) {
                    CJMBSTR bsText;
                    spAdapter->GetWaitingText(&bsText);
                    // A null BSTR counts as an empty string by COM convention, so it is turned
                    // into one before the bag reads it.
                    spBag->SetString("strWaitingWording", bsText.m_str != nullptr ? bsText.m_str : L"");
                }
                LogicArg::Set(spBag, ShareArg::dwShareData,
                              static_cast<ULONGLONG>(reinterpret_cast<UINT_PTR>(m_hChooseMonitor)));
                LogicArg::Set(spBag, ShareArg::dwShareRect,
                              static_cast<ULONGLONG>(reinterpret_cast<UINT_PTR>(&m_rcMonitorShare)));
            }
            if (m_spShareUI) m_spShareUI->Show(ShareUI_Monitor, TRUE, nullptr, spBag);
            break;
        }
        default: break;
    }
    RaiseShareScreenInfo(TRUE);
    return S_OK;
}

void CCFLShareScreenLogic::RaiseShareScreenInfo(BOOL bShared) {
    // The centre decides which monitor a share belongs to: 1920, 0, 3840, 1080 gives the point
    // 2880, 540, even if an edge reaches into the neighbour.
    const POINT ptCentre{(m_rcShare.left + m_rcShare.right) / 2, (m_rcShare.top + m_rcShare.bottom) / 2};
    // When the centre lies on no monitor the handle is null and is sent as 0, while the rectangle
    // falls back to the primary monitor's.
    const HMONITOR hMonitor = MonitorFromPoint(ptCentre, MONITOR_DEFAULTTONULL);
    RECT rcMonitor = MonitorRect(hMonitor != nullptr ? hMonitor : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY));
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    LogicArg::Set(spBag, LogicArg::ul64Arg0, static_cast<ULONGLONG>(bShared ? 1 : 0));
    // The address of a local variable: listeners have to copy the rectangle during the event, as
    // it is gone once this method returns.
    LogicArg::Set(spBag, LogicArg::ul64Arg1, static_cast<ULONGLONG>(reinterpret_cast<UINT_PTR>(&rcMonitor)));
    LogicArg::Set(spBag, LogicArg::ul64Arg2, static_cast<ULONGLONG>(reinterpret_cast<UINT_PTR>(hMonitor)));
    RaiseEvent(Evt_OnShareScreenInfo, spBag);
}

void CCFLShareScreenLogic::OpenReview() {
    CJMComPtr<IAVGScreenVideo> spVideo = ScreenVideo();
    if (spVideo) spVideo->SetPreview(TRUE);
    // An open preview keeps its renderer; a repeated request does no more than switch the stream's
    // preview on again.
    if (m_spPreviewRender) return;
    CJMComPtr<IAVSDKVideoRender> spRender = CreateByIid<IAVSDKVideoRender>();
    if (!spRender) return;
    {
        std::lock_guard<std::mutex> lock(m_previewMu);
        // Published under the lock because OnVideoFrame reads the pointer on the engine's thread.
        m_spPreviewRender = spRender;
    }
    if (!m_spSharingPanel) return;
    m_spSharingPanel->Relayout();
    CJMComPtr<IZKElement> spFrame = PanelElement(L"PreviewFrame");
    if (!spFrame) return;
    // The preview is kept under the number 0 throughout, from here to UnbindTarget and RemoveUin.
    // The frame is bound before this object becomes the stream's render target, so the first frame
    // has somewhere to go.
    spRender->BindTarget(0, spFrame);
    spRender->RenderUin(0);
    if (spVideo) spVideo->SetRenderTarget(this);
    spRender->SetupTarget(spFrame);
}

void CCFLShareScreenLogic::CloseReview() {
    if (CJMComPtr<IAVGScreenVideo> spVideo = ScreenVideo()) {
        // The stream is told to stop first, then the renderer is taken under the lock. A frame
        // still being drawn holds that lock until it is done, and a later one finds null and is
        // dropped.
        spVideo->SetPreview(FALSE);
        spVideo->SetRenderTarget(nullptr);
    }
    CJMComPtr<IAVSDKVideoRender> spRender;
    {
        std::lock_guard<std::mutex> lock(m_previewMu);
        spRender = std::move(m_spPreviewRender);
    }
    if (!spRender) return;
    // There is a target to unbind just while the panel still has its preview frame.
    if (PanelElement(L"PreviewFrame")) spRender->UnbindTarget(0);
    if (m_spShareUI) m_spShareUI->UpdateToolbar(0, nullptr);
}

HRESULT CCFLShareScreenLogic::OnShowMainWin(LONG_PTR lParam) {
    CJMComPtr<IJMCFMainWinCtrl> spMain = MainWinCtrl();
    if (!spMain) return E_FAIL;
    CJMComPtr<IZKWin> spWin;
    HWND hWnd = nullptr;
    if (SUCCEEDED(spMain->GetOwnerWin(&spWin)) && spWin) spWin->GetHWND(&hWnd);
    // Works as a toggle: a minimised window is restored and, if lParam is not 0, moved to the
    // point it addresses, two LONGs with x first; otherwise the window is minimised.
    if (IsIconic(hWnd)) {
        ShowMainWindow(SW_RESTORE);
        CJMComPtr<TopWindow> spTop = com::QueryTo<TopWindow>(spWin.p());
        if (spTop && lParam != 0) {
            const LONG* pPoint = reinterpret_cast<const LONG*>(lParam);
            spTop->MoveTo(pPoint[0], pPoint[1]);
        }
    } else {
        ShowMainWindow(SW_MINIMIZE);
    }
    return S_OK;
}

HRESULT CCFLShareScreenLogic::ShowMainWindow(int nShowCommand) {
    CJMComPtr<IJMCFMainWinCtrl> spMain = MainWinCtrl();
    tagConfGlobalInfo* pGlobal = GetGlobalInfoPtr();
    // The global information can forbid touching the main window, and that holds for minimising as
    // well as for restoring.
    if (!spMain || (pGlobal != nullptr && pGlobal->bDoNotShowMainWin)) return E_FAIL;
    CJMComPtr<IZKWin> spWin;
    HWND hWnd = nullptr;
    if (SUCCEEDED(spMain->GetOwnerWin(&spWin)) && spWin) spWin->GetHWND(&hWnd);
    if (nShowCommand == SW_RESTORE) {
        if (IsIconic(hWnd)) ShowWindow(hWnd, SW_RESTORE);
        BringWindowToTop(hWnd);
        return S_OK;
    }
    CJMComPtr<IConfAdapterLogic> spAdapter;
    CJMComPtr<IZKWin> spChatFrame;
    HWND hChatFrame = nullptr;
    // Commands other than restore need the chat frame; if it cannot be found the main window is
    // left as it is.
    if (!GetAdapterLogic(&spAdapter) || FAILED(spAdapter->GetChatFrameWin(&spChatFrame)) || !spChatFrame ||
        FAILED(spChatFrame->GetHWND(&hChatFrame)) || hChatFrame == nullptr)
        return E_FAIL;
    RECT rcFrame{};
    // Widens a narrow frame and keeps its corner and height: 600 wide at left 100 becomes 834
    // wide, still at left 100. A frame of 834 or more is not moved.
    if (GetWindowRect(hChatFrame, &rcFrame) && rcFrame.right - rcFrame.left < kChatFrameMinWidth)
        MoveWindow(hChatFrame, rcFrame.left, rcFrame.top, kChatFrameMinWidth, rcFrame.bottom - rcFrame.top, TRUE);
    ShowWindow(hWnd, nShowCommand);
    return S_OK;
}

// --- the stream ---

CJMComPtr<IAVGScreenVideo> CCFLShareScreenLogic::ScreenVideo() const {
    CJMComPtr<IConfAVGLogic> spAVLogic;
    CJMComPtr<IAVGContext> spContext;
    CJMComPtr<IAVGScreenVideo> spVideo;
    if (!GetAVLogic(&spAVLogic) || FAILED(spAVLogic->GetAVContext(&spContext)) || !spContext ||
        FAILED(spContext->GetScreenVideo(&spVideo)))
        return nullptr;
    return spVideo;
}

HRESULT CCFLShareScreenLogic::Start() {
    FOLIO_AVLOG(kLogLevel, kTag, L"[%p]Start, bInit[%d], bSharing[%d], pPreviewRender[%p]", this, m_bInit, m_bSharing,
                m_spPreviewRender.p());
    InitShareUI();
    // Start can run again during a share, for instance after a new choice, and the start is
    // reported just the first time.
    if (!m_bSharing) {
        Util::Core::SendReport(kReportStart);
        m_dataReport.SetBusinessSection(kSectionStarted);
    }
    // Size and rectangle reach the engine before capturing begins, so the first picture already
    // has the chosen area.
    SetShareAbility(m_dwShareData, &m_rcShare);
    // The full start also runs for a share that has lost its preview. With both in place the
    // stream goes on and just the share UI is told the new monitor.
    if (!m_bSharing || !m_spPreviewRender) {
        BOOL bDrag = FALSE;
        // The setting applies to the whole desktop, so its value is kept for Stop to write back.
        // The last argument of 0 keeps the change out of the user's profile.
        if (SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &bDrag, 0)) m_bSavedDragFullWindows = bDrag;
        SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, FALSE, nullptr, 0);
        // The panel goes into the layout before the preview opens, because OpenReview lays it out
        // and looks for the preview frame inside it.
        AttachSharingPanel(TRUE);
        if (CJMComPtr<IAVGScreenVideo> spVideo = ScreenVideo()) {
            spVideo->SetEncodeSwitch(TRUE);
            spVideo->StartCapture();
            spVideo->StartSend();
            m_bSharing = TRUE;
        }
        OnShareScreenEvent(ShareEvt_OpenReview, 0, 0);
    } else if (m_spShareUI) {
        const POINT ptCentre{(m_rcShare.left + m_rcShare.right) / 2, (m_rcShare.top + m_rcShare.bottom) / 2};
        // Takes the nearest monitor, so there is a result even when the centre lies outside all of
        // them. The address passed on is that of a local and is valid for this call alone.
        RECT rcMonitor = MonitorRect(MonitorFromPoint(ptCentre, MONITOR_DEFAULTTONEAREST));
        m_spShareUI->SetAuxiliaryValue(reinterpret_cast<UINT_PTR>(&rcMonitor));
    }
    return S_OK;
}

HRESULT CCFLShareScreenLogic::Stop() {
    // Makes a second Stop harmless, which matters because the teardown, a refused right, the stop
    // event and the start-or-stop function can each call it.
    if (!m_bSharing) return S_OK;
    Util::Core::SendReport(kReportStop);
    CJMComPtr<IConfSession> spSession;
    if (GetSession(&spSession)) {
        LONG nStage = 0, nEndReason = kPresetEndReason;
        spSession->GetLastStep(&nStage, &nEndReason);
        // A closing session is reported as reason 3 together with its end reason; a share stopped
        // while the session goes on is reason 4 with 0 in that place.
        if (spSession->IsClosing()) {
            m_dataReport.SetCloseReason(kCloseReasonClosing);
            m_dataReport.SetCloseInfo(static_cast<DWORD>(nStage), static_cast<DWORD>(nEndReason));
        } else {
            m_dataReport.SetCloseReason(kCloseReasonStopped);
            m_dataReport.SetCloseInfo(static_cast<DWORD>(nStage), 0);
        }
    }
    m_dataReport.Report();
    // Cleared before the stream, the share UI and the window are called, so a Stop that they cause
    // returns at the guard above.
    m_bSharing = FALSE;
    SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, static_cast<UINT>(m_bSavedDragFullWindows), nullptr, 0);
    if (CJMComPtr<IAVGScreenVideo> spVideo = ScreenVideo()) {
        spVideo->StopCapture();
        spVideo->StopSend();
    }
    if (m_spShareUI) {
        // Relies on the mode still being set, as it tells which UI to hide. It is forgotten later,
        // with ShareEvt_Stopped.
        switch (m_eShareMode) {
            case kModeRegion: m_spShareUI->Show(ShareUI_Region, FALSE, nullptr, nullptr); break;
            case kModeWindow: m_spShareUI->Show(ShareUI_Window, FALSE, nullptr, nullptr); break;
            case kModeMonitor: m_spShareUI->Show(ShareUI_Monitor, FALSE, nullptr, nullptr); break;
            default: break;
        }
    }
    tagConfGlobalInfo* pGlobal = GetGlobalInfoPtr();
    if (pGlobal == nullptr || !pGlobal->bDoNotRestoreMainWin) ShowMainWindow(SW_RESTORE);
    if (m_spSharingPanel) m_spSharingPanel->SetClockState(0, nullptr);
    AttachSharingPanel(FALSE);
    // The answer arrives in OnReleaseSubVideoRightRet, which reports it just while m_bInit is set.
    ReleaseSubVideoRight(kSubTypeScreen);
    return S_OK;
}

HRESULT CCFLShareScreenLogic::StartLog(BOOL bCreateSession) {
    // The first caller decides how the log is marked. After OnStarted has begun it as created, the
    // call from OnChosen changes nothing; if OnChosen comes first, it counts as joined.
    if (m_dataReport.IsStarted()) return S_OK;
    Util::Core::SendReport(bCreateSession ? kReportLogCreate : kReportLogJoin);
    m_dataReport.Start();
    m_dataReport.SetBusinessSection(kSectionLogging);
    m_dataReport.SetSessionType(GetChatType());
    m_dataReport.SetDiscID(GetUin());
    m_dataReport.SetRoomID(GetCreateTime(), GetRoomID());
    m_dataReport.SetRoomCreater(bCreateSession ? 1 : 0);
    return S_OK;
}

HRESULT CCFLShareScreenLogic::SetShareAbility(UINT_PTR shareData, const RECT* pRect) {
    m_dwShareData = shareData;
    // Start passes the address of m_rcShare itself, which needs no copy, and a null pointer keeps
    // the present rectangle.
    if (pRect != nullptr && pRect != &m_rcShare) m_rcShare = *pRect;
    const LONG nWidth = m_rcShare.right - m_rcShare.left;
    const LONG nHeight = m_rcShare.bottom - m_rcShare.top;
    CJMComPtr<IConfAVGLogic> spAVLogic;
    CJMComPtr<IAVGContext> spContext;
    CJMComPtr<IAVGScreenVideo> spVideo;
    CJMComPtr<IAVGUserMgr> spUserMgr;
    // The members above are already updated at this point, so without an engine the choice is
    // still remembered and Start passes it on later.
    if (!GetAVLogic(&spAVLogic) || FAILED(spAVLogic->GetAVContext(&spContext)) || !spContext ||
        FAILED(spContext->GetScreenVideo(&spVideo)) || !spVideo || FAILED(spContext->GetUserMgr(&spUserMgr)) ||
        !spUserMgr)
        return S_OK;
    tagAVGAbilityOption* pOption = new (std::nothrow) tagAVGAbilityOption;
    if (pOption == nullptr) return E_OUTOFMEMORY;
    AVGNetwork::API::FillAVGAbilityOption(pOption);
    // An inverted rectangle is held at 0: left 500 and right 400 give -100, which as a DWORD would
    // turn into 4294967196.
    pOption->dwCaptureWidth = static_cast<DWORD>(std::max<LONG>(nWidth, 0));
    pOption->dwCaptureHeight = static_cast<DWORD>(std::max<LONG>(nHeight, 0));
    spUserMgr->SetAbilityOption(pOption);
    tagConfGlobalInfo* pGlobal = GetGlobalInfoPtr();
    if (pGlobal != nullptr && pGlobal->bAbility) spVideo->ApplyAbility();
    spVideo->SetCaptureRect(&m_rcShare);
    // Given up through Release and not delete, after the last use in this method.
    pOption->Release();
    return S_OK;
}

void CCFLShareScreenLogic::AttachSharingPanel(BOOL bAttach) {
    CJMComPtr<ICFVideoLayoutCtrl> spLayout = VideoLayout();
    if (!spLayout || !m_spSharingPanel) return;
    if (bAttach) {
        spLayout->AddVideoCtrl(m_spSharingPanel);
    } else {
        // The panel leaves its sharing state while it is still part of the layout, and is removed
        // afterwards.
        m_spSharingPanel->ExitShare();
        spLayout->DelVideoCtrl(m_spSharingPanel);
    }
}

// --- the preview frames (engine thread) ---

HRESULT STDMETHODCALLTYPE CCFLShareScreenLogic::OnVideoFrame(ULONGLONG u64Uin, const tagAVGVideoFrame* pFrame, DWORD,
                                                             DWORD dwValue1, DWORD dwValue2) {
    // The lock is held for the whole call, so CloseReview cannot take the renderer away in the
    // middle of a frame. Code called from here must not wait for the UI thread while that thread
    // wants the same lock.
    std::lock_guard<std::mutex> lock(m_previewMu);
    if (!m_spPreviewRender) return S_OK;
    return m_spPreviewRender->OnVideoFrame(u64Uin, pFrame, 0, dwValue1, dwValue2);
}

HRESULT STDMETHODCALLTYPE CCFLShareScreenLogic::OnVideoFrameEx(ULONGLONG u64Uin, const tagAVGVideoFrame* pFrame,
                                                               DWORD) {
    // Guarded like OnVideoFrame; in both, the incoming flags are dropped and 0 is passed on.
    std::lock_guard<std::mutex> lock(m_previewMu);
    if (!m_spPreviewRender) return S_OK;
    return m_spPreviewRender->OnVideoFrameEx(u64Uin, pFrame, 0);
}

// --- the watching caption ---

HRESULT CCFLShareScreenLogic::OnPanelEvent(DWORD dwEventId, IZKElement*, IJMData* pParam) {
    if (dwEventId != kLayoutEvt_ViewAdded || pParam == nullptr || !m_spSharingPanel) return S_OK;
    ULONGLONG u64View = 0;
    pParam->GetUInt64("ul64Arg0", &u64View);
    // The event carries the view's address as a number. An object may have a different address for
    // each interface, so the panel is first turned into ICFVideoCtrl and then compared.
    CJMComPtr<ICFVideoCtrl> spPanelView = com::QueryTo<ICFVideoCtrl>(m_spSharingPanel.p());
    if (u64View != static_cast<ULONGLONG>(reinterpret_cast<UINT_PTR>(spPanelView.p()))) return S_OK;
    tagConfSessionID sessionID;
    GetSessionID(&sessionID);
    ConfJoinedUserList list;
    wchar_t szMethod[Util::Core::kMethodNameChars];
    Util::Core::MethodNameOfCall(L"OnGetConfJoinedUserList", szMethod);
    // Each registered source gets the same list to fill. The result goes through the handler for
    // list changes, so the caption follows the same rules whether it was asked for or announced.
    for (const CJMComPtr<IConfJoinedUserInfoExt>& spSource :
         Util::Core::GetExtensions<IConfJoinedUserInfoExt>(nullptr, szMethod))
        spSource->OnGetConfJoinedUserList(sessionID, &list);
    return OnConfJoinedUserListChanged(sessionID, list);
}

HRESULT CCFLShareScreenLogic::OnConfJoinedUserListChanged(tagConfSessionID sessionId, const ConfJoinedUserList& userList) {
    tagConfSessionID own;
    GetSessionID(&own);
    // The extension is registered for the whole process, so lists of other conferences can arrive
    // here too and must not change this caption.
    if (!(sessionId == own)) return E_FAIL;
    const DWORD dwSelf = Util::Contact::GetSelfUin();
    std::vector<DWORD> others;
    for (const tagConfJoinedUserInfo& user : userList)
        if (user.u64Uin != dwSelf) others.push_back(static_cast<DWORD>(user.u64Uin));

    if (own.dwType == kSessionBuddy) {
        SetWatchingCaption(
            LoadPluginString(others.empty() ? L"Conference_DocLoding_SubText_Buddy" : L"Conference_Video_Sharing").GetString());
        return S_OK;
    }
    if (own.dwType != kSessionDiscuss) return S_OK;

    CJMComPtr<ICFVideoLayoutCtrl> spLayout = VideoLayout();
    CJMComPtr<ICFVideoCtrl> spCurrent;
    if (spLayout) spLayout->GetMainVideoCtrl(&spCurrent);
    // Both sides are ICFVideoCtrl pointers, so comparing the addresses is meaningful.
    const BOOL bPanelCurrent =
        spCurrent && m_spSharingPanel && spCurrent.p() == com::QueryTo<ICFVideoCtrl>(m_spSharingPanel.p()).p();
    // Checked before the current view: with nobody watching, the waiting text appears wherever the
    // panel is.
    if (others.empty()) {
        SetWatchingCaption(LoadPluginString(L"Conference_Info_WaitOtherWatch").GetString());
        return S_OK;
    }
    if (!bPanelCurrent) {
        SetWatchingCaption(LoadPluginString(L"Conference_Video_Sharing_Other").GetString());
        return S_OK;
    }
    CJMStringW strNames;
    const CJMStringW strSplit = LoadPluginString(L"Conference_FullScreen_TopToolbar_Watching_Split");
    // Two names at most. With five others the caption has the first two and the count 5, which is
    // all of them and not the three left out; with two others it has both names and no count.
    for (size_t i = 0; i < others.size() && i < 2; ++i) {
        if (i > 0) strNames += strSplit;
        strNames += Util::Contact::GetContactShowName(others[i]);
    }
    CFmtString fmt;
    fmt.PropertyStr(L"NAME", strNames.GetString());
    CJMStringW strCaption;
    if (others.size() <= 2) {
        strCaption = fmt.DoFormat(LoadPluginString(L"Conference_FullScreen_TopToolbar_Watching").GetString());
    } else {
        // Large enough for any 32-bit count: 4294967295 has ten digits, plus the terminator.
        wchar_t szCount[16];
        swprintf(szCount, 16, L"%u", static_cast<unsigned>(others.size()));
        fmt.PropertyStr(L"COUNT", szCount);
        strCaption = fmt.DoFormat(LoadPluginString(L"Conference_FullScreen_TopToolbar_Watching_More").GetString());
    }
    strCaption += LoadPluginString(L"Conference_FullScreen_TopToolbar_Watching_Yours");
    SetWatchingCaption(strCaption.GetString());
    return S_OK;
}

void CCFLShareScreenLogic::SetWatchingCaption(LPCWSTR pszCaption) {
    // The panel has two tips for different sizes. Both get the text, so they agree whichever is on
    // show, and a missing one is skipped.
    for (LPCWSTR pszTip : {L"SharingTip", L"SharingTipSmall"}) {
        CJMComPtr<IZKElement> spTip = PanelElement(pszTip);
        CJMComPtr<IZKElement> spTitle;
        if (spTip && GetElementByName<IZKElement>(spTip, L"ShareTitle", &spTitle)) spTitle->SetText(pszCaption);
    }
}
