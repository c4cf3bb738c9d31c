/*
 * Shows a window or a monitor as a picture inside an element, with its title or monitor number as
 * caption. Attach supplies the elements, SetTarget stores the handle, and Refresh decides by
 * IsWindow which kind it is. A window is drawn by a live DWM thumbnail where dwmapi.dll is loaded,
 * else by a captured image; a monitor is always captured. m_dwMonitorCount is 0 unless a monitor
 * is shown, which makes MakeMonitorPicture do nothing for a window target.
 */
#include "screenshare/choose/WindowPicture.h"

#include <string>

#include "base/CaptureImage.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/MonitorUtil.h"
#include "hearth/DataUtil.h"
#include "win/Module.h"
#include "win/SysInfo.h"
#include "win/Window.h"
#include "zk/ZKTexture.h"

namespace {

constexpr LPCWSTR kShareScreenTag = L"Calyx|ShareScreen";
// Longer titles are cut; the buffer has one more character for the terminator.
constexpr int kTitleChars = 255;
constexpr DWORD kDwmThumbnailFlags = DWM_TNP_RECTDESTINATION | DWM_TNP_OPACITY | DWM_TNP_VISIBLE;

RECT Inset(RECT rc, LONG d) { return RECT{rc.left + d, rc.top + d, rc.right - d, rc.bottom - d}; }

}  // namespace

CWindowPicture::~CWindowPicture() { Release(); }

void CWindowPicture::Attach(IZKElement* pOwn, IZKElement* pPicture, IZKElement* pCaption) {
    m_spOwn = pOwn;
    m_spPicture = pPicture;
    m_spCaption = pCaption;
}

// Takes the height from the primary screen's proportions: a width of 160 on 1920 x 1080 gives 90,
// before kInset is added on each side. The size set on the picture is also returned, or 0 x 0
// without a picture.
SIZE CWindowPicture::FitPictureToScreen(LONG cxPicture) {
    SIZE size{};
    if (!m_spPicture) return size;
    m_spPicture->GetSize(&size);
    const LONG cxScreen = GetSystemMetrics(SM_CXSCREEN);
    const LONG cyScreen = GetSystemMetrics(SM_CYSCREEN);
    const LONG cyPicture = cxScreen > 0 ? cxPicture * cyScreen / cxScreen : size.cy;
    size = SIZE{cxPicture + 2 * kInset, cyPicture + 2 * kInset};
    m_spPicture->SetSize(size.cx, size.cy);
    return size;
}

// Loaded at run time because DWM exists only from Windows version 6 on. The three functions are
// kept all together or not at all, so a library lacking one of them is freed again.
void CWindowPicture::LoadDwm() {
    if (m_hDwm != nullptr) return;
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof(info);
    if (!GetVersionExW(&info) || info.dwMajorVersion < 6) return;
    m_hDwm = LoadLibraryW(L"dwmapi.dll");
    if (m_hDwm == nullptr) {
        FOLIO_AVLOG(2, kShareScreenTag, L"Load dwmapi.dll failed");
        return;
    }
    m_pfnRegister = reinterpret_cast<PFN_DwmRegisterThumbnail>(GetProcAddress(m_hDwm, "DwmRegisterThumbnail"));
    m_pfnUnregister =
        reinterpret_cast<PFN_DwmUnregisterThumbnail>(GetProcAddress(m_hDwm, "DwmUnregisterThumbnail"));
    m_pfnUpdate = reinterpret_cast<PFN_DwmUpdateThumbnailProperties>(
        GetProcAddress(m_hDwm, "DwmUpdateThumbnailProperties"));
    if (m_pfnRegister == nullptr || m_pfnUnregister == nullptr || m_pfnUpdate == nullptr) {
        FOLIO_AVLOG(2, kShareScreenTag, L"Can not get function from dwmapi.dll");
        FreeDwm();
    }
}

// The thumbnail goes first, since m_pfnUnregister points into the library that FreeDwm unloads.
// Handles and pointers are nulled, so a second call, such as the destructor's, does nothing.
void CWindowPicture::Release() {
    UnregisterDwmThumbnail();
    FreeDwm();
}

void CWindowPicture::FreeDwm() {
    if (m_hDwm != nullptr) FreeLibrary(m_hDwm);
    m_hDwm = nullptr;
    m_pfnRegister = nullptr;
    m_pfnUnregister = nullptr;
    m_pfnUpdate = nullptr;
}

void CWindowPicture::UnregisterDwmThumbnail() {
    if (m_hThumbnail != nullptr && m_pfnUnregister != nullptr) m_pfnUnregister(m_hThumbnail);
    m_hThumbnail = nullptr;
}

void CWindowPicture::ClearPicture() {
    if (CJMComPtr<IZKTextureSupporter> spTexture = com::QueryTo<IZKTextureSupporter>(m_spPicture.p()))
        spTexture->SetTexture(nullptr);
}

RECT CWindowPicture::PictureDest() const {
    RECT rc{};
    if (m_spPicture) m_spPicture->GetRect(&rc);
    return Inset(rc, kInset);
}

HWND CWindowPicture::OwnHwnd() const {
    HWND hWnd = nullptr;
    CJMComPtr<IZKFrame> spFrame = com::QueryTo<IZKFrame>(m_spOwn.p());
    CJMComPtr<IZKWin> spWin;
    if (spFrame && SUCCEEDED(spFrame->GetOwnerWin(&spWin)) && spWin) spWin->GetHWND(&hWnd);
    return hWnd;
}

CJMStringW CWindowPicture::MonitorCaption() const {
    CJMStringW strCaption = LoadPluginString(L"Conference_ChooseFull_Screen");
    // The index counts from 0 and the caption from 1.
    strCaption += std::to_wstring(m_dwIndex + 1).c_str();
    return strCaption;
}

HRESULT CWindowPicture::Refresh() {
    // Also covers a call before Attach, or after the target monitor was lost.
    if (m_hTarget == nullptr || !m_spPicture || !m_spCaption) return S_FALSE;
    const HWND hWnd = static_cast<HWND>(m_hTarget);
    if (IsWindow(hWnd)) {
        m_dwMonitorCount = 0;
        wchar_t szTitle[kTitleChars + 1] = {};
        GetWindowTextW(hWnd, szTitle, kTitleChars + 1);
        m_spCaption->SetText(szTitle);
        return MakeWindowPicture(PictureDest());
    }
    // Recording the present count makes MakeMonitorPicture keep the given handle instead of
    // searching for the monitor again.
    m_dwMonitorCount = static_cast<DWORD>(GetSystemMetrics(SM_CMONITORS));
    m_spCaption->SetText(MonitorCaption().GetString());
    return MakeMonitorPicture();
}

// rcDest serves only the captured image; the DWM path measures the picture itself in
// UpdateThumbnail.
HRESULT CWindowPicture::MakeWindowPicture(const RECT& rcDest) {
    const HWND hWnd = static_cast<HWND>(m_hTarget);
    if (HasDwm()) {
        // Only one registration is held; without this its handle would be overwritten and never
        // unregistered.
        UnregisterDwmThumbnail();
        if (FAILED(m_pfnRegister(OwnHwnd(), hWnd, &m_hThumbnail))) {
            // Left null so that SetTarget and UpdateThumbnail do not take a failed registration
            // for a live one.
            m_hThumbnail = nullptr;
            return E_FAIL;
        }
        return UpdateThumbnail();
    }
    const bool bLayered = (static_cast<DWORD>(GetWindowLongW(hWnd, GWL_EXSTYLE)) & WS_EX_LAYERED) != 0;
    // Without DWM, a minimised or layered window is represented by its icon; others are captured
    // to fit the picture.
    if (IsIconic(hWnd) || bLayered) return CaptureWindowIconToImage(m_spPicture, hWnd);
    const SIZE szFit{rcDest.right - rcDest.left, rcDest.bottom - rcDest.top};
    return CaptureWindowToImage(m_spPicture, hWnd, kCapturePrintWindow, &szFit);
}

HRESULT CWindowPicture::MakeMonitorPicture() {
    if (!m_spPicture || m_dwMonitorCount == 0) return S_FALSE;
    const RECT rcDest = PictureDest();
    const DWORD dwCount = static_cast<DWORD>(GetSystemMetrics(SM_CMONITORS));
    // A changed count means the old handle may no longer be valid, so the monitor is looked up by
    // the centre of its last known rectangle: 1920,0 to 3840,1080 gives 2880,540. The result is
    // null when no monitor covers that point.
    if (dwCount != m_dwMonitorCount) {
        m_dwMonitorCount = dwCount;
        const POINT ptCentre{(m_rcMonitor.left + m_rcMonitor.right) / 2, (m_rcMonitor.top + m_rcMonitor.bottom) / 2};
        m_hTarget = MonitorFromPoint(ptCentre, MONITOR_DEFAULTTONULL);
    }
    if (m_hTarget == nullptr) {
        // The monitor went away; later display changes leave the picture as it is until a new
        // target is set.
        m_dwMonitorCount = 0;
        CJMComPtr<IJMData> spBag;
        Util::Data::CreateJMData(&spBag);
        if (spBag) spBag->SetDWord("strWindowHandle", 0);
        if (CJMComPtr<IZKEventSupporter> spEvents = com::QueryTo<IZKEventSupporter>(m_spOwn.p()))
            spEvents->FireEvent(kEventUnselected, spBag);
        SetState(kStateNormal);
        m_spPicture->SetEnabled(FALSE);
        return S_FALSE;
    }
    GetMonitorRect(static_cast<HMONITOR>(m_hTarget), &m_rcMonitor, FALSE);
    // Undoes the disabling done when an earlier monitor was lost.
    m_spPicture->SetEnabled(TRUE);
    const SIZE szFit{rcDest.right - rcDest.left, rcDest.bottom - rcDest.top};
    return CaptureDesktopRectToImage(m_spPicture, &m_rcMonitor, &szFit);
}

HRESULT CWindowPicture::UpdateThumbnail() {
    if (m_hThumbnail == nullptr || !m_spPicture || m_pfnUpdate == nullptr) return S_FALSE;
    RECT rcDest = PictureDest();
    const HWND hWnd = static_cast<HWND>(m_hTarget);
    RECT rcSource{};
    // A minimised window's current rectangle is not its real size, so the restored one is used.
    // Only width and height matter here, not the position.
    if (IsIconic(hWnd)) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        if (GetWindowPlacement(hWnd, &placement)) rcSource = placement.rcNormalPosition;
    } else {
        GetWindowRect(hWnd, &rcSource);
    }
    const LONG w = rcSource.right - rcSource.left;
    const LONG h = rcSource.bottom - rcSource.top;
    // Fits the source into the picture without distortion and centres it. In 160 x 90, a window of
    // 800 x 600 becomes 120 wide and moves right by 20, while one of 1600 x 600 becomes 60 high
    // and moves down by 15. An empty source rectangle leaves the whole picture as destination.
    if (w != 0 && h != 0) {
        const LONG W = rcDest.right - rcDest.left;
        const LONG H = rcDest.bottom - rcDest.top;
        // Compares the proportions by cross multiplication, in 64 bits so that the products cannot
        // overflow.
        if (static_cast<long long>(W) * h <= static_cast<long long>(H) * w) {
            const LONG cy = static_cast<LONG>(static_cast<long long>(W) * h / w);
            rcDest.top += (H - cy) / 2;
            rcDest.bottom = rcDest.top + cy;
        } else {
            const LONG cx = static_cast<LONG>(static_cast<long long>(H) * w / h);
            rcDest.left += (W - cx) / 2;
            rcDest.right = rcDest.left + cx;
        }
    }
    DWM_THUMBNAIL_PROPERTIES props{};
    // DWM applies just the properties named in dwFlags.
    props.dwFlags = kDwmThumbnailFlags;
    props.rcDestination = rcDest;
    props.opacity = 255;
    props.fVisible = TRUE;
    return SUCCEEDED(m_pfnUpdate(m_hThumbnail, &props)) ? S_OK : E_FAIL;
}

HRESULT CWindowPicture::GetTarget(HANDLE* phTarget) const {
    if (phTarget == nullptr) return E_INVALIDARG;
    *phTarget = m_hTarget;
    return S_OK;
}

// Setting the same handle again does not refresh. The old content is removed by its kind, a live
// thumbnail or a captured texture, before the handle changes; null then leaves the picture empty.
// A failing Refresh is not reported.
HRESULT CWindowPicture::SetTarget(HANDLE hTarget) {
    if (hTarget == m_hTarget) return S_OK;
    if (m_hThumbnail != nullptr) {
        UnregisterDwmThumbnail();
    } else {
        ClearPicture();
    }
    m_hTarget = hTarget;
    if (hTarget != nullptr) Refresh();
    return S_OK;
}

HRESULT CWindowPicture::GetOwnerValue(DWORD* pdwValue) const {
    if (pdwValue == nullptr) return E_INVALIDARG;
    *pdwValue = m_dwOwnerValue;
    return S_OK;
}

HRESULT CWindowPicture::GetIndex(DWORD* pdwIndex) const {
    if (pdwIndex == nullptr) return E_INVALIDARG;
    *pdwIndex = m_dwIndex;
    return S_OK;
}

HRESULT CWindowPicture::SetState(DWORD dwState) {
    return m_spPicture ? m_spPicture->SetFace(static_cast<INT>(dwState)) : E_FAIL;
}
