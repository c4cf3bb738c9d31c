/*
 * Create loads the window and either starts the share clock or notes that the bar waits for the
 * first user, in which case OnNotify with type 1 starts the clock later. Show builds the member
 * panel if needed and opens the bar in big mode; from then on pointer messages and the collapse
 * timer switch modes through ChangeMode. There is one member panel, which ChangeMode moves between
 * a frame of the big layout and one of the small. Each mode change resizes the window and centres
 * it again in the work area stored by SetShareRect.
 */
#include "window/toolbar/CFTopToolbarWnd.h"

#include <cstdio>

#include "ZKElementHelper.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/MonitorUtil.h"
#include "base/ZKHelpers.h"
#include "hearth/DataUtil.h"
#include "hearth/JMTimer.h"
#include "hearth/TimeUtil.h"
#include "zk/DPIScale.h"
#include "zk/ZKDpi.h"
#include "zk/ZKText.h"

namespace {

constexpr LPCWSTR kLayout = L"CFToolbar.xml|CFTopToolbarWnd";
constexpr LPCWSTR kTag = L"CCFTopToolbarWnd";
constexpr LPCWSTR kTopToolsFrame = L"TopToolsFrame";
constexpr LPCWSTR kMemberFrame = L"MemberFrame";
constexpr DWORD kMsgPointerEnter = 102;
constexpr DWORD kMsgPointerLeave = 103;
constexpr DWORD kVolumeEventFirst = 0x10001;
constexpr DWORD kVolumeEventLast = 0x10007;
constexpr LONG kSmallHeight = 32;
constexpr LONG kTopOffset = 7;
constexpr INT kShowCommand = 5;
constexpr INT kHideCommand = 0;

void SetHiddenOf(IZKElement* pElement, BOOL bHidden) {
    if (pElement != nullptr) pElement->SetHidden(bHidden);
}

// An element that can't calculate its size gives 0 by 0.
SIZE WantedSize(IZKElement* pElement) {
    SIZE size{};
    CJMComPtr<IZKCalcSizeSupporter> spCalc = com::QueryTo<IZKCalcSizeSupporter>(pElement);
    if (spCalc) spCalc->CalcSize(-1, -1, &size);
    return size;
}

CJMComPtr<IZKElement> ParentOf(IUnknown* pElement) {
    CJMComPtr<IZKElement> spElement = com::QueryTo<IZKElement>(pElement);
    CJMComPtr<IZKElement> spParent;
    if (spElement) spElement->GetParent(&spParent);
    return spParent;
}

}  // namespace

CCFTopToolbarWnd::CCFTopToolbarWnd() {
    if (m_spTimer) m_spTimer->BindOnTimer(&CCFTopToolbarWnd::OnTimer);
}

CCFTopToolbarWnd::~CCFTopToolbarWnd() {
    Teardown();
    // The adapter goes after Teardown has erased its timers, and the window last, once the
    // listeners set on it are removed.
    m_spTimer.Teardown();
    m_pMemberPanel = nullptr;
    m_spWin = nullptr;
}

void CCFTopToolbarWnd::Teardown() {
    if (m_spTimer) JMTimer::EraseTimerCallback(m_spTimer.p());
    CloseMuteTip();
    m_listenerHelper.RemoveAllListeners();
    m_messageHelper.RemoveAllListeners();
}

HRESULT CCFTopToolbarWnd::InternalQueryInterface(REFIID riid, void** ppv) {
    // The window stands for its framework window: the rest of its interfaces are that window's.
    const HRESULT hr = com::detail::QueryEntries<CCFTopToolbarWnd, ICFTopToolbarWnd, TopWindow, IDispatch>(this, riid, ppv);
    if (SUCCEEDED(hr) || ppv == nullptr) return hr;
    return m_spWin ? m_spWin->QueryInterface(riid, ppv) : E_NOINTERFACE;
}

CJMComPtr<IZKElement> CCFTopToolbarWnd::Element(LPCWSTR pszName) const {
    CJMComPtr<IZKElement> spElement;
    ::GetElementByName<IZKElement>(m_spWin, pszName, &spElement);
    return spElement;
}

void CCFTopToolbarWnd::RaiseEvent(DWORD dwEventId, IJMData* pData) {
    if (CJMComPtr<IZKEventSupporter> spEvents = com::QueryTo<IZKEventSupporter>(m_spWin.p()))
        spEvents->FireEvent(dwEventId, pData);
}

HRESULT STDMETHODCALLTYPE CCFTopToolbarWnd::Create(IZKElement* pParent, IJMData* pData) {
    CJMStringW strLayout = ConfUtil::GetXtmlConferenceDir();
    strLayout += kLayout;
    m_spWin = nullptr;
    ::CreateZKElementByXtml(strLayout.GetString(), &m_spWin, pParent, nullptr, 0);
    if (!m_spWin || !com::QueryTo<TopWindow>(m_spWin.p())) {
        FOLIO_AVLOG(2, kTag, L"CCFTopToolbarWnd::Create, CreateByXtml FAILED");
        m_spWin = nullptr;
        return E_FAIL;
    }
    AddClickListenerByName(m_listenerHelper, m_spWin, L"ExitBtn", &CCFTopToolbarWnd::OnExitClick);
    AddClickListenerByName(m_listenerHelper, m_spWin, L"EncModeBtn", &CCFTopToolbarWnd::OnEncModeClick);
    m_pVolumnCtrl = Element(L"VolumnCtrl");
    // Without a volume control in the layout the bar still works; it just gets no volume events.
    if (CJMComPtr<IVolumeCtrl> spVolume = com::QueryTo<IVolumeCtrl>(m_pVolumnCtrl.p())) {
        spVolume->InitCtrl(0);
        // The range includes both ends, so one handler is bound to seven event ids.
        for (DWORD dwEvent = kVolumeEventFirst; dwEvent <= kVolumeEventLast; ++dwEvent)
            m_listenerHelper.AddEventListener(m_pVolumnCtrl, dwEvent, &CCFTopToolbarWnd::OnVolumnCtrlEvent);
    }
    m_pWaitingShareText = Element(L"WaitingShareText");
    m_pShowTimeBig = Element(L"ShowTimeBig");
    m_pShowTimeSmall = Element(L"ShowTimeSmall");
    m_pSharingTextBig = Element(L"SharingTextBig");
    m_pBigModeFrame = Element(L"BigModeFrame");
    m_pSmallModeFrame = Element(L"SmallModeFrame");
    m_pDownPanel = Element(L"DownPanel");
    m_pUpFrame = Element(L"UpFrame");
    if (SUCCEEDED(m_messageHelper.AddElement(m_spWin))) {
        m_messageHelper.AddParamMessageListener(m_spWin, kMsgPointerEnter, &CCFTopToolbarWnd::OnPointerEnter);
        m_messageHelper.AddParamMessageListener(m_spWin, kMsgPointerLeave, &CCFTopToolbarWnd::OnPointerLeave);
    }

    // Reset before reading, so a null bag means not waiting and the clock starts at once.
    m_bWaitingFirstUser = FALSE;
    m_strWaitingWording.clear();
    if (pData != nullptr) pData->GetBool("bIsWaitingFirstUserJoin", &m_bWaitingFirstUser);
    if (m_bWaitingFirstUser) {
        CJMStringW strWording;
        Util::Data::GetJMDataStr(pData, "strWaitingWording", strWording);
        m_strWaitingWording = strWording.GetString();
    } else {
        StartShareClock();
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFTopToolbarWnd::Destroy() {
    Teardown();
    // S_FALSE tells the caller there was no window to destroy, as after a failed Create.
    return m_spWin ? m_spWin->Destroy() : S_FALSE;
}

void CCFTopToolbarWnd::StartShareClock() {
    // The time shown is always worked out from this start, so late or lost ticks don't make it
    // drift. Calling the method again restarts the display from zero.
    m_clockStart = Util::Time::GetElapsedTime();
    JMTimer::SetInterval(kClockMs, m_spTimer.p(), kClockTimer);
    // Armed here as well as on pointer leave, so the bar also collapses if the pointer never
    // touches it.
    JMTimer::SetTimeout(kCollapseMs, m_spTimer.p(), kCollapseTimer);
    SetHiddenOf(m_pWaitingShareText, TRUE);
    SetHiddenOf(m_pSharingTextBig, FALSE);
    SetHiddenOf(m_pShowTimeBig, FALSE);
    m_bClockStarted = TRUE;
}

HRESULT CCFTopToolbarWnd::OnTimer(DWORD dwTimerId) {
    if (dwTimerId == kCollapseTimer) return ChangeMode(kModeSmall);
    if (dwTimerId != kClockTimer) return S_OK;
    // For example 3725400 ms elapsed gives 3725 s: 3725 / 3600 = 1 hour, the remaining 125 s make
    // 2 minutes and 5 seconds, and the text is 01:02:05.
    const ULONGLONG s = (Util::Time::GetElapsedTime() - m_clockStart) / 1000;
    wchar_t szTime[32];
    std::swprintf(szTime, sizeof szTime / sizeof szTime[0], L"%02d:%02d:%02d", static_cast<int>(s / 3600),
                  static_cast<int>((s % 3600) / 60), static_cast<int>(s % 60));
    // Both texts are set whichever mode is showing, so a mode change never brings up an old time.
    if (m_pShowTimeBig) m_pShowTimeBig->SetText(szTime);
    if (m_pShowTimeSmall) m_pShowTimeSmall->SetText(szTime);
    return S_OK;
}

HRESULT CCFTopToolbarWnd::OnPointerEnter(tagZKMessage*, DWORD, DWORD, BOOL*) {
    // Cancels a pending collapse, which would otherwise shrink the bar under the pointer.
    JMTimer::EraseTimerCallback(m_spTimer.p(), kCollapseTimer);
    ChangeMode(kModeBig);
    return S_OK;
}

HRESULT CCFTopToolbarWnd::OnPointerLeave(tagZKMessage*, DWORD, DWORD, BOOL*) {
    // Before the clock runs no collapse is armed, so a bar waiting for its first user stays big.
    if (m_bClockStarted) JMTimer::SetTimeout(kCollapseMs, m_spTimer.p(), kCollapseTimer);
    return S_OK;
}

HRESULT CCFTopToolbarWnd::ChangeMode(LONG nMode) {
    CDPIScaleIgnoreHelper ignoreScale;
    // m_nMode starts at 0, which is neither mode, so the first call always does the full layout.
    // Later repeats, such as pointer enter on a big bar, stop here.
    if (nMode == m_nMode) return S_OK;
    const LONG h = Util::ZK::DPI::ScaleX(kSmallHeight);
    CJMComPtr<IZKElement> spPanel = com::QueryTo<IZKElement>(m_pMemberPanel.p());
    if (nMode == kModeBig) {
        SetHiddenOf(m_pBigModeFrame, FALSE);
        SetHiddenOf(m_pSmallModeFrame, TRUE);
        // The lower panel sets the width of both rows. The upper frame is one row high and the
        // window two: with h at 48 the window is 96 high.
        const SIZE down = WantedSize(m_pDownPanel);
        if (m_pUpFrame) m_pUpFrame->SetSize(down.cx, h);
        if (m_spWin) m_spWin->SetSize(down.cx, 2 * h);
        CJMComPtr<IZKElement> spTop = Element(kTopToolsFrame);
        CJMComPtr<IZKElement> spMember = Element(kMemberFrame);
        // Returns before m_nMode is stored, so the next call for this mode tries again instead of
        // being taken for a repeat.
        if (!spTop || !spMember) return E_FAIL;
        // A newly created panel already sits in the top frame and needs no move. Both sides are
        // queried for the same interface before their pointers are compared.
        if (spPanel && ParentOf(spPanel).p() != com::QueryTo<IZKElement>(spTop.p()).p()) {
            spMember->RemoveChild(spPanel);
            FOLIO_AVLOG(2, kTag, L"CCFTopToolbarWnd::ChangeMode, Delete child in pTopToolsFrame.");
            DWORD dwCount = 0;
            spTop->GetChildCount(&dwCount);
            // Counts down because removing a child shifts those after it: with three children it
            // takes 2, 1, 0, and none is skipped.
            for (DWORD i = dwCount; i > 0; --i) {
                CJMComPtr<IZKElement> spChild;
                if (FAILED(spTop->GetChild(i - 1, &spChild)) || !spChild) continue;
                spTop->RemoveChild(spChild);
                FOLIO_AVLOG(2, kTag, L"CCFTopToolbarWnd::ChangeMode, Delete child in pTopToolsFrame.");
            }
            spTop->AddChild(spPanel, 0);
            // Sent after the move, so the panel is already in its new frame when it learns of the
            // mode.
            if (CJMComPtr<IZKEventSupporter> spEvents = com::QueryTo<IZKEventSupporter>(spPanel.p()))
                spEvents->FireEvent(kInfoPanelEvt_BigMode, nullptr);
        }
    } else if (nMode == kModeSmall) {
        SetHiddenOf(m_pBigModeFrame, TRUE);
        SetHiddenOf(m_pSmallModeFrame, FALSE);
        const SIZE small = WantedSize(m_pSmallModeFrame);
        if (m_spWin) m_spWin->SetSize(small.cx, h);
        CJMComPtr<IZKElement> spTop = Element(kTopToolsFrame);
        CJMComPtr<IZKElement> spMember = Element(kMemberFrame);
        if (!spTop || !spMember) return E_FAIL;
        if (spPanel && ParentOf(spPanel).p() != com::QueryTo<IZKElement>(spMember.p()).p()) {
            spTop->RemoveChild(spPanel);
            spMember->AddChild(spPanel, 0);
            if (CJMComPtr<IZKEventSupporter> spEvents = com::QueryTo<IZKEventSupporter>(spPanel.p()))
                spEvents->FireEvent(kInfoPanelEvt_SmallMode, nullptr);
        }
        CloseMuteTip();
    } else {
        // An unknown mode is refused before m_nMode or the window's place changes.
        return E_FAIL;
    }
    m_nMode = nMode;
    MoveToWorkArea();
    return S_OK;
}

void CCFTopToolbarWnd::MoveToWorkArea() {
    CJMComPtr<TopWindow> spTop = com::QueryTo<TopWindow>(m_spWin.p());
    if (!spTop) return;
    SIZE size{};
    m_spWin->GetSize(&size);
    // Centres the window across the work area and lifts it 7 above its top edge. With a work area
    // from 0 to 1920 and a window 400 wide, x is (0 + 1920 - 400) / 2 = 760 and, for a top of 0, y
    // is -7.
    spTop->MoveTo((m_rcWork.left + m_rcWork.right - size.cx) / 2, m_rcWork.top - kTopOffset);
}

HRESULT STDMETHODCALLTYPE CCFTopToolbarWnd::SetShareRect(RECT* prcShare) {
    CDPIScaleIgnoreHelper ignoreScale;
    // Cleared first, so a null rectangle or a failed monitor lookup leaves zeros rather than the
    // area of an earlier share.
    m_rcWork = RECT{};
    if (prcShare != nullptr) {
        RECT rcWork{};
        // The centre of the shared rectangle picks the monitor. A share from x 100 to 2100 has its
        // centre at 1100, so it counts for the monitor holding that point even though it may reach
        // into the next.
        if (SUCCEEDED(GetMonitorRectFromPoint((prcShare->left + prcShare->right) / 2,
                                              (prcShare->top + prcShare->bottom) / 2, &rcWork, TRUE)))
            m_rcWork = rcWork;
    }
    MoveToWorkArea();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFTopToolbarWnd::Show(BOOL bShow) {
    if (bShow) {
        // The order matters: the panel must exist before the mode is laid out around it, and the
        // window gets its size and place before it is shown.
        CreateMemberPanel();
        ChangeMode(kModeBig);
        SyncVolumeState();
    } else {
        CloseMuteTip();
    }
    if (CJMComPtr<TopWindow> spTop = com::QueryTo<TopWindow>(m_spWin.p())) {
        spTop->ShowWindow(bShow ? kShowCommand : kHideCommand);
        spTop->Show(bShow);
    }
    return S_OK;
}

void CCFTopToolbarWnd::CreateMemberPanel() {
    // Both parts are needed: the exit button clears the flag to ask for a new panel, while a null
    // pointer means the last attempt failed and Show should try again.
    if (m_bPanelCreated && m_pMemberPanel) return;
    m_bPanelCreated = TRUE;
    CJMComPtr<IZKElement> spTop = Element(kTopToolsFrame);
    if (!spTop) return;
    // A panel from before the exit button goes: one member panel at a time.
    if (CJMComPtr<IZKElement> spOld = com::QueryTo<IZKElement>(m_pMemberPanel.p())) spOld->Destroy();
    m_pMemberPanel = nullptr;
    CJMComPtr<ICFVideoInfoPanel> spPanel;
    if (!Util::Core::CreateObject(com::IidOf<ICFVideoInfoPanel>(), com::IidOf<ICFVideoInfoPanel>(), spPanel.ppv()) ||
        !spPanel || FAILED(spPanel->Create(spTop, 0)))
        return;
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (spBag) {
        spBag->SetPtr("pCtrl", spPanel);
        spBag->SetInt("nType", 1);
        spBag->SetBool("bIsWaitingFirstUserJoin", m_bWaitingFirstUser);
        if (m_bWaitingFirstUser) spBag->SetString("strWaitingWording", m_strWaitingWording.c_str());
    }
    // m_pMemberPanel is still null while the owner handles this event, so the owner has to take
    // the panel from "pCtrl" in the bag.
    RaiseEvent(kTopToolbarWndEvt_PanelCreated, spBag);
    m_pMemberPanel = spPanel;
}

HRESULT STDMETHODCALLTYPE CCFTopToolbarWnd::OnNotify(LONG nType, IJMData* pData) {
    switch (nType) {
        case 1:
            // The bar's own clock starts before the panel hears of it. A missing panel is simply
            // not told.
            StartShareClock();
            if (CJMComPtr<IZKEventSupporter> spEvents = com::QueryTo<IZKEventSupporter>(m_pMemberPanel.p()))
                spEvents->FireEvent(kInfoPanelEvt_ClockStarted, nullptr);
            return S_OK;
        case 2: OnVolumeSync(pData); return S_OK;
        default: return S_OK;
    }
}

HRESULT CCFTopToolbarWnd::OnEncModeClick(DWORD, IZKElement* pElement, IJMData*) {
    // The face is chosen from the mode before the toggle. On the first click m_nEncodeMode is 1,
    // so the button gets face 1 and the mode becomes 0; the second click gives face 0 and mode 1.
    if (pElement != nullptr) pElement->SetFace(m_nEncodeMode == 1 ? 1 : 0);
    const LONG nOld = m_nEncodeMode;
    m_nEncodeMode = m_nEncodeMode == 1 ? 0 : 1;
    if (m_nEncodeMode == nOld) return S_OK;
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    // Despite its name the key carries a DWORD, so the owner must read it as a number.
    if (spBag) spBag->SetDWord("strEncodeMode", static_cast<DWORD>(m_nEncodeMode));
    RaiseEvent(kTopToolbarWndEvt_EncodeMode, spBag);
    return S_OK;
}

HRESULT CCFTopToolbarWnd::OnExitClick(DWORD, IZKElement*, IJMData*) {
    // Only marks the panel as outdated; it stays in place until the next Show(TRUE) replaces it.
    // The bar doesn't close itself either, but leaves that to the owner through the event.
    m_bPanelCreated = FALSE;
    RaiseEvent(kTopToolbarWndEvt_Exit, nullptr);
    return S_OK;
}
