/*
 * Maps a share request to one of three share windows, keeps at most one of them plus an auxiliary
 * window, and drives both through their life. Show is the main path: it replaces the window when
 * the mode changes, wires it to the shared sink list, then starts and shows it. Events from the
 * windows reach the advised sinks through that one list, so a window is detached from it before it
 * is closed. The region window is a raw pointer handed in from outside that uses the same list.
 */
#include "screenshare/share/CFShareScreenUI.h"

#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "screenshare/region/ShareChooseModleWnd.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|CFShareScreenUI";

struct ModeWindow {
    DWORD dwRequest;
    DWORD dwMode;
    GUID clsid;
};
// One row per share mode. Mode 0 has no row because m_dwShareMode uses it for no window;
// ShareUI_Window, for example, gives mode 2.
constexpr ModeWindow kModeWindows[] = {
    {ShareUI_Region, 1, CLSID_ShareRegionWin},
    {ShareUI_Window, 2, CLSID_ShareWindowWin},
    {ShareUI_Monitor, 3, com::IidOf<ICFShareFullWnd>()},
};

// A window made through the host core with its id as class and interface.
template <class I>
BOOL CreateShareWin(REFCLSID clsid, CJMComPtr<I>& spWin) {
    CJMComPtr<IUnknown> spObject;
    if (!Util::Core::CreateObject(clsid, clsid, spObject.ppv()) || !spObject) return FALSE;
    return SUCCEEDED(spObject->QueryInterface(com::IidOf<I>(), spWin.ppv())) && spWin;
}

// Detaches the window from the sink list, closes and releases it.
template <class I>
void CloseWin(CJMComPtr<I>& spWin) {
    // The member is emptied before Close runs, so code reached from Close no longer finds the old
    // window there.
    if (!spWin) return;
    CJMComPtr<I> spOld = std::move(spWin);
    spOld->SetShareScreenSinkMgr(nullptr);
    spOld->Close();
}

}  // namespace

CCFShareScreenUI::CCFShareScreenUI() {
    m_spOwnSink->BindOnShareScreenEvent(&CCFShareScreenUI::OnShareScreenEvent);
    m_sinkMgr.Advise(m_spOwnSink);
}

CCFShareScreenUI::~CCFShareScreenUI() {
    // Sinks go first, so nothing raised while the windows stop and close reaches a listener.
    m_sinkMgr.UnadviseAll();
    CloseAll();
    // The pointer is used here, so the region window must outlive this object or be cleared
    // earlier with SetRegionWindow(nullptr).
    if (m_pRegionWin != nullptr) {
        m_pRegionWin->SetSink(nullptr);
        m_pRegionWin->Close();
        m_pRegionWin = nullptr;
    }
    m_spOwnSink.Teardown();
}

HRESULT CCFShareScreenUI::OnShareScreenEvent(LONG, UINT_PTR, LONG_PTR) { return S_OK; }

HRESULT CCFShareScreenUI::SwitchShareMode(DWORD dwRequest) {
    const ModeWindow* pTarget = nullptr;
    for (const ModeWindow& row : kModeWindows)
        if (row.dwRequest == dwRequest) pTarget = &row;
    if (pTarget == nullptr) return E_FAIL;
    if (m_dwShareMode == pTarget->dwMode) return S_FALSE;

    CJMComPtr<IShareWin> spNew;
    // The new window is made before the old one is closed, so a failure leaves the current window
    // and mode as they were.
    if (!CreateShareWin(pTarget->clsid, spNew)) {
        FOLIO_AVLOG(2, kTag, L"[%p]SwitchShareMode, cannot create the window of mode[%lu]", this, pTarget->dwMode);
        return E_FAIL;
    }
    CloseWin(m_spShareWin);
    m_spShareWin = std::move(spNew);
    m_dwShareMode = pTarget->dwMode;
    return S_OK;
}

HRESULT CCFShareScreenUI::CreateAuxiliaryWin(HWND hOwner, IJMData* pData) {
    CJMComPtr<IShareAuxiliaryWin> spWin;
    if (!CreateShareWin(com::IidOf<IShareAuxiliaryWin>(), spWin)) return E_FAIL;
    // Sinks and limit mode are set ahead of Create, so they are in place while the window builds
    // itself. The member is filled last.
    spWin->SetShareScreenSinkMgr(&m_sinkMgr);
    spWin->SetLimitMode(m_nLimitMode);
    spWin->Create(hOwner, pData);
    m_spAuxiliaryWin = std::move(spWin);
    return S_OK;
}

void CCFShareScreenUI::HideShareWin() {
    // The auxiliary window is only told through the event; it is not closed here.
    if (m_spAuxiliaryWin) m_sinkMgr.Fire_OnShareScreenEvent(ShareEvt_CloseReview, 0, 0);
    if (m_spShareWin) m_spShareWin->StopShare();
    CloseWin(m_spShareWin);
    m_dwShareMode = 0;
}

void CCFShareScreenUI::CloseAuxiliaryWin() { CloseWin(m_spAuxiliaryWin); }

void CCFShareScreenUI::CloseAll() {
    m_dwShareMode = 0;
    if (m_spShareWin) m_spShareWin->StopShare();
    CloseWin(m_spShareWin);
    CloseAuxiliaryWin();
}

HRESULT STDMETHODCALLTYPE CCFShareScreenUI::Show(DWORD dwRequest, BOOL bShow, HWND hOwner, IJMData* pData) {
    FOLIO_AVLOG(2, kTag, L"[%p]Show, dwRequest[%lu], bShow[%d], dwShareMode[%lu]", this, dwRequest, bShow, m_dwShareMode);
    if (dwRequest < ShareUI_Region || dwRequest > ShareUI_Auxiliary) return S_OK;

    if (dwRequest == ShareUI_Auxiliary) {
        if (!bShow) {
            CloseAuxiliaryWin();
            return S_OK;
        }
        if (!m_spAuxiliaryWin && FAILED(CreateAuxiliaryWin(hOwner, pData))) return E_FAIL;
        m_spAuxiliaryWin->Show(TRUE);
        return S_OK;
    }

    // Hiding ignores which mode was named: a hide request for ShareUI_Region also closes a monitor
    // window.
    if (!bShow) {
        HideShareWin();
        return S_OK;
    }
    const HRESULT hr = SwitchShareMode(dwRequest);
    if (FAILED(hr)) return E_FAIL;
    // S_FALSE means the window of this mode exists already, so it is not created again, only
    // started with the new data and shown.
    if (hr == S_OK) {
        m_spShareWin->SetShareScreenSinkMgr(&m_sinkMgr);
        m_spShareWin->SetLimitMode(m_nLimitMode);
        m_spShareWin->Create(hOwner, pData);
    }
    m_spShareWin->StartShare(pData);
    m_spShareWin->Show(TRUE);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFShareScreenUI::Advise(IShareScreenSink* pSink) {
    m_sinkMgr.Advise(pSink);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFShareScreenUI::Unadvise(IShareScreenSink* pSink) {
    m_sinkMgr.Unadvise(pSink);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFShareScreenUI::GetAuxiliaryInfo(DWORD* pdwValue, BOOL bCreate) {
    if (pdwValue == nullptr) return E_POINTER;
    *pdwValue = 0;
    // With bCreate the window is made without owner or data and is not shown.
    if (!m_spAuxiliaryWin && (!bCreate || FAILED(CreateAuxiliaryWin(nullptr, nullptr)))) return E_FAIL;
    return m_spAuxiliaryWin->GetAuxiliaryInfo(pdwValue);
}

HRESULT STDMETHODCALLTYPE CCFShareScreenUI::SetAuxiliaryValue(UINT_PTR uValue) {
    if (!m_spAuxiliaryWin) return E_FAIL;
    m_spAuxiliaryWin->SetAuxiliaryValue(uValue);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFShareScreenUI::SetShareRect(const RECT* pRect) {
    if (pRect != nullptr) m_rcShare = *pRect;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFShareScreenUI::UpdateToolbar(LONG nType, IJMData* pData) {
    if (m_spShareWin) m_spShareWin->UpdateToolbar(nType, pData);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFShareScreenUI::SetRegionWindow(ShareChooseModleWnd* pRegionWin) {
    m_pRegionWin = pRegionWin;
    if (m_pRegionWin != nullptr) m_pRegionWin->SetSink(&m_sinkMgr);
    return S_OK;
}
