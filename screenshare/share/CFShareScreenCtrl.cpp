/*
 * Shows a row of monitor previews with the share controls and turns clicks into share-screen
 * events for the advised sinks. Create loads the layout, connects the listeners and builds one
 * hidden preview per work area; Relayout places, labels and shows them, and rebuilds the row when
 * the number of monitors differs. Entry i of m_previews is shown for entry i of the work-area
 * list. Picking another preview updates the shared monitor and m_rcShare, and NotifyMonitorChange
 * then passes both to the registered monitor-change sinks, CCFShareFullWnd among them.
 */
#include "screenshare/share/CFShareScreenCtrl.h"

#include "ConfLogicEvents.h"
#include "ZKElementHelper.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/MonitorUtil.h"
#include "base/VirtualWorkArea.h"
#include "hearth/DataUtil.h"
#include "hearth/FmtString.h"

namespace {

constexpr LPCWSTR kLayout = L"ConfShareScreen.xml|CFShareScreenCtrl";
constexpr LPCWSTR kTag = L"CFShareScreen";
constexpr LPCWSTR kCtrlTag = L"CCFShareScreenCtrl";
constexpr LPCWSTR kContainer = L"PreviewFrameContainer";
constexpr DWORD kFirstPreviewEvent = 0;
constexpr DWORD kLastPreviewEvent = 4;
// Share modes as read from "nShareMode"; they decide how the rechoose button looks and go back out
// with ShareEvt_ChooseAgain.
constexpr DWORD kShareModeWindow = 2;
constexpr DWORD kShareModeMonitor = 3;
constexpr DWORD kPreviewSelectedState = 1;
constexpr DWORD kPreviewRestState = 2;
// The row of previews: the gap between two (fewer than three monitors, three), the room above.
constexpr LONG kWideGap = 44;
constexpr LONG kNarrowGap = 20;
constexpr LONG kRowTop = 20;
constexpr LONG kTipBottom = 100;

// The result code is dropped: a lookup that fills nothing in yields an empty rectangle of 0 by 0.
RECT MonitorRectOf(HMONITOR hMonitor) {
    RECT rc{};
    GetMonitorRect(hMonitor, &rc, FALSE);
    return rc;
}

// Accepts null, as SetHiddenOf does, so a lookup by name can be passed straight in even when the
// layout lacks that element.
void SetMarginsOf(IZKElement* pElement, LONG left, LONG top, LONG right, LONG bottom) {
    if (pElement == nullptr) return;
    const RECT rc{left, top, right, bottom};
    pElement->SetMargins(&rc);
}

void SetHiddenOf(IZKElement* pElement, BOOL bHidden) {
    if (pElement != nullptr) pElement->SetHidden(bHidden);
}

// The preview's element by name, or null.
CJMComPtr<IZKElement> ChildOf(IUnknown* pParent, LPCWSTR pszName) {
    CJMComPtr<IZKElement> spParent = com::QueryTo<IZKElement>(pParent);
    CJMComPtr<IZKElement> spChild;
    if (spParent) GetElementByName<IZKElement>(spParent, pszName, &spChild);
    return spChild;
}

}  // namespace

// The two sinks live differently: the monitor-number sink is registered here and stays until the
// destructor, while the preview-state sink is merely bound here and registered in Create, once
// there is a button to update.
CCFShareScreenCtrl::CCFShareScreenCtrl() {
    if (m_spMonitorNum) {
        m_spMonitorNum->BindOnMonitorNumChange(&CCFShareScreenCtrl::OnMonitorNumChange);
        CoreRegisterExtension(com::IidOf<IMonitorNumChangeSink>(), nullptr, m_spMonitorNum->GetUnknown());
    }
    if (m_spPreviewState) m_spPreviewState->BindOnPreviewStateChange(&CCFShareScreenCtrl::OnPreviewStateChange);
}

CCFShareScreenCtrl::~CCFShareScreenCtrl() {
    Teardown();
    // The adapters hold a pointer to this object, so they are detached here, after the part of the
    // cleanup that Destroy shares.
    m_spMonitorNum.Teardown(
        [](auto* pAdapter) { CoreUnregisterExtension(com::IidOf<IMonitorNumChangeSink>(), pAdapter->GetUnknown()); });
    m_spPreviewState.Teardown();
    m_sinkMgr.UnadviseAll();
}

void CCFShareScreenCtrl::UnregisterPreviewState() {
    // The flag pairs one unregistration with one successful registration, although the destroy
    // event, Destroy and the destructor can all come through here.
    if (m_bPreviewStateRegistered && m_spPreviewState)
        CoreUnregisterExtension(com::IidOf<IPreviewWinStateExt>(), m_spPreviewState->GetUnknown());
    m_bPreviewStateRegistered = FALSE;
}

HRESULT CCFShareScreenCtrl::OnOwnDestroy(DWORD, IZKElement*, IJMData*) {
    UnregisterPreviewState();
    return S_OK;
}

// Leaves the monitor-number sink registered. A change that arrives after Destroy finds no
// container, so Relayout returns before it touches a preview.
void CCFShareScreenCtrl::Teardown() {
    UnregisterPreviewState();
    m_listenerHelper.RemoveAllListeners();
    m_messageHelper.RemoveAllListeners();
}

HRESULT STDMETHODCALLTYPE CCFShareScreenCtrl::Destroy() {
    Teardown();
    m_previews.clear();
    m_spCurrent = nullptr;
    m_spContainer = nullptr;
    IZKElement* const pOwn = GetOwnElement();
    // S_FALSE means there was no element to destroy, for instance because Create did not succeed.
    return pOwn != nullptr ? pOwn->Destroy() : S_FALSE;
}

HRESULT STDMETHODCALLTYPE CCFShareScreenCtrl::Create(IZKElement* pParent, IJMData*) {
    CJMStringW strLayout = ConfUtil::GetXtmlConferenceDir();
    strLayout += kLayout;
    if (FAILED(CreateElementByXtml(strLayout.GetString(), pParent, nullptr))) {
        FOLIO_LOG(2, kCtrlTag, L"CCFShareScreenCtrl::Init, CreateByXtml FAILED");
        return E_FAIL;
    }
    // SetViewMode may have been called before the elements existed; the mode it stored takes
    // effect here.
    ApplyViewMode();
    // Cleared first, so that a repeated Create does not leave a button answering one click twice.
    m_listenerHelper.RemoveAllListeners();
    IZKElement* const pOwn = GetOwnElement();
    m_listenerHelper.AddEventListenerByName(pOwn, L"Btn_ExitShare", ZKEvent_Click, &CCFShareScreenCtrl::OnExitClick);
    m_listenerHelper.AddEventListenerByName(pOwn, L"Btn_SmallWinReview", ZKEvent_Click,
                                            &CCFShareScreenCtrl::OnReviewClick);
    m_listenerHelper.AddEventListenerByName(pOwn, L"Btn_Rechoose", ZKEvent_Click, &CCFShareScreenCtrl::OnRechooseClick);
    m_messageHelper.RemoveAllListeners();
    if (SUCCEEDED(m_messageHelper.AddElement(pOwn)))
        for (DWORD dwMsg : {kMsgClick, kMsgDoubleClick, kMsgDisplayChange})
            m_messageHelper.AddMessageListener(pOwn, dwMsg, &CCFShareScreenCtrl::OnMessage);
    // The framework may destroy the element without the control: the review window's
    // listener goes with it.
    m_listenerHelper.AddEventListener(pOwn, ZKEvent_Destroy, &CCFShareScreenCtrl::OnOwnDestroy);
    // Has to be found before BuildInitialPreviews, which returns without building anything when
    // the container is null.
    m_spContainer = GetElementFromChild(kContainer);
    // The flag takes the result of the registration, so a failed attempt is not undone later and a
    // second Create does not register twice.
    if (m_spPreviewState && !m_bPreviewStateRegistered)
        m_bPreviewStateRegistered =
            CoreRegisterExtension(com::IidOf<IPreviewWinStateExt>(), nullptr, m_spPreviewState->GetUnknown());
    BuildInitialPreviews();
    return S_OK;
}

// Succeeds with zeros, and either pointer may be null.
HRESULT STDMETHODCALLTYPE CCFShareScreenCtrl::GetChatInfo(DWORD* pdwUin, DWORD* pdwType) {
    if (pdwUin != nullptr) *pdwUin = 0;
    if (pdwType != nullptr) *pdwType = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFShareScreenCtrl::GetUin(DWORD* pdwUin) {
    if (pdwUin != nullptr) *pdwUin = 0;
    return S_OK;
}

// Success comes with a null frame, so a caller has to test the pointer and not just the result.
HRESULT STDMETHODCALLTYPE CCFShareScreenCtrl::GetVideoFrame(IZKElement** ppFrame) {
    if (ppFrame != nullptr) *ppFrame = nullptr;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFShareScreenCtrl::SetViewMode(INT nMode) {
    // A mode outside 1 to 3 is ignored with S_OK, exactly like the mode already set.
    if (nMode == m_nViewMode || nMode < 1 || nMode > 3) return S_OK;
    m_nViewMode = nMode;
    ApplyViewMode();
    return S_OK;
}

// Mode 3 is the full view: large tip, control bar, no frame margin and a bottom margin of 100
// under the panel. Modes 1 and 2 look the same here: small tip, no control bar, a frame margin of
// 1 and no room below the panel.
void CCFShareScreenCtrl::ApplyViewMode() {
    const BOOL bFull = m_nViewMode == 3 ? TRUE : FALSE;
    if (m_nViewMode < 1 || m_nViewMode > 3) return;
    SetHiddenOf(GetElementFromChild(L"SharingTip"), !bFull);
    SetHiddenOf(GetElementFromChild(L"SharingTipSmall"), bFull);
    SetHiddenOf(GetElementFromChild(L"ControlFrame"), !bFull);
    const LONG nFrame = bFull ? 0 : 1;
    SetMarginsOf(GetElementFromChild(L"CFShareScreenCtrlFrame"), nFrame, nFrame, nFrame, nFrame);
    SetMarginsOf(GetElementFromChild(L"SharingPanel"), 0, 0, 0, bFull ? kTipBottom : 0);
}

void CCFShareScreenCtrl::Fire(LONG nEvent, UINT_PTR wParam, LONG_PTR lParam) {
    m_sinkMgr.Fire_OnShareScreenEvent(nEvent, wParam, lParam);
}

void CCFShareScreenCtrl::SetButtonChecked(LPCWSTR pszName, BOOL bChecked) {
    if (CJMComPtr<IZKElement> spButton = GetElementFromChild(pszName)) spButton->SetFace(bChecked ? 1 : 0);
}

HRESULT STDMETHODCALLTYPE CCFShareScreenCtrl::SetClockState(LONG nState, IJMData* pData) {
    // A repeated state returns before its data is read, so a second 1 does not set running clocks
    // back to zero.
    if (nState == m_nClockState) return S_OK;
    m_nClockState = nState;
    // Both clocks are driven without looking at the view mode, so neither falls behind when the
    // mode changes. State 0 stops them and 1 restarts them from zero; another value is remembered
    // but leaves them as they are.
    for (LPCWSTR pszClock : {L"Clock", L"ClockSmall"}) {
        CJMComPtr<NetStateCombo> spClock = com::QueryTo<NetStateCombo>(GetElementFromChild(pszClock).p());
        if (!spClock) continue;
        if (nState == 0) {
            spClock->StartClock(FALSE);
        } else if (nState == 1) {
            spClock->SetStartTime(0);
            spClock->StartClock(TRUE);
        }
    }
    if (nState != 1) return S_OK;
    CJMComPtr<IZKElement> spRechoose = GetElementFromChild(L"Btn_Rechoose");
    // Remembered because OnRechooseClick sends it later; without a bag the previous mode stays.
    if (pData != nullptr) pData->GetDWord("nShareMode", &m_dwShareMode);
    if (!spRechoose) return S_OK;
    if (m_dwShareMode == kShareModeMonitor) {
        // With a single monitor there is no other to pick, so the button is hidden. When a window
        // is shared it is shown whatever the number of monitors.
        spRechoose->SetHidden(GetSystemMetrics(SM_CMONITORS) > 1 ? FALSE : TRUE);
        spRechoose->SetFace(0);
    } else if (m_dwShareMode == kShareModeWindow) {
        spRechoose->SetHidden(FALSE);
        spRechoose->SetFace(1);
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFShareScreenCtrl::Advise(IShareScreenSink* pSink) {
    m_sinkMgr.Advise(pSink);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFShareScreenCtrl::Unadvise(IShareScreenSink* pSink) {
    m_sinkMgr.Unadvise(pSink);
    return S_OK;
}

// With m_hChosenMonitor cleared, the next Relayout asks the extensions for a monitor again.
// m_rcShare is kept, and Relayout falls back on it when none of them answers.
HRESULT STDMETHODCALLTYPE CCFShareScreenCtrl::ExitShare() {
    Fire(ShareEvt_Stop, 0, 0);
    Fire(ShareEvt_CloseReview, 0, 0);
    m_hSharedMonitor = nullptr;
    m_hChosenMonitor = nullptr;
    return S_OK;
}

HRESULT CCFShareScreenCtrl::OnExitClick(DWORD, IZKElement*, IJMData*) { return ExitShare(); }

HRESULT CCFShareScreenCtrl::OnReviewClick(DWORD, IZKElement*, IJMData*) {
    // The state is flipped before the event goes out, so when the review window reports the same
    // state back, OnPreviewStateChange finds nothing to do.
    m_bSmallReview = m_bSmallReview ? FALSE : TRUE;
    SetButtonChecked(L"Btn_SmallWinReview", m_bSmallReview);
    Fire(m_bSmallReview ? ShareEvt_OpenReview : ShareEvt_CloseReview, 0, 0);
    return S_OK;
}

HRESULT CCFShareScreenCtrl::OnRechooseClick(DWORD, IZKElement*, IJMData*) {
    Fire(ShareEvt_ChooseAgain, m_dwShareMode, 0);
    return S_OK;
}

HRESULT CCFShareScreenCtrl::OnPreviewStateChange(BOOL bOpen) {
    // Brought to TRUE or FALSE first: a nonzero value such as 5 would otherwise compare unequal to
    // a stored TRUE. No event is fired from here, since the review window has already changed and
    // a request would send it round again.
    const BOOL bNew = bOpen ? TRUE : FALSE;
    if (bNew == m_bSmallReview) return S_OK;
    m_bSmallReview = bNew;
    SetButtonChecked(L"Btn_SmallWinReview", m_bSmallReview);
    return S_OK;
}

// Clicks on the control's own element are fired again as the control's events. A display change
// lays the row out afresh without telling the monitor-change sinks; that is left to
// OnMonitorNumChange.
HRESULT CCFShareScreenCtrl::OnMessage(IZKElement*, tagZKMessage* pMsg, DWORD, DWORD, BOOL*) {
    if (pMsg == nullptr) return S_OK;
    CJMComPtr<IZKEventSupporter> spEvents = com::QueryTo<IZKEventSupporter>(GetOwnElement());
    switch (pMsg->dwMsg) {
        case kMsgClick:
            if (spEvents) spEvents->FireEvent(kEvtClick, nullptr);
            break;
        case kMsgDoubleClick:
            if (spEvents) spEvents->FireEvent(kEvtDoubleClick, nullptr);
            break;
        case kMsgDisplayChange: Relayout(); break;
        default: break;
    }
    return S_OK;
}

// Asks each registered extension in turn, and the last one that succeeds with a monitor wins. If
// none does, the earlier choice stands.
void CCFShareScreenCtrl::AskChosenMonitor() {
    for (const CJMComPtr<IMonitorChoseSink>& spSink :
         Util::Core::GetExtensions<IMonitorChoseSink>(nullptr, L"OnMonitorChose")) {
        HMONITOR hMonitor = nullptr;
        if (SUCCEEDED(spSink->OnMonitorChose(&hMonitor)) && hMonitor != nullptr) m_hChosenMonitor = hMonitor;
    }
}

// Appends to m_previews, so a caller that rebuilds must clear it first. A preview that cannot be
// made is skipped, which can leave fewer than nCount; the result says whether the row holds at
// least one.
BOOL CCFShareScreenCtrl::MakePreviews(std::size_t nCount, BOOL bHidden) {
    for (std::size_t i = 0; i < nCount; ++i) {
        CJMComPtr<ICFWindowPreview> spPreview;
        const GUID& id = com::IidOf<ICFWindowPreview>();
        if (!Util::Core::CreateObject(id, id, spPreview.ppv()) || !spPreview) continue;
        CJMComPtr<IZKCreatable> spCreatable = com::QueryTo<IZKCreatable>(spPreview.p());
        if (!spCreatable || FAILED(spCreatable->CreateUnder(m_spContainer))) continue;
        spPreview->SetSmall(TRUE);
        if (bHidden) spPreview->SetHidden(TRUE);
        for (DWORD dwEvent = kFirstPreviewEvent; dwEvent <= kLastPreviewEvent; ++dwEvent)
            m_listenerHelper.AddEventListener(spPreview, dwEvent, &CCFShareScreenCtrl::OnPreviewEvent);
        m_previews.push_back(spPreview);
    }
    return m_previews.empty() ? FALSE : TRUE;
}

// The width is n previews with n - 1 gaps, the first preview standing for all. Two of width 200
// with the wide gap give (200 + 44) * 2 - 44 = 444; three with the narrow gap give (200 + 20) * 3
// - 20 = 640.
void CCFShareScreenCtrl::SizeContainer(BOOL bWide) {
    if (!m_spContainer || m_previews.empty()) return;
    SIZE size{};
    m_previews.front()->GetSize(&size);
    const LONG nGap = bWide ? kWideGap : kNarrowGap;
    const LONG n = static_cast<LONG>(m_previews.size());
    m_spContainer->SetSize((size.cx + nGap) * n - nGap, size.cy + kRowTop);
}

void CCFShareScreenCtrl::BuildInitialPreviews() {
    // The flag is set only once a container exists, so a call without one does not use up the
    // single build. Later changes in the number of monitors are handled by Relayout.
    if (m_bPreviewsBuilt || !m_spContainer) return;
    m_bPreviewsBuilt = TRUE;
    GetVirtualWorkArea().ScreenDisplayChange();
    std::vector<RECT> vrcWorkArea;
    GetVirtualWorkArea().GetWorkAreaList(vrcWorkArea, kMaxMonitors);
    AskChosenMonitor();
    // Made hidden, as they have no position or target until Relayout gives them one.
    MakePreviews(vrcWorkArea.size(), TRUE);
    SizeContainer(TRUE);
    for (std::size_t i = 0; i < vrcWorkArea.size() && i < m_previews.size(); ++i) {
        // Work areas carry no handle, so each is matched to the chosen monitor through the monitor
        // at its centre. Without a match m_spCurrent stays null.
        if (GetMonitorAtCentre(vrcWorkArea[i]) != m_hChosenMonitor) continue;
        m_spCurrent = m_previews[i];
        break;
    }
    m_hSharedMonitor = m_hChosenMonitor;
    m_rcShare = MonitorRectOf(m_hChosenMonitor);
}

HRESULT STDMETHODCALLTYPE CCFShareScreenCtrl::Relayout() {
    // The stored work areas are refreshed before the list is read, otherwise the row would be laid
    // out for the previous set of monitors.
    GetVirtualWorkArea().ScreenDisplayChange();
    std::vector<RECT> vrcWorkArea;
    GetVirtualWorkArea().GetWorkAreaList(vrcWorkArea, kMaxMonitors);
    const HMONITOR hPrimary = GetVirtualWorkArea().GetPrimaryMonitor();
    FOLIO_LOG(2, kTag, L"ReLayout PrimaryMonitor[%08x]", static_cast<unsigned>(reinterpret_cast<UINT_PTR>(hPrimary)));
    if (m_hChosenMonitor == nullptr) AskChosenMonitor();
    // A chosen monitor that is gone leaves the rectangle as it was.
    RECT rcChosen{};
    if (SUCCEEDED(GetMonitorRect(m_hChosenMonitor, &rcChosen, FALSE))) m_rcShare = rcChosen;
    if (!m_spContainer) return S_OK;

    if (m_previews.size() != vrcWorkArea.size()) {
        FOLIO_LOG(2, kCtrlTag,
                  L"CCFShareScreenCtrl::Relayout, vecMonitor.size() != m_vecDesktopThumbnail.size()!!! Re-Init()");
        // Taken out of the container before the vector is cleared, or the old previews would
        // remain beside the new ones. m_spCurrent is dropped as well, so a later click is not
        // compared with a removed preview.
        for (const CJMComPtr<ICFWindowPreview>& spPreview : m_previews) m_spContainer->RemoveChild(spPreview);
        m_previews.clear();
        m_spCurrent = nullptr;
        MakePreviews(vrcWorkArea.size(), FALSE);
    }
    const BOOL bWide = vrcWorkArea.size() < 3 ? TRUE : FALSE;
    for (const CJMComPtr<ICFWindowPreview>& spPreview : m_previews) {
        // The first pass finds the element as "PreviewFrame" and renames it; later passes find it
        // under the new name at once.
        CJMComPtr<IZKElement> spFrame = ChildOf(spPreview, L"PreviewFrame1");
        if (!spFrame) {
            spFrame = ChildOf(spPreview, L"PreviewFrame");
            if (spFrame) spFrame->SetName(L"PreviewFrame1");
        }
        SetHiddenOf(spFrame, TRUE);
        // Everything is hidden and put to rest first. The loop further down shows just the
        // previews that receive a monitor and selects the one being shared, so no old selection
        // survives.
        spPreview->SetHidden(TRUE);
        spPreview->SetState(kPreviewRestState);
        if (vrcWorkArea.size() > 2) spPreview->SetSmall(TRUE);
    }
    SIZE size{};
    // Measured after the loop above, because SetSmall may change a preview's size.
    if (!m_previews.empty()) m_previews.front()->GetSize(&size);
    SizeContainer(bWide);
    m_spContainer->SetHidden(TRUE);
    m_spContainer->SetHidden(FALSE);
    // Derived from the rectangle's centre instead of the old handle, which may have become invalid
    // when the displays changed.
    m_hSharedMonitor = GetMonitorAtCentre(m_rcShare);

    RECT rcContainer{};
    // Read after SizeContainer, since the resize may also move the container and the previews are
    // placed from its left edge.
    m_spContainer->GetRect(&rcContainer);
    const LONG nGap = bWide ? kWideGap : kNarrowGap;
    const CJMStringW strMain = LoadPluginString(L"CFShareScreenCtrl_MainScreen");
    const CJMStringW strSub = LoadPluginString(L"CFShareScreenCtrl_SubScreen");
    for (std::size_t i = 0; i < vrcWorkArea.size(); ++i) {
        const HMONITOR hMonitor = GetMonitorAtCentre(vrcWorkArea[i]);
        const RECT rcMonitor = MonitorRectOf(hMonitor);
        // Both sides are widened to 64 bits before the multiplication. A 1920 by 1080 monitor
        // gives 2073600, and a 3840 by 2160 one then raises the maximum to 8294400; Relayout does
        // not lower it when a monitor goes away.
        const ULONGLONG uArea = static_cast<ULONGLONG>(rcMonitor.right - rcMonitor.left) *
                                static_cast<ULONGLONG>(rcMonitor.bottom - rcMonitor.top);
        if (uArea > m_uLargestArea) m_uLargestArea = uArea;
        // Reached when MakePreviews had to skip some previews; the remaining monitors then get
        // none.
        if (i >= m_previews.size()) {
            FOLIO_LOG(2, kCtrlTag, L"CCFShareScreenCtrl::Relayout, m_vecDesktopThumbnail Size Mismatch!!!!");
            break;
        }
        const CJMComPtr<ICFWindowPreview>& spPreview = m_previews[i];
        if (!spPreview) {
            FOLIO_LOG(2, kCtrlTag, L"CCFShareScreenCtrl::Relayout, pThumbnail is NULL!");
            continue;
        }
        // Uses the same gap as SizeContainer, so the last preview ends at the container's right
        // edge. With left 100, width 200 and gap 44, preview 1 starts at 100 + 244 = 344 and ends
        // at 544, which is 100 plus the container's 444.
        const LONG x = rcContainer.left + static_cast<LONG>(i) * (size.cx + nGap);
        const RECT rc{x, rcContainer.top + kRowTop, x + size.cx, rcContainer.top + kRowTop + size.cy};
        spPreview->SetRect(&rc);
        spPreview->SetHidden(FALSE);
        spPreview->SetIndex(static_cast<DWORD>(i));
        spPreview->SetTarget(hMonitor);
        spPreview->MarkCurrent(m_hSharedMonitor);

        CJMComPtr<IJMData> spCaptions = Util::Data::NewData();
        if (spCaptions) spCaptions->SetString("Caption", (hMonitor == hPrimary ? strMain : strSub).GetString());
        if (bWide) {
            CFmtString fmt;
            fmt.PropertyLong(L"num1", rcMonitor.right - rcMonitor.left, L"%d");
            fmt.PropertyLong(L"num2", rcMonitor.bottom - rcMonitor.top, L"%d");
            spPreview->SetResolutionText(fmt.DoFormat(LoadPluginString(L"CFShareScreenCtrl_Resolution")).GetString());
            if (spCaptions) spCaptions->SetBool("Caption1", TRUE);
            spPreview->SetCaptions(spCaptions);
        } else {
            spPreview->ShowMonitorCaption();
        }
        if (hMonitor == m_hSharedMonitor) {
            m_spCurrent = spPreview;
            // In the wide row this preview has just received the bag with "Caption1" TRUE and now
            // gets it again with FALSE. In the narrow row this is the first time the bag is sent.
            if (spCaptions) spCaptions->SetBool("Caption1", FALSE);
            spPreview->SetCaptions(spCaptions);
            // Taken afresh, so a new resolution or position of the same monitor reaches the
            // rectangle whose address NotifyMonitorChange hands out.
            m_rcShare = rcMonitor;
            spPreview->SetState(kPreviewSelectedState);
        }
    }
    // With one monitor there is nothing to tell apart, so the captions and the resolution are
    // hidden. This comes after the loop, which has just filled them in.
    if (vrcWorkArea.size() == 1 && !m_previews.empty()) {
        for (LPCWSTR pszName : {L"Caption", L"Caption1", L"Resolution"})
            SetHiddenOf(ChildOf(m_previews.front(), pszName), TRUE);
    }
    return S_OK;
}

// Both sides are brought to the same interface before they are compared, because two interfaces of
// one object can have different addresses. Returns null when the element belongs to no preview.
CJMComPtr<ICFWindowPreview> CCFShareScreenCtrl::PreviewOf(IZKElement* pElement) const {
    const CJMComPtr<IZKElement> spElement = com::QueryTo<IZKElement>(pElement);
    for (const CJMComPtr<ICFWindowPreview>& spPreview : m_previews)
        if (com::QueryTo<IZKElement>(spPreview.p()).p() == spElement.p()) return spPreview;
    return nullptr;
}

HRESULT CCFShareScreenCtrl::OnPreviewEvent(DWORD dwEventId, IZKElement* pElement, IJMData* pParam) {
    if (dwEventId != kPreviewSelected && dwEventId != kPreviewUnselected && dwEventId != kPreviewActivated)
        return S_OK;
    const DWORD dwHandle = LogicArg::Get(pParam, ShareArg::strWindowHandle, 0);
    m_hChosenMonitor = reinterpret_cast<HMONITOR>(static_cast<UINT_PTR>(dwHandle));
    // An event without a handle has just cleared the choice, so the next Relayout asks the
    // extensions for it.
    if (m_hChosenMonitor == nullptr) return S_OK;
    const CJMComPtr<ICFWindowPreview> spClicked = PreviewOf(pElement);
    if (!spClicked) return S_OK;
    if (m_spCurrent && m_spCurrent == spClicked) {
        // The monitor already shared: nothing moves.
        spClicked->SetState(kPreviewSelectedState);
        return S_OK;
    }
    HANDLE hClickedTarget = nullptr;
    spClicked->GetTarget(&hClickedTarget);
    if (m_spCurrent) {
        // m_rcShare still describes the monitor being left, so the old preview gets its own
        // monitor back as target. It must not be updated before this line.
        m_spCurrent->SetTarget(GetMonitorAtCentre(m_rcShare));
        m_spCurrent->MarkCurrent(hClickedTarget);
        m_spCurrent->SetState(kPreviewRestState);
        Fire(ShareEvt_CloseReview, 0, 0);
    }
    m_spCurrent = spClicked;
    m_hSharedMonitor = static_cast<HMONITOR>(hClickedTarget);
    spClicked->MarkCurrent(hClickedTarget);
    spClicked->SetState(kPreviewSelectedState);
    // Has to be set before the notification, which passes its address.
    m_rcShare = MonitorRectOf(m_hSharedMonitor);
    NotifyMonitorChange(m_hChosenMonitor, &m_rcShare);
    return S_OK;
}

// The bag holds the rectangle's address, so the RECT must stay valid until the loop ends and a
// sink has to copy it during the call, as CCFShareFullWnd::StartShare does. Nothing is sent when
// the bag cannot be made.
void CCFShareScreenCtrl::NotifyMonitorChange(HMONITOR hMonitor, RECT* prcShare) {
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (!spBag) return;
    LogicArg::Set(spBag, ShareArg::dwShareData, reinterpret_cast<UINT_PTR>(hMonitor));
    LogicArg::Set(spBag, ShareArg::dwShareRect, reinterpret_cast<UINT_PTR>(prcShare));
    for (const CJMComPtr<IMonitorChangeSink>& spSink :
         Util::Core::GetExtensions<IMonitorChangeSink>(nullptr, L"OnMonitorChange"))
        spSink->OnMonitorChange(spBag);
}

HRESULT CCFShareScreenCtrl::OnMonitorNumChange() {
    RECT rcShared{};
    // Tested before Relayout, which replaces m_hSharedMonitor with the monitor found at the old
    // rectangle's centre and so would hide that the shared one is gone.
    const BOOL bGone = m_hSharedMonitor == nullptr || FAILED(GetMonitorRect(m_hSharedMonitor, &rcShared, FALSE));
    Fire(ShareEvt_CloseReview, 0, 0);
    Relayout();
    // The frame is told the shared monitor with its rectangle; when that monitor is gone the
    // share stops instead.
    if (bGone || m_hSharedMonitor == nullptr) {
        FOLIO_LOG(2, kCtrlTag, L"CCFShareScreenCtrl::OnMonitorNumChange, the shared monitor is gone");
        Fire(ShareEvt_Stop, 0, 0);
        return S_OK;
    }
    // The frame restarts its share and stores the new monitor count. If that happens before its
    // own display-change message, OnDisplayChange finds the count unchanged and does not ask to
    // stop.
    NotifyMonitorChange(m_hSharedMonitor, &m_rcShare);
    return S_OK;
}
