#include "logic/fullscreen/CFLFullScreen.h"

#include <vector>

#include "ConfGlobalInfo.h"
#include "ConfLogicEvents.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/MonitorUtil.h"
#include "base/VirtualWorkArea.h"
#include "base/ZKHelpers.h"
#include "hearth/DataUtil.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|CFLFullScreen";
constexpr LPCWSTR kFullScreenWndLayout = L"ConfShareScreen.xml|FullScreenWnd";
constexpr LPCWSTR kPlaceholderName = L"FullScreenWnd_WatchPanel";
constexpr LPCWSTR kExitButtonName = L"ExitFullScreenBtn";

// The framework's key messages of the window and the keys it consumes.
constexpr DWORD kMsgKeyUp = 0xCC;
constexpr DWORD kMsgKeyDown = 0xCB;
constexpr DWORD kKeyEscape = 27;
constexpr DWORD kKeySpace = 32;
constexpr DWORD kKeyReturn = 13;
constexpr DWORD kKeyLeft = 37;
constexpr DWORD kKeyDown = 40;

constexpr LPCWSTR kReportSecondaryMonitor = L"0X8004A2B";
constexpr LPCWSTR kReportMultiMonitor = L"0X8004A2C";

CJMComPtr<IZKElement> ChildAt(IZKElement* pParent, DWORD dwIndex) {
    CJMComPtr<IZKElement> spChild;
    if (pParent == nullptr || FAILED(pParent->GetChild(dwIndex, &spChild))) spChild = nullptr;
    return spChild;
}

CJMComPtr<IZKElement> ParentOf(IZKElement* pElement) {
    CJMComPtr<IZKElement> spParent;
    if (pElement == nullptr || pElement->GetParent(&spParent) != S_OK) spParent = nullptr;
    return spParent;
}

CJMComPtr<IZKElement> Named(IZKElement* pParent, LPCWSTR pszName) {
    CJMComPtr<IZKElement> spElement;
    GetElementByName<IZKElement>(pParent, pszName, &spElement);
    return spElement;
}

}  // namespace

CCFLFullScreen::CCFLFullScreen() = default;

CCFLFullScreen::~CCFLFullScreen() {
    HandleEvt_OnMainPanelDestroy();
    m_spMessageListener.Teardown();
}

HRESULT CCFLFullScreen::OnEvent(LONG nEvent, IJMData* pData) {
    switch (nEvent) {
        case Evt_OnSessionEnded: return HandleEvt_OnSessionEnded();
        case Evt_OnMainPanelBeCreated: return HandleEvt_OnMainPanelBeCreated();
        case Evt_OnMainPanelDestroy: return HandleEvt_OnMainPanelDestroy();
        case Evt_EnterFullScreen: return HandleEvt_EnterFullScreen(pData);
        case Evt_ExitFullScreen: return HandleEvt_ExitFullScreen(pData);
        default: return S_OK;
    }
}

HRESULT CCFLFullScreen::IsFullScreen(BOOL* pbFullScreen) {
    if (pbFullScreen == nullptr) return E_FAIL;
    *pbFullScreen = m_bFullScreen;
    return S_OK;
}

// --- entering and leaving -----------------------------------------------------------------

HRESULT CCFLFullScreen::HandleEvt_EnterFullScreen(IJMData* pData) {
    RaiseEvent(Evt_OnFullScreenChanged, pData);
    Enter();
    RaiseEvent(Evt_OnFullScreenEntered, pData);
    return S_OK;
}

HRESULT CCFLFullScreen::HandleEvt_ExitFullScreen(IJMData* pData) {
    RaiseEvent(Evt_OnFullScreenChanged, pData);
    Leave();
    RaiseEvent(Evt_OnFullScreenExited, pData);
    return S_OK;
}

HRESULT CCFLFullScreen::HandleEvt_OnSessionEnded() {
    if (!m_bFullScreen) return S_OK;
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (spBag) LogicArg::Set(spBag, LogicArg::nEnterType, kEnterSessionEnded);
    return HandleEvt_ExitFullScreen(spBag);
}

void CCFLFullScreen::RaiseExit(INT nEnterType) {
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (!spBag) return;
    LogicArg::Set(spBag, LogicArg::nEnterType, nEnterType);
    RaiseEvent(Evt_ExitFullScreen, spBag);
}

CJMComPtr<IJMCFMainWinCtrl> CCFLFullScreen::PanelCtrl() const {
    CJMComPtr<IZKFrame> spPanel;
    if (FAILED(GetMainPanelControl(&spPanel))) return nullptr;
    return com::QueryTo<IJMCFMainWinCtrl>(spPanel.p());
}

void CCFLFullScreen::EnsureFullScreenWnd() {
    if (m_pFullScreenWnd) return;
    const CJMStringW strLayout = ConfUtil::GetXtmlConferenceDir() + kFullScreenWndLayout;
    CJMComPtr<IZKWin> spWnd;
    if (FAILED(CreateZKElementByXtml<IZKWin>(strLayout.GetString(), &spWnd, nullptr, nullptr)) || !spWnd) {
        FOLIO_AVLOG(2, kTag, L"EnsureFullScreenWnd | the window cannot be created");
        return;
    }
    m_pFullScreenWnd = spWnd;
    if (m_spMessageListener) {
        m_spMessageListener->BindOnMessage(&CCFLFullScreen::OnFullScreenWndMessage);
        if (CJMComPtr<IZKMessageSupporter> spMessages = com::QueryTo<IZKMessageSupporter>(spWnd.p()))
            spMessages->AddMessageListener(m_spMessageListener.p());
    }
}

void CCFLFullScreen::Enter() {
    m_bFullScreen = TRUE;
    if (tagConfGlobalInfo* pGlobal = GetGlobalInfoPtr()) pGlobal->bFullScreen = 1;
    EnsureFullScreenWnd();
    CJMComPtr<IJMCFMainWinCtrl> spPanel = PanelCtrl();
    if (!spPanel) return;

    CJMComPtr<IZKElement> spPlaceholder = ChildAt(m_pFullScreenWnd, 0);
    if (spPlaceholder) {
        m_pFullScreenWnd->RemoveChild(spPlaceholder);
        if (CJMComPtr<IZKElement> spExit = Named(spPlaceholder, kExitButtonName)) {
            m_listenerHelper.RemoveEventListener(spExit, ZKEvent_Click);
            m_listenerHelper.AddEventListener(spExit, ZKEvent_Click, &CCFLFullScreen::OnExitFullScreenBtnClick);
        }
    }
    if (CJMComPtr<IZKElement> spViewPanel = GetPanelPart<IZKElement>(spPanel, kPanelPartViewPanel)) {
        CJMComPtr<IZKElement> spParent = ParentOf(spViewPanel);
        if (spParent) spParent->RemoveChild(spViewPanel);
        if (spPlaceholder) MoveIntoParent(spParent, spPlaceholder);
        if (m_pFullScreenWnd) m_pFullScreenWnd->AddChild(spViewPanel, 0);
    }
    ShowFullScreenWnd(FALSE);
}

void CCFLFullScreen::Leave() {
    m_bFullScreen = FALSE;
    if (tagConfGlobalInfo* pGlobal = GetGlobalInfoPtr()) pGlobal->bFullScreen = 0;
    EnsureFullScreenWnd();
    CJMComPtr<IJMCFMainWinCtrl> spPanel = PanelCtrl();
    if (!spPanel) return;

    CJMComPtr<IZKElement> spContent = ChildAt(m_pFullScreenWnd, 0);
    if (spContent) m_pFullScreenWnd->RemoveChild(spContent);
    CJMComPtr<IZKElement> spPanelElement = com::QueryTo<IZKElement>(spPanel.p());
    if (CJMComPtr<IZKElement> spPlaceholder = Named(spPanelElement, kPlaceholderName)) {
        CJMComPtr<IZKElement> spParent = ParentOf(spPlaceholder);
        if (spParent) spParent->RemoveChild(spPlaceholder);
        if (spContent) MoveIntoParent(spParent, spContent);
        if (m_pFullScreenWnd) m_pFullScreenWnd->AddChild(spPlaceholder, 0);
    }
    ShowFullScreenWnd(TRUE);
}

void CCFLFullScreen::MoveIntoParent(IZKElement* pParent, IZKElement* pElement) {
    if (pParent == nullptr || pElement == nullptr) return;
    pParent->AddChild(pElement, 0);
    DWORD dwCount = 0;
    pParent->GetChildCount(&dwCount);
    for (DWORD i = 0; i + 1 < dwCount; ++i) {
        CJMComPtr<IZKElement> spChild = ChildAt(pParent, i);
        if (!spChild) continue;
        pParent->RemoveChild(spChild);
        pParent->AddChild(spChild, 0);
    }
}

// --- the window on a monitor --------------------------------------------------------------

void CCFLFullScreen::ShowFullScreenWnd(BOOL bHidden) {
    if (!m_pFullScreenWnd) return;
    BOOL bNowHidden = FALSE;
    m_pFullScreenWnd->IsHidden(&bNowHidden);
    if ((bNowHidden != FALSE) == (bHidden != FALSE)) return;
    if (bHidden) {
        m_pFullScreenWnd->SetHidden(TRUE);
        return;
    }
    PlaceOnMonitor(PickFullScreenMonitor());
}

HMONITOR CCFLFullScreen::PickFullScreenMonitor() {
    CVirtualWorkArea& workArea = GetVirtualWorkArea();
    std::vector<RECT> areas;
    std::vector<HMONITOR> monitors;
    workArea.GetWorkAreasAndMonitors(areas, monitors);
    const HMONITOR hPrimary = workArea.GetPrimaryMonitor();
    HMONITOR hUnderWindow = nullptr;
    BOOL bVisible = FALSE;
    if (m_pFullScreenWnd && SUCCEEDED(m_pFullScreenWnd->IsVisible(&bVisible)) && bVisible) {
        RECT rc{};
        m_pFullScreenWnd->GetRect(&rc);
        GetMonitorFromPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2, &hUnderWindow);
    }
    for (HMONITOR hMonitor : monitors)
        if (hMonitor != nullptr && hMonitor != hPrimary && hMonitor != hUnderWindow) return hMonitor;
    return hPrimary;
}

HRESULT CCFLFullScreen::PlaceOnMonitor(HMONITOR hMonitor) {
    if (hMonitor == nullptr || !m_pFullScreenWnd) return E_FAIL;
    RECT rc{};
    if (FAILED(GetMonitorRect(hMonitor, &rc, FALSE))) return E_FAIL;
    // The whole monitor, task bars included.
    m_pFullScreenWnd->SetRect(&rc);
    m_pFullScreenWnd->SetHidden(FALSE);
    CVirtualWorkArea& workArea = GetVirtualWorkArea();
    if (hMonitor != workArea.GetPrimaryMonitor()) Util::Core::SendReport(kReportSecondaryMonitor);
    if (workArea.IsMultiMonitor()) Util::Core::SendReport(kReportMultiMonitor);
    return S_OK;
}

// --- the panel, the layout and the window's input -----------------------------------------

HRESULT CCFLFullScreen::HandleEvt_OnMainPanelBeCreated() {
    EnsureFullScreenWnd();
    if (CJMComPtr<IZKElement> spLayout = GetPanelPart<IZKElement>(PanelCtrl(), kPanelPartVideoLayout)) {
        m_listenerHelper.RemoveEventListener(spLayout, kLayoutEvt_ViewsChanged);
        m_listenerHelper.AddEventListener(spLayout, kLayoutEvt_ViewsChanged, &CCFLFullScreen::OnLayoutChanged);
    }
    return OnLayoutChanged(kLayoutEvt_ViewsChanged, nullptr, nullptr);
}

HRESULT CCFLFullScreen::HandleEvt_OnMainPanelDestroy() {
    if (CJMComPtr<IZKWin> spWnd = std::move(m_pFullScreenWnd)) {
        if (CJMComPtr<IZKMessageSupporter> spMessages = com::QueryTo<IZKMessageSupporter>(spWnd.p());
            spMessages && m_spMessageListener)
            spMessages->RemoveMessageListener(m_spMessageListener.p());
        spWnd->Destroy();
    }
    m_listenerHelper.RemoveAllListeners();
    return S_OK;
}

HRESULT CCFLFullScreen::OnLayoutChanged(DWORD, IZKElement*, IJMData*) {
    if (m_bFullScreen) {
        CJMComPtr<ICFVideoLayoutCtrl> spLayout = GetPanelPart<ICFVideoLayoutCtrl>(PanelCtrl(), kPanelPartVideoLayout);
        std::vector<CJMComPtr<ICFVideoCtrl>> views;
        if (spLayout && SUCCEEDED(spLayout->GetVideoCtrlList(&views))) {
            DWORD dwType = 0;
            const bool bOnlyOther = views.size() == 1 && SUCCEEDED(views[0]->GetVideoType(&dwType)) &&
                                    dwType != kViewTypeMainVideo && dwType != kViewTypeShared;
            if (views.empty() || bOnlyOther) RaiseExit(kEnterNoView);
        }
    }
    RaiseEvent(Evt_OnViewCountChange, Util::Data::NewData());
    return S_OK;
}

HRESULT CCFLFullScreen::OnExitFullScreenBtnClick(DWORD, IZKElement*, IJMData*) {
    RaiseExit(kEnterExitButton);
    return S_OK;
}

HRESULT CCFLFullScreen::OnFullScreenWndMessage(IZKElement*, tagZKMessage* pMsg, DWORD, DWORD, BOOL* pbHandled) {
    if (pMsg == nullptr) return S_FALSE;
    if (pMsg->dwMsg == kMsgKeyUp && pMsg->dwKeyCode == kKeyEscape) {
        RaiseExit(kEnterEscape);
        return S_FALSE;
    }
    if (pMsg->dwMsg != kMsgKeyDown || !m_bFullScreen) return S_FALSE;
    CJMComPtr<IJMCFMainWinCtrl> spPanel = PanelCtrl();
    if (!spPanel) return E_FAIL;
    if (CJMComPtr<ICFVideoLayoutCtrl> spLayout = GetPanelPart<ICFVideoLayoutCtrl>(spPanel, kPanelPartVideoLayout))
        spLayout->NotifyMainVideoCtrl(kMsgKeyDown, pMsg->dwKeyCode);
    const DWORD dwKey = pMsg->dwKeyCode;
    if (dwKey == kKeySpace || dwKey == kKeyReturn || (dwKey >= kKeyLeft && dwKey <= kKeyDown)) {
        if (pbHandled != nullptr) *pbHandled = TRUE;
        return S_OK;
    }
    return S_FALSE;
}
