#include "screenshare/choose/CFChooseFullWin.h"

#include "ZKElementHelper.h"
#include "base/ConfUtil.h"
#include "screenshare/choose/ChooserParts.h"
#include "base/ZKHelpers.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/MonitorUtil.h"
#include "base/VirtualWorkArea.h"
#include "hearth/DataUtil.h"
#include "win/Module.h"
#include "zk/ZKXtml.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|CFChooseFullWin";
constexpr DWORD kFirstThumbEvent = 0;
constexpr DWORD kLastThumbEvent = 4;

// The one hook of the process and the chooser it hands the keys to.
HHOOK g_hKeyboardHook = nullptr;
CJMComPtr<IChooseWin> g_spHookTarget;

HMONITOR MonitorAtCentre(const RECT& rc) {
    HMONITOR hMonitor = nullptr;
    GetMonitorFromPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2, &hMonitor);
    return hMonitor;
}

}  // namespace

CCFChooseFullWin::CCFChooseFullWin() {
    if (m_spMonitorChose) {
        m_spMonitorChose->BindOnMonitorChose(&CCFChooseFullWin::OnMonitorChose);
        CoreRegisterExtension(com::IidOf<IMonitorChoseSink>(), nullptr, m_spMonitorChose->GetUnknown());
    }
}

CCFChooseFullWin::~CCFChooseFullWin() {
    Teardown();
    m_spMonitorChose.Teardown(
        [](auto* pAdapter) { CoreUnregisterExtension(com::IidOf<IMonitorChoseSink>(), pAdapter->GetUnknown()); });
}

HRESULT CCFChooseFullWin::CreateChooser(HWND hOwner, IJMData*) {
    FOLIO_AVLOG(2, kTag, L"[%p]Create, hOwner[%p]", this, hOwner);
    CJMStringW strLayout = ConfUtil::GetXtmlConferenceDir();
    strLayout += L"ConfShareScreen.xml|CFChooseWindowWnd";
    CJMComPtr<IZKPopupWin> spWin;
    CreateZKElementByXtml(strLayout.GetString(), &spWin, nullptr, nullptr);
    if (!spWin) return E_FAIL;
    m_spWin = spWin;
    if (CJMComPtr<IZKElement> spTitle = ChooserParts::Find(m_spWin, L"TitleText"))
        spTitle->SetText(LoadPluginString(L"Conference_ChooseWindowTitle_Full").GetString());
    m_spListFrame = ChooserParts::Find(m_spWin, L"WindowListFrame");
    if (!m_spListFrame) return E_FAIL;

    m_listenerHelper.AddEventListenerByName(m_spWin, L"FinishBtn", ZKEvent_Click, &CCFChooseFullWin::OnFinishClick);
    m_listenerHelper.AddEventListenerByName(m_spWin, L"ExitBtn", ZKEvent_Click, &CCFChooseFullWin::OnExitClick);
    m_listenerHelper.AddEventListenerByName(m_spWin, L"CloseBtn", ZKEvent_Click, &CCFChooseFullWin::OnExitClick);
    m_msgHelper.AddElement(m_spWin);
    for (DWORD dwMsg : {kMsgCloseRequest, kMsgDisplayChange, kMsgVisibilityChange})
        m_msgHelper.AddMessageListener(m_spWin, dwMsg, &CCFChooseFullWin::OnWindowMessage);
    if (!m_bBuilt) {
        BuildMonitorRow(FALSE);
        m_bBuilt = TRUE;
    }
    return S_OK;
}

void CCFChooseFullWin::BuildMonitorRow(BOOL bRebuild) {
    GetVirtualWorkArea().ScreenDisplayChange();
    std::vector<RECT> vrcWorkArea;
    GetVirtualWorkArea().GetWorkAreaList(vrcWorkArea, kMaxMonitors);
    if (vrcWorkArea.empty()) return;
    if (vrcWorkArea.size() == 1 && !bRebuild) {
        m_hChosenMonitor = MonitorAtCentre(vrcWorkArea.front());
        return;
    }
    for (std::size_t i = m_thumbnails.size(); i < vrcWorkArea.size(); ++i) {
        CJMComPtr<ICFWindowThumbnail> spThumb = ChooserParts::NewThumbnail(m_spListFrame);
        if (!spThumb) continue;
        for (DWORD dwEvent = kFirstThumbEvent; dwEvent <= kLastThumbEvent; ++dwEvent)
            m_listenerHelper.AddEventListener(spThumb, dwEvent, &CCFChooseFullWin::OnThumbnailEvent);
        m_thumbnails.push_back(spThumb);
    }
    if (m_thumbnails.empty()) return;

    SIZE size{};
    m_thumbnails.front()->GetSize(&size);
    const LONG n = static_cast<LONG>(vrcWorkArea.size());
    const LONG cxRow = n * (size.cx + kGap) - kGap;
    m_spListFrame->SetSize(cxRow, size.cy + kRowTop);
    m_spWin->SetSize(cxRow + kFrameExtraX, size.cy + kFrameExtraY);
    ChooserParts::Enable(m_spWin, L"FinishBtn", FALSE);

    RECT rcFrame{};
    m_spListFrame->GetRect(&rcFrame);
    for (std::size_t i = 0; i < m_thumbnails.size(); ++i) {
        const CJMComPtr<ICFWindowThumbnail>& spThumb = m_thumbnails[i];
        if (i >= vrcWorkArea.size()) {
            // A monitor fewer than before: its thumbnail is not offered.
            spThumb->SetHidden(TRUE);
            spThumb->SetTarget(nullptr);
            continue;
        }
        const LONG x = rcFrame.left + static_cast<LONG>(i) * (size.cx + kGap);
        const RECT rc{x, rcFrame.top + kRowTop, x + size.cx, rcFrame.top + kRowTop + size.cy};
        spThumb->SetRect(&rc);
        spThumb->SetHidden(FALSE);
        spThumb->SetIndex(static_cast<DWORD>(i));
        spThumb->SetTarget(MonitorAtCentre(vrcWorkArea[i]));
    }

    g_spHookTarget = this;
    if (g_hKeyboardHook == nullptr)
        g_hKeyboardHook = SetWindowsHookExW(WH_KEYBOARD_LL, &CCFChooseFullWin::HookProc, GetModuleHandleW(nullptr), 0);
}

BOOL CCFChooseFullWin::IsHookTarget() const {
    return g_hKeyboardHook != nullptr && g_spHookTarget.p() == static_cast<const IChooseWin*>(this) ? TRUE : FALSE;
}

LRESULT CCFChooseFullWin::HookProc(int nCode, WPARAM wParam, LPARAM lParam) {
    if (nCode == HC_ACTION && lParam != 0) {
        const KBDLLHOOKSTRUCT* pKey = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
        // Held across the call: the chooser may close itself on Escape.
        const CJMComPtr<IChooseWin> spTarget = g_spHookTarget;
        if (spTarget) spTarget->OnKeyDown(pKey->vkCode, pKey->time);
        if (pKey->vkCode == VK_ESCAPE) return 1;
    }
    return CallNextHookEx(g_hKeyboardHook, nCode, wParam, lParam);
}

HRESULT CCFChooseFullWin::OnMonitorChose(HMONITOR* phMonitor) {
    if (phMonitor == nullptr) return E_POINTER;
    *phMonitor = m_hChosenMonitor;
    return S_OK;
}

void CCFChooseFullWin::Finish() {
    m_bClosing = TRUE;
    if (m_spSelected) {
        HANDLE hTarget = nullptr;
        m_spSelected->GetTarget(&hTarget);
        m_hChosenMonitor = static_cast<HMONITOR>(hTarget);
    }
    if (m_spWin) m_spWin->SetHidden(TRUE);
    FOLIO_AVLOG(2, kTag, L"[%p]Finish, hMonitor[%p]", this, m_hChosenMonitor);
    ChooserParts::Fire(m_pSinkMgr, ShareEvt_MonitorChosen, kShareModeMonitor,
                       static_cast<LONG_PTR>(reinterpret_cast<UINT_PTR>(m_hChosenMonitor)));
}

void CCFChooseFullWin::Exit() {
    m_bClosing = TRUE;
    FOLIO_AVLOG(2, kTag, L"[%p]Exit", this);
    ChooserParts::Fire(m_pSinkMgr, ShareEvt_ChooserLeft, 0, 0);
}

HRESULT CCFChooseFullWin::OnFinishClick(DWORD, IZKElement*, IJMData*) {
    Finish();
    return S_OK;
}

HRESULT CCFChooseFullWin::OnExitClick(DWORD, IZKElement*, IJMData*) {
    Exit();
    return S_OK;
}

HRESULT CCFChooseFullWin::OnThumbnailEvent(DWORD dwEventId, IZKElement* pElement, IJMData* pParam) {
    DWORD dwHandle = 0;
    if (pParam) pParam->GetDWord("strWindowHandle", &dwHandle);
    const HMONITOR hMonitor = reinterpret_cast<HMONITOR>(static_cast<UINT_PTR>(dwHandle));
    const CJMComPtr<ICFWindowThumbnail> spThumb = ChooserParts::ThumbnailOf(m_thumbnails, pElement);
    if (dwEventId == kThumbSelected) {
        m_hChosenMonitor = hMonitor;
        if (m_spSelected && m_spSelected != spThumb) m_spSelected->SetState(2);
        m_spSelected = spThumb;
        ChooserParts::Enable(m_spWin, L"FinishBtn", TRUE);
    } else if (dwEventId == kThumbUnselected) {
        if (spThumb && spThumb == m_spSelected) {
            m_hChosenMonitor = nullptr;
            m_spSelected = nullptr;
            ChooserParts::Enable(m_spWin, L"FinishBtn", FALSE);
        }
    } else if (dwEventId == kThumbActivated) {
        m_hChosenMonitor = hMonitor;
        // The activated thumbnail's monitor is the one reported.
        m_spSelected = spThumb;
        Finish();
    }
    return S_OK;
}

HRESULT CCFChooseFullWin::OnWindowMessage(IZKElement*, tagZKMessage* pMsg, DWORD, DWORD, BOOL* pbHandled) {
    if (pMsg == nullptr) return S_OK;
    if (pMsg->dwMsg == kMsgCloseRequest) {
        if (!m_bClosing && m_pSinkMgr != nullptr) {
            Exit();
            // Refused: the window stays for its creator to close.
            pMsg->dwKeyCode = 1;
            if (pbHandled) *pbHandled = TRUE;
        }
    } else if (pMsg->dwMsg == kMsgDisplayChange) {
        BuildMonitorRow(TRUE);
    } else if (pMsg->dwMsg == kMsgVisibilityChange) {
        if (pMsg->dwKeyCode == 0 && m_thumbnails.empty()) {
            Finish();
            if (pbHandled) *pbHandled = TRUE;
        }
    }
    return S_OK;
}

void CCFChooseFullWin::Teardown() {
    if (g_spHookTarget.p() == static_cast<IChooseWin*>(this)) {
        if (g_hKeyboardHook != nullptr) UnhookWindowsHookEx(g_hKeyboardHook);
        g_hKeyboardHook = nullptr;
        g_spHookTarget = nullptr;
    }
    m_listenerHelper.RemoveAllListeners();
    m_msgHelper.RemoveAllListeners();
}

HRESULT CCFChooseFullWin::Close() {
    // The hook target holds a reference: keep this object until the end of the call.
    const CJMComPtr<IChooseWin> spSelf = this;
    Teardown();
    m_thumbnails.clear();
    m_spSelected = nullptr;
    return m_spWin ? m_spWin->Close() : S_OK;
}
