/*
 * Draws the frame around a shared monitor and turns what happens to it into share-screen events
 * for the sink manager. Create builds the popup, the top toolbar and the second window; StartShare
 * then takes the monitor and rectangle from a data bag, places the windows through UpdateRects and
 * starts the timer that keeps the frame on top. Toolbar events and window messages come in through
 * the two listener helpers and leave through Fire. The toolbar's exit and a changed monitor count
 * merely fire a stop request; the sharing state is cleared by StopShare or Teardown.
 */
#include "screenshare/share/CFShareFullWnd.h"

#include "ConfLogicEvents.h"
#include "ConfWindowCtrl.h"
#include "ICFToolbarEventExt.h"
#include "ReportExt.h"
#include "base/ConfUtil.h"
#include "base/ConfUtilFiles.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/MonitorUtil.h"
#include "base/ZKHelpers.h"
#include "hearth/JMTimer.h"
#include "hearth/TimeUtil.h"
#include "vovido/MessageBox.h"
#include "win/Window.h"
#include "zk/ZKDpi.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|ShareRect";
constexpr LPCWSTR kLayout = L"GVShareScreen.xml|ShareScreenWnd";
constexpr LPCWSTR kBorderImage = L"Conference\\ShareScreen\\FullScreenSharing_border.gft";
// Both ends belong to the subscription loop in Create, so ten ids reach OnToolbarEvent; those
// without a case there, such as 0, 6 and 9, are dropped.
constexpr DWORD kFirstToolbarEvent = 0;
constexpr DWORD kLastToolbarEvent = 9;
constexpr DWORD kShareModeMonitor = 3;
// The one limit mode in which UpdateRects hands the monitor's rectangle to the second window.
constexpr LONG kLimitModeMonitorRect = 5;

// The top toolbar's events.
enum ETopToolbarEvent : DWORD {
    TopEvt_OpenReview = 1,
    TopEvt_CloseReview = 2,
    TopEvt_EncodeMode = 3,
    TopEvt_Exit = 4,
    TopEvt_MainWindow = 5,
    TopEvt_AudioCommand = 7,
    TopEvt_MemberCommand = 8,
};

// Gives a handle as an integer, which the log calls cut to the 32 bits that %x prints.
UINT_PTR HandleValue(const void* h) { return reinterpret_cast<UINT_PTR>(h); }

}  // namespace

// The monitor-change sink is registered from construction on, so OnMonitorChange can run before
// Create has made a window; that is why the code it reaches tests m_spWin.
CCFShareFullWnd::CCFShareFullWnd() : m_dwProcessId(GetCurrentProcessId()) {
    if (m_spTimer) m_spTimer->BindOnTimer(&CCFShareFullWnd::OnTimer);
    if (m_spMonitorChange) {
        m_spMonitorChange->BindOnMonitorChange(&CCFShareFullWnd::OnMonitorChange);
        CoreRegisterExtension(com::IidOf<IMonitorChangeSink>(), nullptr, m_spMonitorChange->GetUnknown());
    }
}

CCFShareFullWnd::~CCFShareFullWnd() { Teardown(); }

void CCFShareFullWnd::Teardown() {
    // Close and the destructor both come here; the flag makes the second pass do nothing.
    if (m_bTornDown) return;
    m_bTornDown = TRUE;
    // Listeners go before the windows they watch, so closing those windows below does not call
    // back into a half-dismantled object.
    m_listenerHelper.RemoveAllListeners();
    m_msgHelper.RemoveAllListeners();
    m_spMonitorChange.Teardown(
        [](auto* pAdapter) { CoreUnregisterExtension(com::IidOf<IMonitorChangeSink>(), pAdapter->GetUnknown()); });
    // The pointer is moved out of the member before Close runs, so code that reenters during the
    // call finds no toolbar and skips it.
    if (CJMComPtr<ICFTopToolbarWnd> spToolbar = std::move(m_spToolbar)) spToolbar->Close();
    if (CJMComPtr<IShareSecondWin> spSecond = std::move(m_spSecondWin)) {
        // The manager is not owned here, so the second window is handed null first and is not left
        // with an address that may go stale.
        spSecond->SetShareScreenSinkMgr(nullptr);
        spSecond->Close();
    }
    m_spTimer.Teardown([](auto* pTimer) { JMTimer::EraseTimerCallback(pTimer); });
    m_bSharing = FALSE;
}

HRESULT STDMETHODCALLTYPE CCFShareFullWnd::Create(HWND hOwner, IJMData* pData) {
    FOLIO_AVLOG(2, kTag, L"[%p]Create, hOwner[%p]", this, hOwner);
    const CJMStringW strLayout = ConfUtil::GetXtmlRoot() + kLayout;
    m_spWin = nullptr;
    if (FAILED(CreateZKElementByXtml<IZKPopupWin>(strLayout, &m_spWin, nullptr, nullptr)) || !m_spWin) {
        m_spWin = nullptr;
        return E_FAIL;
    }
    m_spWin->SetBkImage(ConfUtil::MakeResPath(kBorderImage).GetString());

    const GUID& toolbarId = com::IidOf<ICFTopToolbarWnd>();
    // Held in a local until its own Create succeeds, so m_spToolbar does not point at a toolbar
    // that failed to build. The popup has to exist by now, as it is passed as the parent.
    CJMComPtr<ICFTopToolbarWnd> spToolbar;
    if (!Util::Core::CreateObject(toolbarId, toolbarId, spToolbar.ppv()) || !spToolbar ||
        FAILED(spToolbar->Create(m_spWin, pData))) {
        FOLIO_AVLOG(2, kTag, L"[%p]Create, no top toolbar", this);
        return E_FAIL;
    }
    m_spToolbar = spToolbar;
    if (CJMComPtr<IZKElement> spToolbarElement = com::QueryTo<IZKElement>(m_spToolbar.p()))
        for (DWORD dwEvent = kFirstToolbarEvent; dwEvent <= kLastToolbarEvent; ++dwEvent)
            m_listenerHelper.AddEventListener(spToolbarElement, dwEvent, &CCFShareFullWnd::OnToolbarEvent);

    const GUID& secondId = com::IidOf<IShareSecondWin>();
    CJMComPtr<IShareSecondWin> spSecond;
    if (!Util::Core::CreateObject(secondId, secondId, spSecond.ppv()) || !spSecond) {
        FOLIO_AVLOG(2, kTag, L"[%p]Create, no second window", this);
        return E_FAIL;
    }
    // The limit mode and the sink manager are handed over once, at this point. SetLimitMode and
    // SetShareScreenSinkMgr therefore have to be called before Create if the second window is to
    // get their values.
    spSecond->SetLimitMode(m_nLimitMode);
    spSecond->SetShareScreenSinkMgr(m_pSinkMgr);
    spSecond->Create(nullptr, nullptr);
    m_spSecondWin = spSecond;

    // Both handles are kept for RaiseTopmost, which compares raw window handles while it walks the
    // z-order.
    m_spWin->GetHWND(&m_hWnd);
    m_spToolbar->GetHWND(&m_hToolbarWnd);
    if (SUCCEEDED(m_msgHelper.AddElement(m_spWin)))
        for (DWORD dwMsg : {kMsgDisplayChange, kMsgSysCommand, kMsgPosChanged, kMsgVisibilityChange})
            m_msgHelper.AddMessageListener(m_spWin, dwMsg, &CCFShareFullWnd::OnWindowMessage);

    // These settings are read for the log line below; nothing is changed in the system.
    BOOL bScreenSaver = FALSE;
    UINT nTimeout = 0;
    SystemParametersInfoW(SPI_GETSCREENSAVEACTIVE, 0, &bScreenSaver, 0);
    SystemParametersInfoW(SPI_GETSCREENSAVETIMEOUT, 0, &nTimeout, 0);
    FOLIO_AVLOG(2, kTag, L"SelfhWnd[%x], 超时自动锁屏[%d], nTimeout[%ds]", static_cast<unsigned>(HandleValue(m_hWnd)),
                bScreenSaver, static_cast<int>(nTimeout));
    return S_OK;
}

// Stored without a reference: the manager must stay alive for as long as this object can fire, or
// be replaced by null, which turns Fire into a no-op.
HRESULT STDMETHODCALLTYPE CCFShareFullWnd::SetShareScreenSinkMgr(CShareScreenSinkMgr* pSinkMgr) {
    m_pSinkMgr = pSinkMgr;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFShareFullWnd::SetLimitMode(LONG nLimitMode) {
    m_nLimitMode = nLimitMode;
    return S_OK;
}

void CCFShareFullWnd::Fire(LONG nEvent, UINT_PTR wParam, LONG_PTR lParam) {
    if (m_pSinkMgr != nullptr) m_pSinkMgr->Fire_OnShareScreenEvent(nEvent, wParam, lParam);
}

// A start of 10000 and a stop of 75900 give 65, the rest being dropped. When the stop is not later
// than the start the result is 0; without that test the unsigned difference would wrap to a huge
// number.
DWORD CCFShareFullWnd::SharedSeconds() const {
    return m_stopClock > m_startClock ? static_cast<DWORD>((m_stopClock - m_startClock) / 1000) : 0;
}

HRESULT STDMETHODCALLTYPE CCFShareFullWnd::StartShare(IJMData* pData) {
    const ULONGLONG uData = LogicArg::Get(pData, ShareArg::dwShareData, 0);
    const ULONGLONG uRect = LogicArg::Get(pData, ShareArg::dwShareRect, 0);
    FOLIO_AVLOG(2, kTag, L"[%p]StartShare, dwShareData[%llx], bSharing[%d]", this, uData, m_bSharing);
    if (uData == 0 || uRect == 0) return E_FAIL;

    // The bag carries the rectangle's address, not its values. It is copied at once, so the
    // caller's RECT has to live only until this call returns.
    m_rcShare = *reinterpret_cast<const RECT*>(static_cast<UINT_PTR>(uRect));
    // The count that OnDisplayChange compares against; a share started after a monitor was added
    // takes the new number as its base.
    m_nMonitorCount = GetSystemMetrics(SM_CMONITORS);
    m_hMonitor = reinterpret_cast<HMONITOR>(static_cast<UINT_PTR>(uData));
    GetMonitorRect(m_hMonitor, &m_rcMonitor, FALSE);
    UpdateRects(FALSE);

    // Told only when sharing begins. OnMonitorChange leaves m_bSharing set, so moving a running
    // share does not announce it again.
    if (m_spSecondWin && !m_bSharing) m_spSecondWin->SetSharing(1);
    m_bSharing = TRUE;
    JMTimer::SetInterval(kTopmostMs, m_spTimer.p(), kTopmostTimer);
    // Taken anew when the share moves, so the seconds reported later cover the stay on one monitor
    // rather than the whole session.
    m_startClock = Util::Time::GetElapsedTime();
    Fire(ShareEvt_Started, kShareModeMonitor, static_cast<LONG_PTR>(m_startClock));
    // The last mode picked on the toolbar, or the initial 1, is sent again here, so the choice
    // survives a move or a restart.
    Fire(ShareEvt_EncodeMode, m_dwEncodeMode, 0);
    return S_OK;
}

void CCFShareFullWnd::UpdateRects(BOOL bForceNotify) {
    if (!m_spWin) return;
    m_spWin->BeginUpdate();
    // The frame is hidden and its border image dropped while the rectangle changes. Both come back
    // after EndUpdate, so the border is not seen at an intermediate size.
    m_spWin->Show(FALSE);
    m_spWin->SetRect(&m_rcShare);
    m_spWin->SetBkImage(L"");

    if (m_spToolbar) m_spToolbar->SetShareRect(&m_rcMonitor);
    if (m_spSecondWin && m_nLimitMode == kLimitModeMonitorRect)
        m_spSecondWin->SetMonitorRect(m_rcMonitor.left, m_rcMonitor.top, m_rcMonitor.right, m_rcMonitor.bottom, 1);
    // The first parameter tells the rectangles apart: 0 goes with the monitor's, 3 with the
    // frame's. The address is that of a member which later calls overwrite, so a sink that needs
    // the values longer has to copy them.
    Fire(ShareEvt_RectChanged, 0, reinterpret_cast<LONG_PTR>(&m_rcMonitor));
    FOLIO_AVLOG(2, kTag, L"OnRectChange{X:%d Y:%d W:%d H:%d}, bForceNotify=%ld", m_rcMonitor.left, m_rcMonitor.top,
                m_rcMonitor.right - m_rcMonitor.left, m_rcMonitor.bottom - m_rcMonitor.top, bForceNotify);

    m_spWin->EndUpdate();
    m_spWin->Show(TRUE);
    m_spWin->SetBkImage(ConfUtil::MakeResPath(kBorderImage).GetString());
    Fire(ShareEvt_RectChanged, 3, reinterpret_cast<LONG_PTR>(&m_rcShare));
}

// The windows are kept, so StartShare can follow without another Create. The stop time has to be
// stored before Fire, because SharedSeconds works from the two stored clocks.
HRESULT STDMETHODCALLTYPE CCFShareFullWnd::StopShare() {
    FOLIO_AVLOG(2, kTag, L"[%p]StopShare, bSharing[%d]", this, m_bSharing);
    if (m_spWin) m_spWin->Show(FALSE);
    if (m_spTimer) JMTimer::EraseTimerCallback(m_spTimer.p(), kTopmostTimer);
    m_bSharing = FALSE;
    m_hMonitor = nullptr;
    m_stopClock = Util::Time::GetElapsedTime();
    Fire(ShareEvt_Stopped, SharedSeconds(), 0);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFShareFullWnd::UpdateToolbar(LONG nType, IJMData* pData) {
    if (m_spToolbar) m_spToolbar->OnNotify(nType, pData);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFShareFullWnd::Close() {
    // Holds a reference for the length of the call, so a release made by a callee cannot destroy
    // the object before m_spWin is used below.
    const CJMComPtr<IShareWin> spSelf = this;
    Teardown();
    return m_spWin ? m_spWin->Close() : S_OK;
}

HRESULT CCFShareFullWnd::OnMonitorChange(IJMData* pData) {
    // A bag that names no monitor or rectangle would leave the frame hidden with nothing shared.
    if (LogicArg::Get(pData, ShareArg::dwShareData, 0) == 0 || LogicArg::Get(pData, ShareArg::dwShareRect, 0) == 0) {
        FOLIO_AVLOG(2, kTag, L"[%p]OnMonitorChange, no monitor or rectangle: ignored", this);
        return E_INVALIDARG;
    }
    if (m_spWin) m_spWin->Show(FALSE);
    m_stopClock = Util::Time::GetElapsedTime();
    // The 1 marks a stop that StartShare follows at once, where StopShare sends 0. The seconds are
    // those spent on the monitor being left.
    Fire(ShareEvt_Stopped, SharedSeconds(), 1);
    return StartShare(pData);
}

HRESULT CCFShareFullWnd::OnTimer(DWORD dwTimerId) {
    // The test of m_bSharing drops a tick that still arrives after StopShare.
    if (dwTimerId == kTopmostTimer && m_bSharing) RaiseTopmost();
    return S_OK;
}

// Walks upward from the frame and restacks it once, at the first visible, not minimised window of
// another process. Windows of this process may stay above, the toolbar among them. With nothing
// foreign above, the z-order is left alone.
void CCFShareFullWnd::RaiseTopmost() {
    if (m_hWnd == nullptr) return;
    for (HWND hPrev = GetWindow(m_hWnd, GW_HWNDPREV); hPrev != nullptr; hPrev = GetWindow(hPrev, GW_HWNDPREV)) {
        if (hPrev == m_hToolbarWnd || !IsWindowVisible(hPrev) || IsIconic(hPrev)) continue;
        DWORD dwProcessId = 0;
        GetWindowThreadProcessId(hPrev, &dwProcessId);
        if (dwProcessId == m_dwProcessId) continue;
        // SWP_NOACTIVATE keeps the focus in the application being presented; the zero position and
        // size are ignored because of the other two flags.
        SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
        FOLIO_AVLOG(2, kTag, L"SelfhWnd[%x], 重新设置置顶, hPrev[%x]", static_cast<unsigned>(HandleValue(m_hWnd)),
                    static_cast<unsigned>(HandleValue(hPrev)));
        return;
    }
}

HRESULT CCFShareFullWnd::OnWindowMessage(IZKElement*, tagZKMessage* pMsg, DWORD, DWORD, BOOL* pbHandled) {
    if (pMsg == nullptr) return S_OK;
    switch (pMsg->dwMsg) {
        case kMsgDisplayChange: OnDisplayChange(); break;
        case kMsgSysCommand:
            if (pMsg->dwWParam == SC_SCREENSAVE) {
                FOLIO_AVLOG(2, kTag, L"SelfhWnd[%x], 收到锁屏消息", static_cast<unsigned>(HandleValue(m_hWnd)));
                // Claiming the message keeps it from the default processing, which would start the
                // screen saver. Other system commands pass unclaimed.
                if (pbHandled != nullptr) *pbHandled = TRUE;
            }
            break;
        case kMsgPosChanged:
            if (m_hWnd != nullptr && m_spWin) {
                m_spWin->GetRect(&m_rcWindow);
                // Scaled in place, so m_rcWindow holds the DPI-scaled values that go out with the
                // event.
                Util::ZK::DPI::ScaleRECT(&m_rcWindow);
                Fire(ShareEvt_RectChanged, 3, reinterpret_cast<LONG_PTR>(&m_rcWindow));
            }
            break;
        case kMsgVisibilityChange: {
            // Zero means shown, so the value is inverted before it is passed to Show. The toolbar
            // follows both ways, while the second window is hidden here but not shown again.
            const BOOL bShown = pMsg->dwKeyCode == 0 ? TRUE : FALSE;
            if (m_spToolbar) m_spToolbar->Show(bShown);
            if (!bShown && m_spSecondWin) m_spSecondWin->Show(FALSE);
            break;
        }
        default: break;
    }
    return S_OK;
}

void CCFShareFullWnd::OnDisplayChange() {
    const INT nCount = GetSystemMetrics(SM_CMONITORS);
    // A change of resolution or arrangement with the same number of monitors ends here and leaves
    // the share running.
    if (nCount == m_nMonitorCount) return;
    // Looked up from the centre of the last known rectangle, since the old handle may no longer
    // name a monitor.
    m_hMonitor = GetMonitorAtCentre(m_rcMonitor);
    // Stored before the message box opens: messages still arrive while it is up, and a repeat with
    // the same count must return at the test above instead of opening a second box.
    m_nMonitorCount = nCount;
    FOLIO_AVLOG(2, kTag, L"[%p]OnDisplayChange, nMonitors[%d], hMonitor[%p]", this, nCount, m_hMonitor);
    Fire(ShareEvt_CloseReview, 0, 0);
    Fire(ShareEvt_Stop, 0, 0);
    const CJMStringW strTitle = LoadPluginString(L"CFShareFullWnd_TipTitle");
    const CJMStringW strText = LoadPluginString(L"CFShareFullWnd_TipText");
    const INT nButton = Util::Misc::MessageBoxExW(nullptr, strText.GetString(), strTitle.GetString(),
                                                  MB_YESNO | MB_ICONINFORMATION, nullptr, nullptr);
    // Yes goes out as the toolbar's share-screen event; StartShare cannot be called directly, as
    // no new monitor and rectangle have been chosen yet.
    if (nButton == IDYES) FOLIO_BROADCAST(ICFToolbarEventExt, OnToolbarEventEx(CFToolbarDef::TEvent_ShareScreen, nullptr));
}

HRESULT CCFShareFullWnd::OnToolbarEvent(DWORD dwEventId, IZKElement*, IJMData* pParam) {
    switch (dwEventId) {
        case TopEvt_OpenReview:
            FOLIO_BROADCAST(IReportExt, OnReport(L"0X800355A"));
            Fire(ShareEvt_OpenReview, 0, 0);
            break;
        case TopEvt_CloseReview: Fire(ShareEvt_CloseReview, 0, 0); break;
        case TopEvt_EncodeMode:
            // Without a bag the last mode stays and is sent again.
            if (pParam != nullptr) pParam->GetDWord("strEncodeMode", &m_dwEncodeMode);
            Fire(ShareEvt_EncodeMode, m_dwEncodeMode, 0);
            break;
        case TopEvt_Exit: Fire(ShareEvt_Stop, 0, 0); break;
        case TopEvt_MainWindow: {
            // "strLocation" is the address of the two coordinates: read whole where it was
            // written as 64 bits.
            BOOL bShowMainWin = FALSE;
            ULONGLONG uLocation = 0;
            if (pParam != nullptr) {
                pParam->GetBool("strShowMainWin", &bShowMainWin);
                if (FAILED(pParam->GetUInt64("strLocation", &uLocation))) {
                    DWORD dwLocation = 0;
                    pParam->GetDWord("strLocation", &dwLocation);
                    // A value written as a DWORD is widened with zeros; without a bag, 0 is sent.
                    uLocation = dwLocation;
                }
            }
            Fire(ShareEvt_ShowMainWin, bShowMainWin ? 1 : 0, static_cast<LONG_PTR>(uLocation));
            break;
        }
        // The bag itself travels as the first parameter, as a borrowed pointer: a sink that wants
        // it after the call has to take its own reference.
        case TopEvt_AudioCommand: Fire(ShareEvt_AudioCommand, reinterpret_cast<UINT_PTR>(pParam), 0); break;
        case TopEvt_MemberCommand: Fire(ShareEvt_MemberCommand, reinterpret_cast<UINT_PTR>(pParam), 0); break;
        default: break;
    }
    return S_OK;
}
